#pragma once
// Base of the scene-wide managers reached as T::Instance(). The first access finds the active T in the
// loaded scenes, or creates an object named after T that carries one; from the application's quit notice
// on it returns nothing, so components shutting down never create a manager again.
#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

#include "platform/core/component.hpp"
#include "platform/core/component_ref.hpp"
#include "platform/core/engine.hpp"

namespace engine {

template <class T>
class Singleton : public Component {
public:
    static T* Instance() {
        Engine* engine = Engine::Current();
        if (!engine || engine->quitting()) return nullptr;
        if (T* live = cached_.Get()) return live;
        T* found = engine->FindObjectOfType<T>();
        if (!found) {
            GameObject* object = engine->CreateObject(TypeName(*engine));
            found = object->AddComponent<T>();
        }
        cached_ = ComponentRef<T>(found);
        return found;
    }

    // The live instance without creating one: the cached one, else the first among the loaded objects,
    // those of a scene still being switched on included (its managers wake in execution order).
    static T* Existing() {
        Engine* engine = Engine::Current();
        if (!engine || engine->quitting()) return nullptr;
        if (T* live = cached_.Get()) return live;
        T* found = engine->FindObjectOfType<T>(true);
        if (found) cached_ = ComponentRef<T>(found);
        return found;
    }

private:
    // The registered type name (as scene files write it), else the class name without its namespace.
    static std::string TypeName(Engine& engine) {
        if (const auto* entry = engine.registry().Find(typeid(T))) return entry->name;
        int status = 0;
        std::unique_ptr<char, void (*)(void*)> demangled(
            abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status), std::free);
        std::string name = status == 0 && demangled ? demangled.get() : typeid(T).name();
        if (auto colon = name.rfind("::"); colon != std::string::npos) name = name.substr(colon + 2);
        return name;
    }

    // An instance destroyed with its scene (or with a previous engine) no longer counts as cached.
    inline static ComponentRef<T> cached_;
};

}  // namespace engine
