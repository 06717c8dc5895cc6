#pragma once
// Bindings: the rows of an action map's binding list as the asset's JSON writes them, and their compiled
// form that reads device state. A row is a plain binding to a control path, or a composite ("1DAxis",
// "2DVector") followed by its part rows ("negative"/"positive", "up"/"down"/"left"/"right"; part names
// are case-insensitive).
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/input/control_path.hpp"
#include "platform/input/input_processor.hpp"

namespace engine {

class InputState;

struct InputBinding {
    std::string name;
    std::string id;
    std::string path;
    std::string interactions;
    std::string processors;
    std::string groups;
    std::string action;
    bool isComposite = false;
    bool isPartOfComposite = false;

    // Used as a mask: matches a binding when every field the mask sets is equal (paths and names
    // ignoring case; groups: the binding belongs to one of the mask's ';'-separated groups).
    bool Matches(const InputBinding& binding) const;
};

// Which bindings an asset currently uses: its binding mask and its device list, when set.
struct BindingFilter {
    std::optional<InputBinding> mask;
    std::optional<std::vector<InputDevice>> devices;

    bool Admits(const InputBinding& row, const ControlRef& control) const;
};

struct InteractionSpec {
    enum class Kind { Press, Hold };
    Kind kind = Kind::Press;
    float pressPoint = 0.5f;  // 0..1 actuation
    int behavior = 0;         // Press: 0 press only, 1 release only, 2 press and release
    float duration = 0.4f;    // s, Hold

    static std::optional<InteractionSpec> Create(const NameAndParameters& spec);
};

struct ControlSource {
    ControlRef control;
    std::vector<InputProcessor> processors;
    int slot = 0;  // composite part: 0 negative / up, 1 positive / down, 2 left, 3 right

    glm::vec2 Read(const InputState& state) const;
};

struct CompiledBinding {
    enum class Kind { Control, Axis, Vector2 };
    Kind kind = Kind::Control;
    std::vector<ControlSource> sources;  // one control, or the parts of a composite
    float minValue = -1.0f;              // 1DAxis
    float maxValue = 1.0f;               // 1DAxis
    int whichSideWins = 0;               // 1DAxis: 0 neither, 1 positive, 2 negative
    bool normalise = true;               // 2DVector: diagonals have length 1
    std::vector<InputProcessor> processors;
    std::vector<InteractionSpec> interactions;

    // The value after the binding's processors; magnitude (0..1) is the actuation before them.
    glm::vec2 Evaluate(const InputState& state, float& magnitude) const;
};

// Processor and interaction lists ("Clamp(min=-1,max=1);Invert"); each bad entry is reported and left out.
using ProblemReport = std::function<void(const std::string& problem)>;
std::vector<InputProcessor> ParseProcessors(const std::string& text, const ProblemReport& report);
std::vector<InteractionSpec> ParseInteractions(const std::string& text, const ProblemReport& report);

// Compiles one action's rows in order. Bad paths, processors, interactions and composites are logged
// once (when `report` is set) with `where` naming the action, and left out.
std::vector<CompiledBinding> CompileBindings(const std::vector<InputBinding>& rows, const BindingFilter* filter,
                                             const std::string& where, bool report);

}  // namespace engine
