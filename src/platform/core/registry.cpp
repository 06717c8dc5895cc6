/*
 * Looks component entries up by registered name or by C++ type; the pointers lead into the
 * registry's own tables, so registering a name again changes what an earlier result shows.
 */
#include "platform/core/registry.hpp"

namespace engine {

std::unique_ptr<Component> ComponentRegistry::Create(const std::string& name) const {
    const Entry* e = Find(name);
    return e ? e->create() : nullptr;
}

const ComponentRegistry::Entry* ComponentRegistry::Find(const std::string& name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : &it->second;
}

const ComponentRegistry::Entry* ComponentRegistry::Find(const std::type_info& type) const {
    auto it = byType_.find(std::type_index(type));
    return it == byType_.end() ? nullptr : &it->second;
}

}  // namespace engine
