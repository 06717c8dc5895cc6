/*
 * Turns binding rows into compiled bindings and evaluates those against the input state. Compiling
 * resolves control paths, applies the filter, and gathers the parts of a composite into the
 * sources of one binding. Evaluating reads the sources, combines them by kind and runs the
 * binding's processors on the result. Compilation leaves at least one source in each binding and a
 * valid slot in each source, and evaluation relies on both without checking.
 */
#include "platform/input/input_binding.hpp"

#include <algorithm>
#include <cmath>

#include "platform/base/log.hpp"
#include "platform/input/input_state.hpp"

namespace engine {
namespace {

// Walks a list such as "Keyboard;Gamepad" one name at a time without copying. When no semicolon is
// left, substr takes the whole remainder and the loop ends after testing it. An empty list
// contains no group.
bool InGroups(const std::string& groups, std::string_view group) {
    std::string_view rest = groups;
    while (!rest.empty()) {
        const auto semi = rest.find(';');
        if (EqualsIgnoreCase(rest.substr(0, semi), group)) return true;
        if (semi == std::string_view::npos) break;
        rest.remove_prefix(semi + 1);
    }
    return false;
}

bool AnyGroupShared(const std::string& maskGroups, const std::string& bindingGroups) {
    std::string_view rest = maskGroups;
    while (!rest.empty()) {
        const auto semi = rest.find(';');
        if (InGroups(bindingGroups, rest.substr(0, semi))) return true;
        if (semi == std::string_view::npos) break;
        rest.remove_prefix(semi + 1);
    }
    return false;
}

// An empty mask field places no condition, so a mask constrains just the fields it fills in.
bool FieldMatches(const std::string& mask, const std::string& value) {
    return mask.empty() || EqualsIgnoreCase(mask, value);
}

// The index found here becomes ControlSource::slot and is used in Evaluate to index the parts
// array, so the order of the names must agree with the arithmetic there: 0 is negative or up, 3 is
// right.
int PartSlot(CompiledBinding::Kind kind, std::string_view part) {
    static constexpr std::string_view kAxisParts[] = {"negative", "positive"};
    static constexpr std::string_view kVectorParts[] = {"up", "down", "left", "right"};
    if (kind == CompiledBinding::Kind::Axis) {
        for (int i = 0; i < 2; ++i)
            if (EqualsIgnoreCase(part, kAxisParts[i])) return i;
    } else {
        for (int i = 0; i < 4; ++i)
            if (EqualsIgnoreCase(part, kVectorParts[i])) return i;
    }
    return -1;
}

// Holds the action name by reference, so it must not outlive that string. With report false the
// same compilation runs silently.
struct Reporter {
    const std::string& where;
    bool report;
    void operator()(const InputBinding& row, const std::string& problem) const {
        if (report) Log::Warning("Input action '" + where + "', binding '" + row.name + "': " + problem);
    }
};

// Text that cannot be parsed yields an empty list, whereas an unknown name in well-formed text
// drops that entry alone and keeps the others in order.
template <class T, class Make>
std::vector<T> ParseList(const std::string& text, const char* what, Make make, const ProblemReport& report) {
    std::vector<T> out;
    std::vector<NameAndParameters> specs;
    std::string error;
    if (!ParseNameAndParameters(text, specs, error)) {
        report(std::string("bad ") + what + " '" + text + "': " + error);
        return out;
    }
    for (const NameAndParameters& spec : specs) {
        if (auto item = make(spec)) out.push_back(*item);
        else report(std::string("unknown ") + what + " '" + spec.name + "'");
    }
    return out;
}

// Captures both arguments by reference, so the callback must be used while the reporter and the
// row are alive; here it is passed straight into a parse call.
ProblemReport For(const Reporter& warn, const InputBinding& row) {
    return [&warn, &row](const std::string& problem) { warn(row, problem); };
}

// The composite itself, from its path ("1DAxis(minValue=0)"); false when it is not one we know.
bool StartComposite(const InputBinding& row, CompiledBinding& out, const Reporter& warn) {
    std::vector<NameAndParameters> specs;
    std::string error;
    if (!ParseNameAndParameters(row.path, specs, error) || specs.size() != 1) {
        warn(row, "bad composite '" + row.path + "'" + (error.empty() ? "" : ": " + error));
        return false;
    }
    const NameAndParameters& spec = specs.front();
    // Parameters left out of the path keep the defaults given here, so a plain "1DAxis" runs from
    // -1 to 1 and rests at 0.
    if (EqualsIgnoreCase(spec.name, "1DAxis") || EqualsIgnoreCase(spec.name, "Axis")) {
        out.kind = CompiledBinding::Kind::Axis;
        out.minValue = spec.Get("minValue", -1.0f);
        out.maxValue = spec.Get("maxValue", 1.0f);
        out.whichSideWins = static_cast<int>(spec.Get("whichSideWins", 0.0f));
    } else if (EqualsIgnoreCase(spec.name, "2DVector") || EqualsIgnoreCase(spec.name, "Dpad")) {
        out.kind = CompiledBinding::Kind::Vector2;
        // Mode 0, also the default, limits diagonals to length 1; other modes keep the raw sum of
        // the parts.
        out.normalise = spec.Get("mode", 0.0f) == 0.0f;
    } else {
        warn(row, "unknown composite '" + spec.name + "'");
        return false;
    }
    return true;
}

// Scales from the midpoint towards the pressed side. With a range of 0 to 1 the midpoint is 0.5,
// so negative at 0.5 gives 0.25 and positive at 1 gives 1.
float AxisValue(const CompiledBinding& b, float negative, float positive) {
    const float mid = (b.minValue + b.maxValue) * 0.5f;
    bool negativePressed = negative > 0.0f;
    bool positivePressed = positive > 0.0f;
    // Equal flags mean both sides or neither. With both pressed, whichSideWins 1 lets positive
    // win, 2 lets negative win, and other values rest at the midpoint. With neither pressed, the
    // second test returns the midpoint as well.
    if (negativePressed == positivePressed) {
        if (b.whichSideWins == 1) negativePressed = false;
        else if (b.whichSideWins == 2) positivePressed = false;
        else return mid;
        if (!negativePressed && !positivePressed) return mid;
    }
    if (negativePressed) return mid - (mid - b.minValue) * negative;
    return mid + (b.maxValue - mid) * positive;
}

}  // namespace

// The fields must all agree, but for groups a single shared name is enough: a mask of
// "Gamepad;Touch" fits a row in "Keyboard;Gamepad". A row without groups fails a mask that has
// some.
bool InputBinding::Matches(const InputBinding& binding) const {
    if (!FieldMatches(path, binding.path) || !FieldMatches(action, binding.action) ||
        !FieldMatches(name, binding.name) || !FieldMatches(id, binding.id))
        return false;
    return groups.empty() || AnyGroupShared(groups, binding.groups);
}

// Mask and devices are separate conditions, and one that is not set admits everything. The mask is
// tested against the row, the device list against the resolved control.
bool BindingFilter::Admits(const InputBinding& row, const ControlRef& control) const {
    if (mask && !mask->Matches(row)) return false;
    if (devices && std::find(devices->begin(), devices->end(), control.device) == devices->end()) return false;
    return true;
}

// Returns nullopt for an unknown name, which ParseList reports. Parameters not given take the
// defaults written here.
std::optional<InteractionSpec> InteractionSpec::Create(const NameAndParameters& spec) {
    InteractionSpec out;
    if (EqualsIgnoreCase(spec.name, "Press")) {
        out.kind = Kind::Press;
        out.behavior = static_cast<int>(spec.Get("behavior", 0.0f));
    } else if (EqualsIgnoreCase(spec.name, "Hold")) {
        out.kind = Kind::Hold;
        out.duration = spec.Get("duration", 0.4f);
    } else {
        return std::nullopt;
    }
    out.pressPoint = spec.Get("pressPoint", 0.5f);
    return out;
}

// Processors run in list order, each taking the previous one's output.
glm::vec2 ControlSource::Read(const InputState& state) const {
    glm::vec2 v = state.Read(control);
    for (const InputProcessor& p : processors) v = p.Process(v);
    return v;
}

// The magnitude is set before the binding's own processors run, so they change the returned value
// but not the magnitude; processors on a part's source affect both.
glm::vec2 CompiledBinding::Evaluate(const InputState& state, float& magnitude) const {
    glm::vec2 value(0.0f);
    switch (kind) {
        case Kind::Control: {
            value = sources.front().Read(state);
            magnitude = sources.front().control.vector ? glm::length(value) : std::abs(value.x);
            break;
        }
        case Kind::Axis: {
            // Several keys may serve one part; the most pressed counts.
            float parts[2] = {0.0f, 0.0f};
            for (const ControlSource& s : sources)
                parts[s.slot] = std::max(parts[s.slot], std::min(std::abs(s.Read(state).x), 1.0f));
            const float v = AxisValue(*this, parts[0], parts[1]);
            const float mid = (minValue + maxValue) * 0.5f;
            // Each side is measured against its own distance from rest, so magnitude runs from 0
            // to 1 in either direction. In a range of 0 to 1, a value of 0.75 gives 0.25 / 0.5 =
            // 0.5. An empty range gives 0 instead of a division by zero.
            const float span = v < mid ? mid - minValue : maxValue - mid;
            magnitude = span > 0.0f ? std::abs(v - mid) / span : 0.0f;
            value = {v, 0.0f};
            break;
        }
        case Kind::Vector2: {
            float parts[4] = {0.0f, 0.0f, 0.0f, 0.0f};
            for (const ControlSource& s : sources)
                parts[s.slot] = std::max(parts[s.slot], std::min(std::abs(s.Read(state).x), 1.0f));
            // Opposite parts cancel. Up and right fully pressed give (1, 1) with length about
            // 1.41, which normalising turns into about (0.71, 0.71); shorter vectors keep their
            // length.
            value = {parts[3] - parts[2], parts[0] - parts[1]};
            const float length = glm::length(value);
            if (normalise && length > 1.0f) value /= length;
            magnitude = std::min(glm::length(value), 1.0f);
            break;
        }
    }
    for (const InputProcessor& p : processors) value = p.Process(value);
    return value;
}

std::vector<InputProcessor> ParseProcessors(const std::string& text, const ProblemReport& report) {
    return ParseList<InputProcessor>(text, "processor", InputProcessor::Create, report);
}

std::vector<InteractionSpec> ParseInteractions(const std::string& text, const ProblemReport& report) {
    return ParseList<InteractionSpec>(text, "interaction", InteractionSpec::Create, report);
}

// Relies on row order: a composite row must come directly before its parts. A row that cannot be
// used is left out, with a warning where it is faulty and silently where it is unbound or
// filtered.
std::vector<CompiledBinding> CompileBindings(const std::vector<InputBinding>& rows, const BindingFilter* filter,
                                             const std::string& where, bool report) {
    const Reporter warn{where, report};
    std::vector<CompiledBinding> out;
    CompiledBinding* composite = nullptr;  // the composite whose parts are being read
    for (const InputBinding& row : rows) {
        if (row.isPartOfComposite) {
            if (!composite) {
                if (row.path.empty()) continue;
                warn(row, "part outside a composite");
                continue;
            }
            const int slot = PartSlot(composite->kind, row.name);
            if (slot < 0) {
                warn(row, "unknown part '" + row.name + "'");
                continue;
            }
            if (row.path.empty()) continue;  // a part left unbound reads nothing
            auto control = ResolveControlPath(row.path);
            if (!control) {
                warn(row, "unknown control path '" + row.path + "'");
                continue;
            }
            // The filter sees the part's own row, so parts of one composite can be admitted
            // separately. The composite row itself is not put to the filter.
            if (filter && !filter->Admits(row, *control)) continue;
            composite->sources.push_back({*control, ParseProcessors(row.processors, For(warn, row)), slot});
            continue;
        }
        // A composite is the last element for as long as this pointer is set, so pop_back removes
        // the right one. It goes when no part gave a source, for example when the filter refused
        // them all.
        if (composite && composite->sources.empty()) out.pop_back();
        // Must be cleared before anything is pushed below, since growing the vector would leave
        // the pointer dangling.
        composite = nullptr;

        CompiledBinding b;
        b.processors = ParseProcessors(row.processors, For(warn, row));
        b.interactions = ParseInteractions(row.interactions, For(warn, row));
        if (row.isComposite) {
            if (!StartComposite(row, b, warn)) continue;
            out.push_back(std::move(b));
            composite = &out.back();
            continue;
        }
        if (row.path.empty()) continue;
        auto control = ResolveControlPath(row.path);
        if (!control) {
            warn(row, "unknown control path '" + row.path + "'");
            continue;
        }
        if (filter && !filter->Admits(row, *control)) continue;
        // For a plain binding the row's processors sit on the binding and not on the source, so
        // they run once.
        b.sources.push_back({*control, {}, 0});
        out.push_back(std::move(b));
    }
    // The loop drops an empty composite on reaching the next row that is not a part, so one at the
    // end of the list is handled here.
    if (composite && composite->sources.empty()) out.pop_back();
    return out;
}

}  // namespace engine
