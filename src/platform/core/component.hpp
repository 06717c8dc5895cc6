#pragma once
// Base of every behaviour attached to a scene object. The engine calls the lifecycle moments in the frame
// order written down in engine.cpp; designer fields and designer-bound operations are declared once in
// DeclareFields so the scene loader, clones and delayed calls by name can reach them.
#include <concepts>
#include <cstdint>
#include <string>

#include "platform/core/routine.hpp"

namespace engine {

class Engine;
class FieldSet;
class GameObject;
class Transform;
class Collider;
struct Collision;

class Component {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    GameObject* gameObject() const { return owner_; }
    Transform& transform() const;
    Engine& engine() const;
    const std::string& typeName() const { return typeName_; }

    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    bool isActiveAndEnabled() const;
    bool started() const { return started_; }  // Start has run

    // Lifecycle moments.
    // Once, when its object has been built from data (a scene, a prefab or a copy), active or not, before
    // Awake: builds what follows from the designer fields alone (meshes, buffers), so that switching the
    // object on in the middle of a race allocates nothing. Components added by code do not get it.
    virtual void Prepare() {}
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider* other) {}
    virtual void OnTriggerExit(Collider* other) {}
    virtual void OnCollisionEnter(const Collision& collision) {}
    virtual void OnCollisionExit(const Collision& collision) {}
    virtual void OnApplicationPause(bool paused) {}
    virtual void OnApplicationQuit() {}

    // Designer fields and operations bound by name (buttons, delayed calls).
    virtual void DeclareFields(FieldSet& fields) {}

    // Delayed calls of a declared operation by its name, in scaled time.
    void Invoke(const std::string& operation, float delay);
    void InvokeRepeating(const std::string& operation, float delay, float rate);
    void CancelInvoke(const std::string& operation);
    void CancelInvoke();
    bool IsInvoking(const std::string& operation) const;
    // Runs a declared operation now; false (and a log line) when this component has no such operation.
    bool SendMessage(const std::string& operation);

    // Waiting routines owned by this component: they stop when it is disabled, its object deactivated
    // or destroyed.
    RoutineId StartCoroutine(Routine routine);
    void StopCoroutine(RoutineId id);
    void StopAllCoroutines();

private:
    friend class GameObject;
    friend class Engine;
    friend class ComponentRegistry;
    friend class SceneLoader;

    GameObject* owner_ = nullptr;
    std::string typeName_;
    int order_ = 0;               // execution order of its type; lower runs first
    std::uint64_t sequence_ = 0;  // creation order, for deterministic ties
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false;  // OnEnable called and OnDisable not yet
    bool destroyed_ = false;
    // Where the engine's live lists hold it (so disabling it needs no search): the position in the
    // pass list, or in the list of those enabled since the last pass.
    std::size_t liveSlot_ = 0;
    bool liveSlotInAdded_ = false;
    std::uint8_t moments_ = 0xff;  // the per-frame moments its type has (FrameMoments); all when unknown
};

// The per-frame moments a component type defines, so that each pass visits only the components that do
// something in it.
namespace FrameMoments {
inline constexpr std::uint8_t kFixedUpdate = 1, kUpdate = 2, kLateUpdate = 4, kAll = 0xff;
}

// True when T keeps Component's empty moment. A moment T declares (or one its name cannot be taken the
// address of, such as an overloaded or private one) counts as defined.
template <class T>
concept InheritsEmptyFixedUpdate = requires {
    { &T::FixedUpdate } -> std::same_as<void (Component::*)()>;
};
template <class T>
concept InheritsEmptyUpdate = requires {
    { &T::Update } -> std::same_as<void (Component::*)()>;
};
template <class T>
concept InheritsEmptyLateUpdate = requires {
    { &T::LateUpdate } -> std::same_as<void (Component::*)()>;
};

template <class T>
constexpr std::uint8_t MomentsOf() {
    using namespace FrameMoments;
    return static_cast<std::uint8_t>((InheritsEmptyFixedUpdate<T> ? 0 : kFixedUpdate) |
                                     (InheritsEmptyUpdate<T> ? 0 : kUpdate) |
                                     (InheritsEmptyLateUpdate<T> ? 0 : kLateUpdate));
}

}  // namespace engine
