/*
 * Reads layers and object references from JSON, builds the place text for errors, and sets up a
 * FieldSet for one of its three modes. A codec throws FieldError for a value it cannot read, and
 * FieldSet::With catches it and passes it to LoadContext::Fail, so one bad field does not stop the
 * others. Object references take two steps: ResolveObjectRef queues a closure in the context's
 * fixups, and the pointer is assigned when that closure runs.
 */
#include "platform/core/fields.hpp"

#include "platform/base/log.hpp"
#include "platform/core/engine.hpp"

namespace engine {

void LoadContext::Fail(const std::string& message) { errors.push_back(Where() + message); }

void LayerCodec::Read(const Json& j, int& layer, LoadContext& c) {
    if (!j.is_string()) {
        layer = detail::ReadNumber<int>(j);
        return;
    }
    const std::string name = j.get<std::string>();
    if (c.layerNames)
        if (auto it = c.layerNames->find(name); it != c.layerNames->end()) {
            layer = it->second;
            return;
        }
    // Reached both when the name is not in the table and when the context has no table at all.
    throw FieldError("no layer named '" + name + "' in layers.json");
}

void LayerMaskCodec::Read(const Json& j, std::uint32_t& mask, LoadContext& c) {
    if (j.is_number()) {
        mask = detail::ReadNumber<std::uint32_t>(j);
        return;
    }
    if (!j.is_string() && !j.is_array())
        throw FieldError("expected a layer mask (a number, a layer name or an array of them), found " +
                         std::string(j.type_name()));
    // Built apart from mask, so a bad name that throws midway leaves the field's earlier value. An
    // empty array gives 0.
    std::uint32_t sum = 0;
    for (const Json& name : j.is_array() ? j : Json::array({j})) {
        if (!name.is_string()) throw FieldError("expected an array of layer names");
        int layer = 0;
        LayerCodec::Read(name, layer, c);
        // Layers 1 and 3 give 2 | 8 = 10. The & 31 keeps the shift within the 32 bits of the mask.
        sum |= std::uint32_t{1} << (layer & 31);
    }
    mask = sum;
}

std::string LoadContext::Where() const {
    std::string w = file + ": object '" + objectPath + "'";
    if (!componentType.empty()) w += ", component '" + componentType + "'";
    // Nested structs are joined from the outermost in: a stack of "spawn" and "offset" reads as
    // 'spawn.offset'.
    if (!fieldStack.empty()) {
        std::string f;
        for (const std::string& s : fieldStack) f += (f.empty() ? "" : ".") + s;
        w += ", field '" + f + "'";
    }
    return w + ": ";
}

FieldSet::FieldSet(const Json& in, LoadContext& context, Component* owner)
    : mode_(Mode::Read), in_(&in), context_(&context), owner_(owner) {}

FieldSet::FieldSet(Json& out, Component* owner) : mode_(Mode::Write), out_(&out), owner_(owner) {}

// Keeps the address of the string, not a copy, so the name must outlive this set.
FieldSet::FieldSet(const std::string& operation, Component* owner)
    : mode_(Mode::Operations), owner_(owner), wanted_(&operation) {}

// Meaningful only after DeclareFields has run in Read mode, since With fills consumed_ as it goes.
// The other modes have no input and return an empty list.
std::vector<std::string> FieldSet::UnknownMembers(const std::set<std::string>& ignore) const {
    std::vector<std::string> out;
    if (!in_ || !in_->is_object()) return out;
    for (auto it = in_->begin(); it != in_->end(); ++it)
        if (!consumed_.count(it.key()) && !ignore.count(it.key()) && !IsDesignerNote(it.key())) out.push_back(it.key());
    return out;
}

namespace detail {

void ResolveObjectRef(const Json& j, LoadContext& c, std::function<void(GameObject*)> assign) {
    if (j.is_null()) return;
    // Taken now because the field stack has been popped by the time the fix-up runs.
    const std::string where = c.Where();
    if (j.is_string()) {
        const std::string path = j.get<std::string>();
        // The closure refers to the context, and assign may refer to the field itself, so neither
        // may move or die before the fix-ups run.
        c.fixups.push_back([&c, path, where, assign] {
            GameObject* o = c.resolvePath ? c.resolvePath(path) : nullptr;
            if (!o) c.errors.push_back(where + "no object at path '" + path + "'");
            assign(o);
        });
        return;
    }
    if (j.is_object() && j.contains("$id") && j["$id"].is_number_unsigned()) {
        const std::uint64_t id = j["$id"].get<std::uint64_t>();
        // Unlike a path, an id that is not found assigns null without an error.
        c.fixups.push_back([&c, id, assign] { assign(c.resolveId ? c.resolveId(id) : nullptr); });
        return;
    }
    throw FieldError("expected an object path, found " + std::string(j.type_name()));
}

Json WriteObjectRef(const GameObject* o) {
    if (!o) return nullptr;
    return Json{{"$id", o->id()}};
}

std::string ComponentMissing(const GameObject* o) {
    return "the object '" + o->Path() + "' has no component of the field's type";
}

}  // namespace detail
GameObject* FieldSet::ObjectArgument(const Json& argument) {
    Engine* engine = Engine::Current();
    if (!argument.is_string() || !engine) return nullptr;
    const std::string path = argument.get<std::string>();
    // The active scene comes first, so it wins when both scenes have an object at this path.
    for (const Scene* scene : {engine->activeScene(), &engine->persistentScene()})
        if (scene)
            if (GameObject* o = scene->Find(path)) return o;
    Log::Warning("No object at '" + path + "' for a designer call");
    return nullptr;
}

}  // namespace engine
