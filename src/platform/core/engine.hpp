#pragma once
// The engine: owns time, the scenes and their objects, scheduling, tweens and the preferences store, and
// runs the frame loop. One instance per process (tests make their own); Engine::Current() reaches it
// from static entry points such as Singleton<T>::Instance.
#include <cstdint>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/game_object.hpp"
#include "platform/core/registry.hpp"
#include "platform/core/routine.hpp"
#include "platform/core/scene.hpp"
#include "platform/core/subsystem.hpp"
#include "platform/core/time.hpp"
#include "platform/storage/prefs.hpp"
#include "platform/tween/tween.hpp"

namespace engine {

using Json = nlohmann::json;

struct EngineOptions {
    std::filesystem::path assetDir;  // holds scenes/, prefabs/ and the rest of the designer data
    std::filesystem::path dataDir;   // the persistent data directory (preferences, save profiles)
    bool headless = true;
};

class Engine {
public:
    Engine(ComponentRegistry& registry, EngineOptions options);
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    ~Engine();

    static Engine* Current() { return current_; }

    Time time;
    Prefs prefs;
    TweenEngine tweens;

    const EngineOptions& options() const { return options_; }
    ComponentRegistry& registry() { return registry_; }
    void AddSubsystem(Subsystem* subsystem);
    void RemoveSubsystem(Subsystem* subsystem);
    // Whether this run may draw frames: false only under a renderer that never draws (the headless runs
    // without a screenshot), which promises that nobody will see what is drawn, so work whose only
    // product is a drawn picture (or a sound) can be left out. Without any renderer (a scene on its own,
    // as tests run them) nothing is known and everything is done.
    bool framesDrawn() const { return framesDrawn_; }
    template <class T>
    T* GetSubsystem() const {
        // Each type is looked for once until the subsystems change: a frame asks for the same few many
        // times, and a dynamic cast through every subsystem each time showed in the race's profile.
        const std::type_info* type = &typeid(T);
        for (const SubsystemLookup& l : subsystemLookups_)
            if (l.type == type) return static_cast<T*>(const_cast<void*>(l.found));
        T* found = nullptr;
        for (Subsystem* s : subsystems_)
            if ((found = dynamic_cast<T*>(s))) break;
        subsystemLookups_.push_back({type, found});
        return found;
    }

    // One object of type T for the life of this engine (the whole run), made on first use: state that
    // outlives every scene, such as assets the menu edits and the race reads.
    template <class T>
    T& RunObject() {
        auto& slot = runObjects_[std::type_index(typeid(T))];
        if (!slot) slot = std::make_shared<T>();
        return *static_cast<T*>(slot.get());
    }

    // One frame of the given real length (headless runs pass a fixed value).
    void Frame(float realSeconds);
    // Application quit: every component hears OnApplicationQuit, then the scenes are destroyed.
    void Quit();
    void RequestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    // True from the application's quit notice on: components shutting down must not create objects.
    bool quitting() const { return quitDone_; }
    void SetApplicationPaused(bool paused);

    // Scenes. Loads take effect at the end of the frame; the first load at start runs at once.
    const std::vector<std::string>& buildScenes() const { return buildScenes_; }
    // Layer numbers by the names scene files may write for them (assets/layers.json).
    const std::map<std::string, int>& layerNames() const { return layerNames_; }
    bool LoadScene(const std::string& name);
    bool LoadScene(int buildIndex);
    bool LoadSceneNow(const std::string& name);
    // Loads a scene from JSON text (tests, tools); the loaded scene becomes the active one.
    bool LoadSceneFromText(const std::string& name, const std::string& jsonText);
    Scene* activeScene() const { return active_.get(); }
    Scene& persistentScene() { return *persistent_; }
    std::optional<std::string> pendingScene() const { return pendingScene_; }

    // Objects.
    GameObject* CreateObject(const std::string& name, GameObject* parent = nullptr);
    void Destroy(GameObject* object, float delay = 0.0f);
    void Destroy(Component* component);
    // A copy of the object and its descendants with their designer fields; references inside the copied
    // tree point at the copies.
    GameObject* Instantiate(const GameObject& original, GameObject* parent = nullptr);
    GameObject* Instantiate(const GameObject& original, const glm::vec3& position, const glm::quat& rotation);
    // An instance of a prefab file of assets/prefabs (name without extension).
    GameObject* InstantiatePrefab(const std::string& prefab, GameObject* parent = nullptr);
    void MoveToPersistent(GameObject* root);

    GameObject* FindObject(std::uint64_t id) const;
    bool IsAlive(const Component* component) const { return liveComponents_.count(component) != 0; }
    // Roots of the active scene, then of the persistent scene, each searched depth first.
    std::vector<GameObject*> AllRoots() const;
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (GameObject* r : AllRoots())
            for (T* t : r->GetComponentsInChildren<T>(includeInactive))
                if (includeInactive || t->enabled()) out.push_back(t);
        return out;
    }
    // The first of FindObjectsOfType, found without building the list (trigger handlers call it).
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        const auto test = [includeInactive](const T* t) { return includeInactive || t->enabled(); };
        for (const Scene* scene : {active_.get(), persistent_.get()}) {
            if (!scene) continue;
            for (std::size_t i = 0; i < scene->rootCount(); ++i)
                if (T* t = scene->GetRoot(i)->template FindInChildren<T>(includeInactive, test)) return t;
        }
        return nullptr;
    }
    GameObject* FindWithTag(const std::string& tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag) const;
    // Finds an active object by a path from the roots of the loaded scenes.
    GameObject* Find(const std::string& path) const;

    // Runs a component's operation by name (scene events, UI bindings); false when it has none of that name.
    bool RunOperation(Component* component, const std::string& operation, const Json& argument = {});
    std::size_t runningRoutines() const;

private:
    // Lifecycle plumbing for GameObject, Component and the scene loader.
    friend class GameObject;
    friend class Component;
    friend class SceneLoader;
    void OnObjectCreated(GameObject* object);
    void OnObjectDeleted(GameObject* object);
    void OnComponentAdded(Component* component);
    // Registers a tree built by the scene loader (objects and components, in file order), without
    // running any lifecycle moment.
    void RegisterTree(GameObject* root);
    const Json* CachedPrefab(const std::string& prefab);
    void ActivateTree(GameObject* root);
    void ActivateTrees(std::span<GameObject* const> roots);
    void DeactivateTree(GameObject* root);
    // A cleared component list for one tree walk, handed back when the walk ends. Walks nest (an Awake
    // switches another tree on), so there is one list per level; after warm-up a walk allocates nothing.
    class ComponentList {
    public:
        explicit ComponentList(Engine& engine);
        ~ComponentList();
        ComponentList(const ComponentList&) = delete;
        ComponentList& operator=(const ComponentList&) = delete;
        std::vector<Component*>& items;

    private:
        Engine& engine_;
    };
    void EnableComponent(Component* component);
    void DisableComponent(Component* component);
    // Scheduling plumbing behind Component's Invoke and coroutine calls.
    void ScheduleInvoke(Component* owner, const std::string& operation, float delay, float rate);
    void CancelInvokes(Component* owner, const std::string* operation);
    bool IsInvoking(const Component* owner, const std::string& operation) const;
    RoutineId StartRoutine(Component* owner, Routine routine);
    void StopRoutine(RoutineId id);
    void StopRoutinesOf(const Component* owner);

    std::unordered_map<std::type_index, std::shared_ptr<void>> runObjects_;
    struct Invocation {
        Component* owner;
        std::string operation;
        double due;
        float rate;  // s between repeats; 0 = once
        std::uint64_t frameScheduled;
        bool cancelled = false;
    };
    struct RoutineSlot {
        RoutineId id;
        Component* owner;
        Routine::Handle handle;
        std::uint64_t frameStarted;
        bool stopped = false;
    };
    struct DelayedDestroy {
        std::uint64_t objectId;
        double due;
    };

    static bool RunsBefore(const Component* a, const Component* b);
    void ReadBuildList();
    void ReadLayerNames();
    bool LoadSceneText(const std::string& name, int buildIndex, const std::string& text, const std::string& file);
    bool LoadSceneJson(const std::string& name, int buildIndex, const Json& doc, const std::string& file);
    void Adopt(Component* component);
    void UnloadActiveScene();
    void DestroyNow(GameObject* object);
    void CollectLive(GameObject* root, std::vector<Component*>& out, bool wantLive) const;
    void RunStarts();
    enum class Pass : std::uint8_t { FixedUpdate, Update, LateUpdate };
    void RunPass(Pass pass);
    void RunInvokes();
    void ResumeRoutines(bool endOfFrame);
    void Resume(std::size_t slotIndex);
    void Arm(RoutineSlot& slot);
    void FlushDestroyed();
    void FlushLiveList();
    // Gives the live and start lists room for every component there is, when they were made (a load,
    // a copy), so that switching objects on later takes no allocation.
    void ReserveLiveRoom();
    // Forgets the subsystem lookups and works out framesDrawn() again.
    void SubsystemsChanged();
    // Removes a component from the live lists by its slot (nulls it in place).
    void DropFromLiveLists(Component* component);

    static Engine* current_;

    ComponentRegistry& registry_;
    EngineOptions options_;
    std::vector<Subsystem*> subsystems_;
    struct SubsystemLookup {
        const std::type_info* type;
        const void* found;  // the subsystem of that type, or none
    };
    mutable std::vector<SubsystemLookup> subsystemLookups_;  // forgotten whenever a subsystem comes or goes
    std::vector<std::string> buildScenes_;
    std::map<std::string, int> layerNames_;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> persistent_;
    std::optional<std::string> pendingScene_;
    bool quitRequested_ = false;
    bool framesDrawn_ = true;  // worked out again whenever a subsystem comes or goes
    bool quitDone_ = false;
    double fixedAccumulator_ = 0.0;

    std::unordered_map<std::uint64_t, GameObject*> objects_;
    std::unordered_set<const Component*> liveComponents_;
    std::uint64_t componentSequence_ = 0;
    // Enabled components, sorted by (order, sequence); removed entries are nulled and compacted.
    std::vector<Component*> live_;
    std::vector<Component*> liveAdded_;
    // For each pass, the places in live_ of the components whose type defines that moment (rebuilt with
    // the slots whenever live_ changes, so a pass skips the many components without one).
    std::vector<std::uint32_t> passLists_[3];
    std::deque<std::vector<Component*>> componentLists_;  // deque: a new level keeps the others in place
    std::size_t componentListsInUse_ = 0;
    std::vector<Component*> startBatch_;  // the start queue's second buffer
    std::vector<Component*> liveMerge_;   // the live list's second buffer, for merging in added components
    bool liveDirty_ = false;
    std::vector<Component*> startQueue_;
    std::vector<GameObject*> destroyQueue_;
    std::vector<Component*> componentDestroyQueue_;
    std::vector<DelayedDestroy> delayedDestroys_;
    std::vector<Invocation> invocations_;
    std::vector<RoutineSlot> routines_;
    RoutineId nextRoutineId_ = 1;
    std::map<std::string, Json> prefabCache_;
};

}  // namespace engine
