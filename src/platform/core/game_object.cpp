/*
 * Keeps the tree of scene objects: who owns whom, what is active, the order of siblings and moves
 * between parents. Ownership runs downwards through unique_ptr, while parent_ and scene_ are plain
 * back pointers that must be updated with every move. Changes are made to the tree first and
 * reported to the engine afterwards, so the engine sees the new state. An object that is in no
 * scene changes without any report.
 */
#include "platform/core/game_object.hpp"

#include <algorithm>
#include <atomic>

#include "platform/base/log.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/scene.hpp"

namespace engine {
namespace {
// Starts at 1 and is atomic, so objects created on different threads still get different ids.
std::atomic<std::uint64_t> nextObjectId{1};
}

GameObject::GameObject(std::string n) : name(std::move(n)), id_(nextObjectId++) {}

// The engine is told while children and components still exist. Clearing by hand destroys the
// children before this object's components; the default reverse order of members would do the
// opposite.
GameObject::~GameObject() {
    if (scene_) scene_->engine().OnObjectDeleted(this);
    children_.clear();
    components_.clear();
}

// Needs a scene: the pointer is not checked here, so callers test scene_ first.
Engine& GameObject::engine() const { return scene_->engine(); }

bool GameObject::activeInHierarchy() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (!o->activeSelf_) return false;
    return true;
}

void GameObject::SetActive(bool on) {
    if (on == activeSelf_) return;
    // Under an inactive ancestor only the flag changes, because the effective state of the tree
    // stays inactive.
    const bool parentActive = !parent_ || parent_->activeInHierarchy();
    activeSelf_ = on;
    if (!scene_ || !parentActive) return;
    if (on) engine().ActivateTree(this);
    else engine().DeactivateTree(this);
}

// Returns a separate list, so a caller can move children while walking it. The pointers own
// nothing.
std::vector<GameObject*> GameObject::children() const {
    std::vector<GameObject*> out;
    out.reserve(children_.size());
    for (const auto& c : children_) out.push_back(c.get());
    return out;
}

// A root is counted among its scene's roots; a root without a scene gives 0.
int GameObject::GetSiblingIndex() const {
    if (parent_) {
        for (std::size_t i = 0; i < parent_->children_.size(); ++i)
            if (parent_->children_[i].get() == this) return static_cast<int>(i);
        return -1;
    }
    if (!scene_) return 0;
    for (std::size_t i = 0; i < scene_->rootCount(); ++i)
        if (scene_->GetRoot(i) == this) return static_cast<int>(i);
    return -1;
}

void GameObject::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& list = parent_->children_;
    auto it = std::find_if(list.begin(), list.end(), [this](const auto& p) { return p.get() == this; });
    std::unique_ptr<GameObject> self = std::move(*it);
    list.erase(it);
    // The index counts places after this object has been taken out. Moving A to 2 in [A, B, C]
    // leaves [B, C], clamps to 0..2 and gives [B, C, A].
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, std::move(self));
}

// Hands ownership to the caller, who must store the result or the object is destroyed. For a
// child, scene_ is kept, and SetParent uses it to add the object to the roots.
std::unique_ptr<GameObject> GameObject::Detach() {
    if (parent_) {
        auto& list = parent_->children_;
        auto it = std::find_if(list.begin(), list.end(), [this](const auto& p) { return p.get() == this; });
        std::unique_ptr<GameObject> self = std::move(*it);
        list.erase(it);
        parent_ = nullptr;
        return self;
    }
    return scene_ ? scene_->TakeRoot(this) : nullptr;
}

void GameObject::SetSceneRecursive(Scene* s) {
    scene_ = s;
    for (auto& c : children_) c->SetSceneRecursive(s);
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    // Walks up from the new parent, since a loop would leave the objects owning each other and cut
    // off from the scene.
    for (GameObject* p = newParent; p; p = p->parent_)
        if (p == this) {
            Log::Error("SetParent: '" + Path() + "' cannot become a child of its own descendant");
            return;
        }
    // Active state and world pose depend on the old parent, so they are read before detaching.
    const bool wasActive = activeInHierarchy();
    const glm::vec3 pos = transform.position();
    const glm::quat rot = transform.rotation();
    std::unique_ptr<GameObject> self = Detach();
    // With neither parent nor scene there is no owner to take the object from, so nothing moves.
    if (!self) return;
    if (newParent) {
        parent_ = newParent;
        SetSceneRecursive(newParent->scene_);
        newParent->children_.push_back(std::move(self));
    } else {
        scene_->AddRoot(std::move(self));
    }
    // Only position and rotation are restored, not scale.
    if (worldPositionStays) {
        transform.SetPosition(pos);
        transform.SetRotation(rot);
    }
    // activeSelf_ is untouched by a move, but going from an active parent to an inactive one still
    // deactivates the tree.
    const bool nowActive = activeInHierarchy();
    if (scene_ && wasActive != nowActive) {
        if (nowActive) engine().ActivateTree(this);
        else engine().DeactivateTree(this);
    }
}

GameObject* GameObject::CreateChild(const std::string& childName) {
    auto child = std::make_unique<GameObject>(childName);
    child->parent_ = this;
    child->scene_ = scene_;
    // Taken before the move below, which leaves child empty.
    GameObject* raw = child.get();
    children_.push_back(std::move(child));
    if (scene_) engine().OnObjectCreated(raw);
    return raw;
}

GameObject* GameObject::Find(const std::string& path) const {
    if (path.empty() || path == ".") return const_cast<GameObject*>(this);
    const auto slash = path.find('/');
    const std::string head = path.substr(0, slash);
    for (const auto& c : children_)
        if (c->name == head) {
            if (slash == std::string::npos) return c.get();
            // Siblings may share a name: for "A/B", if the first A has no B, the search goes on to
            // the next A.
            if (GameObject* found = c->Find(path.substr(slash + 1))) return found;
        }
    return nullptr;
}

// Starts with the root's own name, whereas Find starts below the object it is called on:
// "Root/Panel" is found from Root as "Panel".
std::string GameObject::Path() const { return parent_ ? parent_->Path() + "/" + name : name; }

Component* GameObject::AddComponent(std::unique_ptr<Component> component, const std::string& typeName) {
    Component* c = component.get();
    // Owner and type name are set before the engine hears of the component.
    c->owner_ = this;
    c->typeName_ = typeName;
    components_.push_back(std::move(component));
    ++componentsVersion_;
    if (scene_) engine().OnComponentAdded(c);
    return c;
}

void GameObject::DontDestroyOnLoad() {
    if (!scene_) return;
    if (parent_) {
        Log::Warning("DontDestroyOnLoad only works for root objects: '" + Path() + "'");
        return;
    }
    engine().MoveToPersistent(this);
}

}  // namespace engine
