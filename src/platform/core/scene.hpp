#pragma once
// A loaded scene: its name, build index and root objects in file order.
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/game_object.hpp"

namespace engine {

class Engine;

class Scene {
public:
    Scene(Engine& engine, std::string name, int buildIndex)
        : name(std::move(name)), buildIndex(buildIndex), engine_(&engine) {}

    const std::string name;
    const int buildIndex;  // -1 for scenes outside the build list (the persistent scene, tests)

    Engine& engine() const { return *engine_; }
    std::size_t rootCount() const { return roots_.size(); }
    GameObject* GetRoot(std::size_t i) const { return roots_[i].get(); }
    std::vector<GameObject*> roots() const;
    GameObject* AddRoot(std::unique_ptr<GameObject> object);
    std::unique_ptr<GameObject> TakeRoot(GameObject* object);
    // Finds an object by a path of names from the roots ("Canvas/LevelText").
    GameObject* Find(const std::string& path) const;

private:
    Engine* engine_;
    // A deque: unloading takes the roots from the front one by one, which a vector makes quadratic.
    std::deque<std::unique_ptr<GameObject>> roots_;
};

}  // namespace engine
