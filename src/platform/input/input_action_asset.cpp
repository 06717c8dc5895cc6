/*
 * Turns JSON text into a tree of maps, actions and bindings, then answers lookups in that tree and
 * passes state changes down it. Loading parses the text once and walks the result, reporting a bad
 * member and carrying on with the rest. Each map object gets its actions first, then its binding
 * rows, and is then finished, which hands the rows to the actions. Enabling, disabling and
 * filtering are forwarded to the maps, which receive the asset's own filter by pointer.
 */
#include "platform/input/input_action_asset.hpp"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "platform/base/log.hpp"
#include "platform/input/name_and_parameters.hpp"

namespace engine {
namespace {

using Json = nlohmann::json;

// Reads the JSON form, reporting each bad member with where it sits.
class AssetReader {
public:
    // Keeps a view of the source name, not a copy, so that text must outlive the reader; FromJson
    // keeps its reader local to the call.
    explicit AssetReader(std::string_view source) : source_(source) {}

    // A missing or null member gives an empty string without a report, so members can be left out.
    // A wrong type, such as "name": 5, is reported and also reads as empty.
    std::string String(const Json& object, const char* key, const std::string& where) {
        auto it = object.find(key);
        if (it == object.end() || it->is_null()) return {};
        if (it->is_string()) return it->get<std::string>();
        Report(where + ", '" + key + "': expected a string");
        return {};
    }
    bool Bool(const Json& object, const char* key, const std::string& where) {
        auto it = object.find(key);
        if (it == object.end() || it->is_null()) return false;
        if (it->is_boolean()) return it->get<bool>();
        Report(where + ", '" + key + "': expected true or false");
        return false;
    }
    // Returns a pointer into the parsed document, so the document must stay alive and unchanged
    // while the result is in use. Callers take nullptr as "skip this section", whether the member
    // was absent or of the wrong type.
    const Json* Array(const Json& object, const char* key, const std::string& where) {
        auto it = object.find(key);
        if (it == object.end() || it->is_null()) return nullptr;
        if (it->is_array()) return &*it;
        Report(where + ", '" + key + "': expected an array");
        return nullptr;
    }
    void Report(const std::string& text) { Log::Error(std::string(source_) + ": " + text); }

    void ReadMap(const Json& def, InputActionAsset& asset, std::size_t index);
    void ReadScheme(const Json& def, InputActionAsset& asset, std::vector<InputControlScheme>& out, std::size_t index);

private:
    std::string_view source_;
};

// An empty name, which is also what a missing "type" reads as, means Value. Unknown text gives
// nullopt so that ReadMap can report it before falling back.
std::optional<InputActionType> TypeFromName(const std::string& name) {
    if (name.empty() || EqualsIgnoreCase(name, "Value")) return InputActionType::Value;
    if (EqualsIgnoreCase(name, "Button")) return InputActionType::Button;
    if (EqualsIgnoreCase(name, "PassThrough")) return InputActionType::PassThrough;
    return std::nullopt;
}

void AssetReader::ReadMap(const Json& def, InputActionAsset& asset, std::size_t index) {
    std::string where = "map " + std::to_string(index);
    if (!def.is_object()) {
        Report(where + ": expected an object");
        return;
    }
    // The map joins the asset before its contents are read, so a bad action or binding costs just
    // that entry and not the map. Later reports use the map's name in place of its index.
    InputActionMap& map = asset.AddActionMap(String(def, "name", where), String(def, "id", where));
    where = "map '" + map.name() + "'";
    // Actions must be read before bindings, because the check on each row below looks its action
    // up in the map.
    if (const Json* actions = Array(def, "actions", where)) {
        for (std::size_t i = 0; i < actions->size(); ++i) {
            const Json& a = (*actions)[i];
            const std::string at = where + ", action " + std::to_string(i);
            if (!a.is_object()) {
                Report(at + ": expected an object");
                continue;
            }
            const std::string typeName = String(a, "type", at);
            auto type = TypeFromName(typeName);
            if (!type) {
                Report(at + ": unknown type '" + typeName + "', read as Value");
                type = InputActionType::Value;
            }
            InputAction& action = map.AddAction(String(a, "name", at), *type, String(a, "id", at));
            action.expectedControlType = String(a, "expectedControlType", at);
            action.SetProcessors(String(a, "processors", at));
            action.SetInteractions(String(a, "interactions", at));
        }
    }
    if (const Json* bindings = Array(def, "bindings", where)) {
        for (std::size_t i = 0; i < bindings->size(); ++i) {
            const Json& b = (*bindings)[i];
            const std::string at = where + ", binding " + std::to_string(i);
            if (!b.is_object()) {
                Report(at + ": expected an object");
                continue;
            }
            InputBinding row;
            row.name = String(b, "name", at);
            row.id = String(b, "id", at);
            row.path = String(b, "path", at);
            row.interactions = String(b, "interactions", at);
            row.processors = String(b, "processors", at);
            row.groups = String(b, "groups", at);
            row.action = String(b, "action", at);
            row.isComposite = Bool(b, "isComposite", at);
            row.isPartOfComposite = Bool(b, "isPartOfComposite", at);
            // A part is exempt because it takes its action from the composite row before it. A row
            // naming an unknown action is reported but still stored, so it shows up in bindings()
            // although no action receives it.
            if (!row.isPartOfComposite && !map.FindAction(row.action))
                Report(at + ": no action '" + row.action + "' in the map");
            map.AddBinding(std::move(row));
        }
    }
    // Until now the rows were merely stored. Finishing distributes them in one pass; done before
    // the loop, it would make AddBinding redistribute the whole list for each row.
    map.Finish();
}

// The scheme list is passed in by FromJson because it is private to the asset. A scheme with
// missing members is still kept, with those members empty.
void AssetReader::ReadScheme(const Json& def, InputActionAsset& asset, std::vector<InputControlScheme>& out,
                             std::size_t index) {
    const std::string where = "control scheme " + std::to_string(index);
    if (!def.is_object()) {
        Report(where + ": expected an object");
        return;
    }
    InputControlScheme scheme;
    scheme.name = String(def, "name", where);
    scheme.bindingGroup = String(def, "bindingGroup", where);
    if (const Json* devices = Array(def, "devices", where))
        for (const Json& d : *devices)
            if (d.is_object()) scheme.devices.push_back(String(d, "devicePath", where));
    out.push_back(std::move(scheme));
}

}  // namespace

// The result is never null: text that fails to parse, or whose top level is not an object, is
// reported and gives an asset with no maps or schemes.
std::unique_ptr<InputActionAsset> InputActionAsset::FromJson(std::string_view text, std::string_view source) {
    auto asset = std::make_unique<InputActionAsset>();
    AssetReader reader(source);
    Json doc;
    try {
        doc = Json::parse(text);
    } catch (const Json::parse_error& e) {
        reader.Report(e.what());
        return asset;
    }
    if (!doc.is_object()) {
        reader.Report("expected an object");
        return asset;
    }
    asset->name = reader.String(doc, "name", "asset");
    if (const Json* maps = reader.Array(doc, "maps", "asset"))
        for (std::size_t i = 0; i < maps->size(); ++i) reader.ReadMap((*maps)[i], *asset, i);
    if (const Json* schemes = reader.Array(doc, "controlSchemes", "asset"))
        for (std::size_t i = 0; i < schemes->size(); ++i)
            reader.ReadScheme((*schemes)[i], *asset, asset->controlSchemes_, i);
    return asset;
}

// Disables the actions while the maps and the filter they were given still exist, since members
// are destroyed after this body has run.
InputActionAsset::~InputActionAsset() { Disable(); }

// Maps are held through unique_ptr, so the returned reference stays valid when the vector grows.
// The back pointer set here is what Contains compares.
InputActionMap& InputActionAsset::AddActionMap(std::string mapName, std::string id) {
    maps_.push_back(std::make_unique<InputActionMap>(std::move(mapName), std::move(id)));
    maps_.back()->SetAsset(this);
    return *maps_.back();
}

// The first map that fits wins, whether by name or by identifier. Identifiers compare with exact
// case, and a map with an empty one can be found by name alone.
InputActionMap* InputActionAsset::FindActionMap(const std::string& nameOrId, bool throwIfNotFound) const {
    for (const auto& m : maps_)
        if (EqualsIgnoreCase(m->name(), nameOrId) || (!m->id().empty() && m->id() == nameOrId)) return m.get();
    if (throwIfNotFound)
        throw std::invalid_argument("Cannot find action map '" + nameOrId + "' in input actions '" + name + "'");
    return nullptr;
}

// Splits at the first slash, so "Player/Jump" looks for "Jump" in map "Player". Without a slash
// the maps are searched in order and the first hit wins. The inner lookups are asked not to throw,
// so that the exception raised here names the full text.
InputAction* InputActionAsset::FindAction(const std::string& nameOrId, bool throwIfNotFound) const {
    const auto slash = nameOrId.find('/');
    if (slash != std::string::npos) {
        if (InputActionMap* m = FindActionMap(nameOrId.substr(0, slash)))
            if (InputAction* a = m->FindAction(nameOrId.substr(slash + 1))) return a;
    } else {
        for (const auto& m : maps_)
            if (InputAction* a = m->FindAction(nameOrId)) return a;
    }
    if (throwIfNotFound)
        throw std::invalid_argument("Cannot find action '" + nameOrId + "' in input actions '" + name + "'");
    return nullptr;
}

// An action that is null or belongs to no map is in no asset, so both links are tested before the
// asset is compared.
bool InputActionAsset::Contains(const InputAction* action) const {
    return action && action->actionMap() && action->actionMap()->asset() == this;
}

std::vector<InputAction*> InputActionAsset::actions() const {
    std::vector<InputAction*> out;
    for (const auto& m : maps_)
        for (const auto& a : m->actions()) out.push_back(a.get());
    return out;
}

std::vector<InputBinding> InputActionAsset::bindings() const {
    std::vector<InputBinding> out;
    for (const auto& m : maps_) out.insert(out.end(), m->bindings().begin(), m->bindings().end());
    return out;
}

// Walks the rows in stored order, keeping a running count per action. With rows Jump, Move
// composite, up, down, a mask that fits just "down" gives index 2 and Move, since the composite
// row itself counts as 0.
int InputActionAsset::FindBinding(const InputBinding& mask, InputAction*& action) const {
    action = nullptr;
    for (const auto& m : maps_) {
        // Parts count among the bindings of their composite's action.
        InputAction* owner = nullptr;
        std::vector<std::pair<InputAction*, int>> counts;
        // Counts are kept per action because rows of different actions may be interleaved: in
        // Jump, Move, Jump the second Jump row has index 1. The returned reference is good until
        // the next new action is added.
        auto indexFor = [&counts](InputAction* a) -> int& {
            for (auto& c : counts)
                if (c.first == a) return c.second;
            counts.emplace_back(a, 0);
            return counts.back().second;
        };
        for (const InputBinding& row : m->bindings()) {
            if (!row.isPartOfComposite) owner = m->FindAction(row.action);
            // Rows whose action is unknown are skipped, together with the parts that follow them,
            // as owner stays null.
            if (!owner) continue;
            int& index = indexFor(owner);
            if (mask.Matches(row)) {
                action = owner;
                return index;
            }
            ++index;
        }
    }
    return -1;
}

void InputActionAsset::SetBindingMask(std::optional<InputBinding> mask) {
    filter_.mask = std::move(mask);
    ApplyFilter();
}

// nullopt lifts the device restriction, while a present but empty list admits no control at all.
void InputActionAsset::SetDevices(std::optional<std::vector<InputDevice>> devices) {
    filter_.devices = std::move(devices);
    ApplyFilter();
}

// Runs after each change so the maps are told even when the pointer is the same as before. With
// neither mask nor devices set they get nullptr, which means unfiltered.
void InputActionAsset::ApplyFilter() {
    const bool any = filter_.mask.has_value() || filter_.devices.has_value();
    for (const auto& m : maps_) m->SetFilter(any ? &filter_ : nullptr);
}

void InputActionAsset::Enable() {
    for (const auto& m : maps_) m->Enable();
}

void InputActionAsset::Disable() {
    for (const auto& m : maps_) m->Disable();
}

bool InputActionAsset::enabled() const {
    for (const auto& m : maps_)
        if (m->enabled()) return true;
    return false;
}

}  // namespace engine
