#pragma once
// Builds scene objects from designer JSON: scenes, prefab instances with overrides, and clones of live
// objects. Reports every bad value with the file, the object and the field, and builds what it can.
//
// An object is {"name", "tag", "layer", "active", "position", "rotation" (Euler degrees), "scale",
// "components": [{"type": "Name", field: value...}], "children": [...]}; {"prefab": "kart", ...} places a
// prefab, where "components" patch or add components of its root and "overrides" patch descendants by
// path. References are paths of object names from the file's root ("Canvas/LevelText").
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/fields.hpp"

namespace engine {

class Engine;
class Scene;

class SceneLoader {
public:
    SceneLoader(Engine& engine, std::string file) : engine_(engine), file_(std::move(file)) {}

    // Fills the scene with the document's objects; false when the document is not a scene at all.
    bool BuildScene(const Json& doc, Scene& scene);
    // An instance of a prefab under parent (or as a root of scene); registered, not yet activated.
    GameObject* Prefab(const std::string& prefab, GameObject* parent, Scene& scene);
    // A copy of a live object; registered, not yet activated.
    GameObject* Clone(const GameObject& original, GameObject* parent, Scene* scene);

    // The largest scene or prefab file read; parsing a larger one would take the memory of many copies.
    static constexpr std::size_t kMaxFileBytes = 64u << 20;
    // True when a file's text is within that limit; else false and an error naming the file.
    static bool FitsSizeLimit(const std::string& text, const std::string& file);

    // The designer form of a live object (used for clones): fields, children, references by id.
    static Json Serialise(const GameObject& object);

private:
    std::unique_ptr<GameObject> BuildObject(const Json& def, LoadContext& ctx, const std::string& parentPath,
                                            int depth);
    std::unique_ptr<GameObject> BuildPrefabInstance(const Json& def, LoadContext& ctx, const std::string& parentPath,
                                                    int depth);
    void AppendChildren(GameObject& o, const Json& def, LoadContext& ctx, const std::string& path, int depth);
    void ApplyObjectSettings(GameObject& o, const Json& def, LoadContext& ctx);
    void ApplyComponents(GameObject& o, const Json& list, LoadContext& ctx, bool patchExisting);
    void ReadComponent(Component& c, const Json& def, LoadContext& ctx);
    void Report(LoadContext& ctx);
    void Finish(LoadContext& ctx);
    // Every component of a finished tree gets its Prepare, active or not.
    static void Prepare(GameObject& root);

    Engine& engine_;
    std::string file_;
    std::unordered_map<std::uint64_t, GameObject*> cloneMap_;
    std::vector<std::string> prefabStack_;  // the prefabs being built, outermost first
    std::size_t objectsBuilt_ = 0;          // by this loader, prefab instances included
};

}  // namespace engine
