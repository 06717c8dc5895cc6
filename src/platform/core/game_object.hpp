#pragma once
// A scene object: name, tag, layer, active flag, ordered children, a transform and its components.
// Objects are owned by their parent, root objects by their scene.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/transform.hpp"

namespace engine {

class Scene;

class GameObject {
public:
    explicit GameObject(std::string name);
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;  // 0..31
    Transform transform{this};

    std::uint64_t id() const { return id_; }
    Scene* scene() const { return scene_; }
    Engine& engine() const;

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void SetActive(bool on);
    bool destroyed() const { return destroyPending_; }
    bool CompareTag(const std::string& t) const { return tag == t; }

    GameObject* parent() const { return parent_; }
    std::size_t childCount() const { return children_.size(); }
    // Keeps room for `count` children in all, so that objects moved or created under this one up to
    // that many take no allocation.
    void ReserveChildren(std::size_t count) { children_.reserve(count); }
    GameObject* GetChild(std::size_t i) const { return children_[i].get(); }
    std::vector<GameObject*> children() const;
    int GetSiblingIndex() const;
    // Moves this object to a place among its parent's children (0 first; drawn first, behind the others).
    void SetSiblingIndex(int index);
    // Moves this object under a new parent (nullptr: a root of its scene); keeps its world pose when asked.
    void SetParent(GameObject* newParent, bool worldPositionStays = true);
    // Creates an empty child at the end of the child list.
    GameObject* CreateChild(const std::string& childName);
    // Finds a descendant by a path of names separated by '/'.
    GameObject* Find(const std::string& path) const;
    std::string Path() const;

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // Changes whenever a component is added, marked destroyed or removed, so a caller may keep what it
    // looked up on this object until then.
    std::uint32_t componentsVersion() const { return componentsVersion_; }
    Component* AddComponent(std::unique_ptr<Component> component, const std::string& typeName = {});
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        component->moments_ = MomentsOf<T>();
        return static_cast<T*>(AddComponent(std::move(component)));
    }
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) out.push_back(t);
        return out;
    }
    // Depth first, this object first, children in order.
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (const auto& c : children_)
            if (T* t = c->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    // The first component of the type, in the order of GetComponentsInChildren, that passes the test;
    // no list is built.
    template <class T, class Test>
    T* FindInChildren(bool includeInactive, const Test& test) const {
        if (!includeInactive && !activeSelf_) return nullptr;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_ && test(t)) return t;
        for (const auto& c : children_)
            if (T* t = c->FindInChildren<T>(includeInactive, test)) return t;
        return nullptr;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parent_)
            if (T* t = o->GetComponent<T>()) return t;
        return nullptr;
    }

    // Objects marked so move to the engine's persistent scene and survive scene loads.
    void DontDestroyOnLoad();

private:
    friend class Scene;
    friend class Engine;
    friend class SceneLoader;

    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeSelf_) return;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) out.push_back(t);
        for (const auto& c : children_) c->CollectInChildren<T>(out, includeInactive);
    }
    void SetSceneRecursive(Scene* s);
    std::unique_ptr<GameObject> Detach();

    std::uint64_t id_;
    bool activeSelf_ = true;
    bool destroyPending_ = false;
    std::uint32_t componentsVersion_ = 0;
    GameObject* parent_ = nullptr;
    Scene* scene_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine
