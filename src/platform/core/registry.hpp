#pragma once
// The one table from component type names (as scene files write them) to factories and execution order.
// Each subsystem registers its components in one function called at start.
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>

#include "platform/core/component.hpp"

namespace engine {

class ComponentRegistry {
public:
    struct Entry {
        std::string name;
        int order = 0;                              // lower runs first in every lifecycle moment
        std::uint8_t moments = FrameMoments::kAll;  // the per-frame moments the type defines
        std::function<std::unique_ptr<Component>()> create;
    };

    template <class T>
    void Add(const std::string& name, int order = 0) {
        Entry e{name, order, MomentsOf<T>(), [] { return std::unique_ptr<Component>(new T()); }};
        byType_[std::type_index(typeid(T))] = e;
        byName_[name] = std::move(e);
    }

    // A new component of the named type, or nullptr for an unknown name.
    std::unique_ptr<Component> Create(const std::string& name) const;
    const Entry* Find(const std::string& name) const;
    const Entry* Find(const std::type_info& type) const;

private:
    std::unordered_map<std::string, Entry> byName_;
    std::unordered_map<std::type_index, Entry> byType_;
};

}  // namespace engine
