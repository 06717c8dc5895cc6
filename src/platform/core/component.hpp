#pragma once
// Base of every behaviour attached to a scene object. The engine calls the lifecycle moments in the frame
// order written down in engine.cpp; designer fields and designer-bound operations are declared once in
// DeclareFields so the scene loader, clones and delayed calls by name can reach them.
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

    // Lifecycle moments.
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
};

}  // namespace engine
