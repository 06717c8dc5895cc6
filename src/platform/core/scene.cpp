/*
 * Owns a scene's root objects and passes them in and out as unique_ptr, while its lookups return
 * plain pointers to objects it keeps.
 */
#include "platform/core/scene.hpp"

#include <algorithm>

namespace engine {

std::vector<GameObject*> Scene::roots() const {
    std::vector<GameObject*> out;
    out.reserve(roots_.size());
    for (const auto& r : roots_) out.push_back(r.get());
    return out;
}

GameObject* Scene::AddRoot(std::unique_ptr<GameObject> object) {
    GameObject* raw = object.get();
    raw->parent_ = nullptr;
    raw->SetSceneRecursive(this);
    roots_.push_back(std::move(object));
    return raw;
}

std::unique_ptr<GameObject> Scene::TakeRoot(GameObject* object) {
    auto it = std::find_if(roots_.begin(), roots_.end(), [object](const auto& p) { return p.get() == object; });
    if (it == roots_.end()) return nullptr;
    std::unique_ptr<GameObject> out = std::move(*it);
    roots_.erase(it);
    return out;
}

GameObject* Scene::Find(const std::string& path) const {
    const auto slash = path.find('/');
    const std::string head = path.substr(0, slash);
    for (const auto& r : roots_) {
        if (r->name != head) continue;
        // Roots may share a name, so one that lacks the rest of the path does not end the search:
        // for "A/B" with two roots named A, the second is tried when the first has no B.
        GameObject* found = slash == std::string::npos ? r.get() : r->Find(path.substr(slash + 1));
        if (found) return found;
    }
    return nullptr;
}

}  // namespace engine
