/*
 * Turns JSON definitions into trees of game objects, and live objects back into JSON so that a
 * clone goes through the same building code as a file. Scenes, prefab instances and clones follow
 * one order: build the tree, attach it to a scene or parent, register it with the engine, run the
 * fix-ups, then prepare the components. Building recurses into children and prefabs with a load
 * context that gathers errors and fix-ups; the object count and the stack of open prefabs live in
 * the loader, across contexts. A bad value is recorded and the rest is still built.
 */
#include "platform/core/scene_loader.hpp"

#include <algorithm>

#include "platform/base/log.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/scene.hpp"

namespace engine {
namespace {

constexpr int kMaxDepth = 64;  // deeper nesting is a broken file
// The most objects one load builds, prefab instances included: prefabs that place other prefabs several
// times grow exponentially with their nesting, so a depth limit alone does not bound a load.
constexpr std::size_t kMaxObjects = 100000;

// An object member the loader learns to read needs its name here too, or BuildObject warns about
// it as unknown.
const std::set<std::string> kObjectMembers = {"name",     "tag",        "layer", "active",     "position",
                                              "rotation", "quaternion", "scale", "components", "children",
                                              "prefab",   "overrides",  "$oid"};

// Reads one member with its type's codec, or with the codec given.
template <class Codec = void, class T>
void ReadMember(const Json& def, const char* member, T& value, LoadContext& ctx) {
    using Reader = std::conditional_t<std::is_void_v<Codec>, FieldCodec<T>, Codec>;
    // An absent member leaves the value alone, so the same calls serve a new object, which keeps
    // its default, and a prefab instance, which keeps the prefab's value.
    auto it = def.find(member);
    if (it == def.end()) return;
    ctx.fieldStack.push_back(member);
    // A value that cannot be read costs only its own member. Fail runs before the pop, while the
    // member's name is still on the stack.
    try {
        Reader::Read(*it, value, ctx);
    } catch (const FieldError& e) {
        ctx.Fail(e.what());
    } catch (const Json::exception& e) {
        ctx.Fail(e.what());
    }
    ctx.fieldStack.pop_back();
}

std::string ChildPath(const std::string& parentPath, const std::string& name) {
    return parentPath.empty() ? name : parentPath + "/" + name;
}

}  // namespace

bool SceneLoader::FitsSizeLimit(const std::string& text, const std::string& file) {
    // The limit itself still fits: 64 << 20 is 67108864, and a text of exactly that many bytes
    // passes.
    if (text.size() <= kMaxFileBytes) return true;
    Log::Error(file + ": " + std::to_string(text.size()) + " bytes is more than a scene or prefab file may hold (" +
               std::to_string(kMaxFileBytes) + ")");
    return false;
}

void SceneLoader::Report(LoadContext& ctx) {
    for (const std::string& e : ctx.errors) Log::Error(e);
    // Contexts are reported after each object, so errors already logged must go or they would be
    // logged again.
    ctx.errors.clear();
}

void SceneLoader::Prepare(GameObject& root) {
    // An object's own components come before those of its children, so a Prepare runs ahead of
    // those further down the tree.
    for (const auto& c : root.components_)
        if (!c->destroyed_) c->Prepare();
    for (const auto& child : root.children_) Prepare(*child);
}

void SceneLoader::Finish(LoadContext& ctx) {
    // Fix-ups may add further fix-ups (none do today); run until none are left.
    while (!ctx.fixups.empty()) {
        // The list is moved out before it is walked, because a fix-up that adds another appends to
        // ctx.fixups and would otherwise change the list under the loop.
        auto list = std::move(ctx.fixups);
        ctx.fixups.clear();
        for (auto& f : list) f();
    }
    Report(ctx);
}

bool SceneLoader::BuildScene(const Json& doc, Scene& scene) {
    // Only a document of the wrong shape gives false: an empty array is a scene without roots, and
    // objects that fail to build are left out while the result stays true.
    if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array()) {
        Log::Error(file_ + ": a scene file is an object with an \"objects\" array");
        return false;
    }
    LoadContext ctx;
    ctx.file = file_;
    ctx.layerNames = &engine_.layerNames();
    ctx.engine = &engine_;
    ctx.resolvePath = [&scene](const std::string& path) { return scene.Find(path); };
    ctx.resolveId = [this](std::uint64_t id) { return engine_.FindObject(id); };
    std::vector<GameObject*> built;
    for (const Json& def : doc["objects"]) {
        auto o = BuildObject(def, ctx, "", 0);
        if (o) built.push_back(scene.AddRoot(std::move(o)));
    }
    // Each pass covers all new roots before the next begins: references are resolved once every
    // root is in the scene and registered, so a root may refer to one later in the file, and no
    // Prepare runs before the fix-ups.
    for (GameObject* r : built) engine_.RegisterTree(r);
    Finish(ctx);
    for (GameObject* r : built) Prepare(*r);
    return true;
}

GameObject* SceneLoader::Prefab(const std::string& prefab, GameObject* parent, Scene& scene) {
    LoadContext ctx;
    ctx.file = file_;
    ctx.layerNames = &engine_.layerNames();
    ctx.engine = &engine_;
    ctx.resolveId = [this](std::uint64_t id) { return engine_.FindObject(id); };
    Json def = {{"prefab", prefab}};
    auto o = BuildPrefabInstance(def, ctx, parent ? parent->Path() : "", 0);
    if (!o) return nullptr;
    GameObject* raw = o.get();
    // A parent also decides the scene; the scene argument counts only for an instance placed as a
    // root.
    if (parent) {
        raw->parent_ = parent;
        raw->SetSceneRecursive(parent->scene_);
        parent->children_.push_back(std::move(o));
    } else {
        scene.AddRoot(std::move(o));
    }
    engine_.RegisterTree(raw);
    Finish(ctx);
    Prepare(*raw);
    return raw;
}

// Returns nullptr for a definition that is no object, lies too deep, exceeds the object limit or
// places a prefab that cannot be built; callers skip it and go on with its siblings. A bad field
// alone does not lose the object.
std::unique_ptr<GameObject> SceneLoader::BuildObject(const Json& def, LoadContext& ctx, const std::string& parentPath,
                                                     int depth) {
    // The name is not read yet, so an error up to that point shows as "Canvas/?" for a child of
    // Canvas.
    ctx.objectPath = parentPath.empty() ? "(root)" : parentPath + "/?";
    ctx.componentType.clear();
    if (!def.is_object()) {
        ctx.Fail("an object is a JSON object, found " + std::string(def.type_name()));
        Report(ctx);
        return nullptr;
    }
    // Roots start at depth 0; 64 still passes and 65 is refused. A prefab's root is built one
    // level below the object placing it, so nested prefabs use up depth too.
    if (depth > kMaxDepth) {
        ctx.Fail("objects nested deeper than " + std::to_string(kMaxDepth) + " levels");
        Report(ctx);
        return nullptr;
    }
    // Object 100001 logs the error and later ones return silently, which keeps the log to one
    // line. The count is the loader's, so it runs on through every prefab of the load.
    if (++objectsBuilt_ > kMaxObjects) {
        if (objectsBuilt_ == kMaxObjects + 1) {
            ctx.Fail("more than " + std::to_string(kMaxObjects) + " objects in one load; the rest is not built");
            Report(ctx);
        }
        return nullptr;
    }
    // Placements branch off only after the checks above, so the depth and object limits hold for
    // them as well.
    if (def.contains("prefab")) return BuildPrefabInstance(def, ctx, parentPath, depth);

    std::string name = "GameObject";
    ReadMember(def, "name", name, ctx);
    auto o = std::make_unique<GameObject>(name);
    const std::string path = ChildPath(parentPath, name);
    ctx.objectPath = path;
    // Serialise writes this id. Noting which new object stands for it lets Clone point references
    // inside the copied tree at the copies.
    if (auto it = def.find("$oid"); it != def.end() && it->is_number_unsigned())
        cloneMap_[it->get<std::uint64_t>()] = o.get();
    ApplyObjectSettings(*o, def, ctx);
    for (auto it = def.begin(); it != def.end(); ++it)
        if (!kObjectMembers.count(it.key()) && !IsDesignerNote(it.key()))
            Log::Warning(ctx.file + ": object '" + path + "': unknown member '" + it.key() + "'");
    if (auto it = def.find("components"); it != def.end()) ApplyComponents(*o, *it, ctx, false);
    AppendChildren(*o, def, ctx, path, depth);
    ctx.objectPath = path;
    Report(ctx);
    return o;
}

void SceneLoader::AppendChildren(GameObject& o, const Json& def, LoadContext& ctx, const std::string& path, int depth) {
    auto it = def.find("children");
    if (it == def.end()) return;
    if (!it->is_array()) {
        // Overrides of a prefab instance leave objectPath at the last descendant they named, so it
        // is set back to this object before the error is recorded.
        ctx.objectPath = path;
        ctx.Fail("\"children\" must be an array");
        return;
    }
    for (const Json& childDef : *it) {
        auto child = BuildObject(childDef, ctx, path, depth + 1);
        if (!child) continue;
        // Only the parent link is set here; the scene reaches the whole tree through
        // SetSceneRecursive once its root is attached.
        child->parent_ = &o;
        o.children_.push_back(std::move(child));
    }
}

// Later steps overwrite earlier ones: the prefab's own file, then the instance's settings and
// components, then the overrides, and last the children that the placing file adds.
std::unique_ptr<GameObject> SceneLoader::BuildPrefabInstance(const Json& def, LoadContext& ctx,
                                                             const std::string& parentPath, int depth) {
    if (!def["prefab"].is_string()) {
        ctx.Fail("\"prefab\" names a prefab file");
        Report(ctx);
        return nullptr;
    }
    const std::string prefab = def["prefab"].get<std::string>();
    // If a holds b and b places a again, the stack is a, b and the message shows "a > b > a".
    if (std::ranges::find(prefabStack_, prefab) != prefabStack_.end()) {
        std::string chain;
        for (const std::string& p : prefabStack_) chain += p + " > ";
        ctx.Fail("the prefab '" + prefab + "' includes itself (" + chain + prefab + "); the inclusion is skipped");
        Report(ctx);
        return nullptr;
    }
    const Json* source = engine_.CachedPrefab(prefab);
    if (!source) return nullptr;

    // The prefab's own references resolve from the instance root, within the prefab file.
    LoadContext inner;
    inner.file = (engine_.options().assetDir / "prefabs" / (prefab + ".json")).string();
    // The resolver is set up before the root exists, so it captures this variable by reference; it
    // must be filled before Finish(inner) runs the fix-ups.
    GameObject* rootRaw = nullptr;
    inner.resolvePath = [&rootRaw](const std::string& path) { return rootRaw ? rootRaw->Find(path) : nullptr; };
    inner.resolveId = ctx.resolveId;
    inner.layerNames = ctx.layerNames;
    inner.engine = ctx.engine;
    // On the stack only while the prefab's own content is built, so two instances side by side, or
    // one added as a child by the placing file, are no self-inclusion.
    prefabStack_.push_back(prefab);
    auto o = BuildObject(*source, inner, "", depth + 1);
    prefabStack_.pop_back();
    if (!o) return nullptr;
    rootRaw = o.get();
    // Runs before the placing file's values are applied. Their fix-ups gather in ctx and run in a
    // later Finish, so a reference set for the instance comes after the prefab's own.
    Finish(inner);

    // The instance's settings are scene data: their references resolve in the placing file.
    if (def.contains("name")) ReadMember(def, "name", o->name, ctx);
    const std::string path = ChildPath(parentPath, o->name);
    ctx.objectPath = path;
    ApplyObjectSettings(*o, def, ctx);
    if (auto it = def.find("components"); it != def.end()) ApplyComponents(*o, *it, ctx, true);
    if (auto it = def.find("overrides"); it != def.end() && it->is_object()) {
        for (auto ov = it->begin(); ov != it->end(); ++ov) {
            // Keys start below the instance root and leave out its name: "Body/Wheel" is the Wheel
            // under the root's child Body.
            GameObject* target = o->Find(ov.key());
            ctx.objectPath = path + "/" + ov.key();
            if (!target) {
                ctx.Fail("the prefab '" + prefab + "' has no object at '" + ov.key() + "'");
                continue;
            }
            ApplyObjectSettings(*target, ov.value(), ctx);
            if (auto c = ov.value().find("components"); c != ov.value().end()) ApplyComponents(*target, *c, ctx, true);
        }
    }
    AppendChildren(*o, def, ctx, path, depth);
    ctx.objectPath = path;
    Report(ctx);
    return o;
}

void SceneLoader::ApplyObjectSettings(GameObject& o, const Json& def, LoadContext& ctx) {
    ctx.componentType.clear();
    ReadMember(def, "tag", o.tag, ctx);
    ReadMember<LayerCodec>(def, "layer", o.layer, ctx);
    // A value out of range becomes 0 and does not fall back to the earlier one: overriding layer 5
    // with 40 leaves 0.
    if (o.layer < 0 || o.layer > 31) {
        ctx.fieldStack.push_back("layer");
        ctx.Fail("a layer is 0 to 31, found " + std::to_string(o.layer));
        ctx.fieldStack.pop_back();
        o.layer = 0;
    }
    ReadMember(def, "active", o.activeSelf_, ctx);
    ReadMember(def, "position", o.transform.localPosition, ctx);
    ReadMember(def, "rotation", o.transform.localRotation, ctx);
    const glm::quat r = o.transform.localRotation;
    glm::vec4 q{r.x, r.y, r.z, r.w};  // kept as it is when the member cannot be read
    if (def.contains("quaternion")) {
        ReadMember(def, "quaternion", q, ctx);
        // Comes after "rotation", so the quaternion wins when both are present. The member lists
        // x, y, z, w but glm's constructor takes w first: [0, 0, 0, 1] becomes quat(1, 0, 0, 0),
        // no rotation.
        o.transform.localRotation = glm::quat(q.w, q.x, q.y, q.z);
    }
    ReadMember(def, "scale", o.transform.localScale, ctx);
}

void SceneLoader::ApplyComponents(GameObject& o, const Json& list, LoadContext& ctx, bool patchExisting) {
    if (!list.is_array()) {
        ctx.componentType.clear();
        ctx.Fail("\"components\" must be an array");
        return;
    }
    for (const Json& def : list) {
        ctx.componentType.clear();
        if (!def.is_object() || !def.contains("type") || !def["type"].is_string()) {
            ctx.Fail("a component is an object with a \"type\"");
            continue;
        }
        const std::string type = def["type"].get<std::string>();
        ctx.componentType = type;
        // When patching, an entry changes the last component of its type and adds one only if
        // there is none, so two entries of one type both land on the same component. A plain
        // object gets a new component for each entry.
        if (patchExisting) {
            Component* existing = nullptr;
            for (const auto& c : o.components_)
                if (c->typeName() == type) existing = c.get();
            if (existing) {
                ReadComponent(*existing, def, ctx);
                continue;
            }
        }
        const ComponentRegistry::Entry* entry = engine_.registry().Find(type);
        if (!entry) {
            ctx.Fail("unknown component type '" + type + "'");
            continue;
        }
        std::unique_ptr<Component> c = entry->create();
        // Owner, type name and order are set, and the component joins its object, before its
        // fields are read, so DeclareFields already sees its owner and a bad field does not lose
        // the component.
        c->owner_ = &o;
        c->typeName_ = entry->name;
        c->order_ = entry->order;
        Component* raw = c.get();
        o.components_.push_back(std::move(c));
        ++o.componentsVersion_;
        ReadComponent(*raw, def, ctx);
    }
    ctx.componentType.clear();
}

void SceneLoader::ReadComponent(Component& c, const Json& def, LoadContext& ctx) {
    FieldSet f(def, ctx, &c);
    // The same DeclareFields call reads here and writes in Serialise; the FieldSet's constructor
    // decides which. It must come before UnknownMembers, which needs the declared names.
    c.DeclareFields(f);
    if (auto it = def.find("enabled"); it != def.end() && it->is_boolean()) c.enabled_ = it->get<bool>();
    for (const std::string& unknown : f.UnknownMembers({"type", "enabled"}))
        Log::Warning(ctx.file + ": object '" + ctx.objectPath + "', component '" + ctx.componentType +
                     "': unknown field '" + unknown + "'");
}

Json SceneLoader::Serialise(const GameObject& o) {
    Json def = Json::object();
    def["name"] = o.name;
    def["$oid"] = o.id();
    def["tag"] = o.tag;
    def["layer"] = o.layer;
    def["active"] = o.activeSelf();
    def["position"] = FieldCodec<glm::vec3>::Write(o.transform.localPosition);
    const glm::quat q = o.transform.localRotation;
    def["quaternion"] = {q.x, q.y, q.z, q.w};
    def["scale"] = FieldCodec<glm::vec3>::Write(o.transform.localScale);
    Json comps = Json::array();
    for (const auto& c : o.components()) {
        // ApplyComponents finds factories by registered name, so a component without one could not
        // be built again.
        if (c->typeName().empty()) {
            Log::Warning("Instantiate: a component of '" + o.Path() + "' has no registered type and is not copied");
            continue;
        }
        Json cd = Json::object();
        FieldSet f(cd, c.get());
        c->DeclareFields(f);
        cd["type"] = c->typeName();
        cd["enabled"] = c->enabled();
        comps.push_back(std::move(cd));
    }
    def["components"] = std::move(comps);
    Json children = Json::array();
    for (std::size_t i = 0; i < o.childCount(); ++i) children.push_back(Serialise(*o.GetChild(i)));
    def["children"] = std::move(children);
    return def;
}

GameObject* SceneLoader::Clone(const GameObject& original, GameObject* parent, Scene* scene) {
    // The whole original is written out before anything is built, so cloning an object under one
    // of its own descendants does not copy the copy.
    const Json def = Serialise(original);
    LoadContext ctx;
    ctx.file = file_;
    ctx.layerNames = &engine_.layerNames();
    ctx.engine = &engine_;
    GameObject* rootRaw = nullptr;
    ctx.resolvePath = [&rootRaw](const std::string& path) { return rootRaw ? rootRaw->Find(path) : nullptr; };
    ctx.resolveId = [this](std::uint64_t id) {
        // Ids inside the copied tree lead to the copies and others to the live object: if 7 and
        // its child 8 are cloned, a reference to 8 goes to the new child, while one to 50 stays
        // shared with the original.
        auto it = cloneMap_.find(id);
        return it != cloneMap_.end() ? it->second : engine_.FindObject(id);
    };
    auto o = BuildObject(def, ctx, parent ? parent->Path() : "", 0);
    if (!o) return nullptr;
    // Only the root is renamed, "Kart" to "Kart(Clone)"; path references start below it and are
    // not affected.
    o->name = original.name + "(Clone)";
    rootRaw = o.get();
    if (parent) {
        o->parent_ = parent;
        o->SetSceneRecursive(parent->scene_);
        parent->children_.push_back(std::move(o));
    } else {
        // Without a parent the scene is dereferenced here, so it must not be null; with a parent
        // it is not used.
        scene->AddRoot(std::move(o));
    }
    engine_.RegisterTree(rootRaw);
    Finish(ctx);
    Prepare(*rootRaw);
    return rootRaw;
}

}  // namespace engine
