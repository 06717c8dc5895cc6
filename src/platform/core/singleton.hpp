#pragma once
// Base of the scene-wide managers reached as T::Instance(). The first access finds the active T in the
// loaded scenes, or creates an object named after T that carries one; from the application's quit notice
// on it returns nothing, so components shutting down never create a manager again.
#include <cxxabi.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

#include "platform/core/component.hpp"
#include "platform/core/engine.hpp"

namespace engine {

template <class T>
class Singleton : public Component {
public:
    static T* Instance() {
        Engine* engine = Engine::Current();
        if (!engine || engine->quitting()) return nullptr;
        if (T* live = Cached(*engine)) return live;
        T* found = engine->FindObjectOfType<T>();
        if (!found) {
            GameObject* object = engine->CreateObject(TypeName(*engine));
            found = object->AddComponent<T>();
        }
        cached_ = found;
        cachedObjectId_ = found->gameObject()->id();
        return found;
    }

private:
    // The cached instance counts only while its object still exists and still carries it: an instance
    // destroyed with its scene (or with a previous engine) is searched for again. Object ids are never
    // reused, so a stale pointer is never taken for a live one.
    static T* Cached(Engine& engine) {
        if (!cached_) return nullptr;
        GameObject* object = engine.FindObject(cachedObjectId_);
        if (!object) return nullptr;
        for (T* t : object->GetComponents<T>())
            if (t == cached_) return t;
        return nullptr;
    }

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

    inline static T* cached_ = nullptr;
    inline static std::uint64_t cachedObjectId_ = 0;
};

}  // namespace engine
