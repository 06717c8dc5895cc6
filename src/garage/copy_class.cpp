/*
 * Copies a component by running DeclareFields twice: on the source with a FieldSet that writes
 * into a JSON object, then on the target with one that reads from it. AddComponent creates an
 * empty component through the registry and hands it to the same copy.
 */
#include "garage/copy_class.hpp"

#include <typeinfo>

#include "platform/base/log.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/fields.hpp"
#include "platform/core/registry.hpp"

namespace tricircuit {

engine::Component* CopyClass::GetCopyOf(engine::Component* target, const engine::Component* source) {
    // The exact run-time types must match, as both sides have to declare the same fields.
    if (!target || !source || typeid(*target) != typeid(*source)) return nullptr;
    engine::Json fields = engine::Json::object();
    engine::FieldSet writer(fields, const_cast<engine::Component*>(source));
    const_cast<engine::Component*>(source)->DeclareFields(writer);

    engine::Engine* engine = engine::Engine::Current();
    engine::LoadContext context;
    context.file = "copy of '" + source->gameObject()->Path() + "'";
    context.objectPath = target->gameObject()->Path();
    context.componentType = source->typeName();
    context.resolveId = [engine](std::uint64_t id) { return engine ? engine->FindObject(id) : nullptr; };
    engine::FieldSet reader(fields, context, target);
    target->DeclareFields(reader);
    // Fixups wait until the fields are read. The list is moved out before it runs, so a fixup that
    // queues another does not disturb the loop; the next round picks it up.
    while (!context.fixups.empty()) {
        auto fixups = std::move(context.fixups);
        context.fixups.clear();
        for (auto& fixup : fixups) fixup();
    }
    for (const std::string& error : context.errors) engine::Log::Warning(error + " (the field is not copied)");
    return target;
}

engine::Component* CopyClass::AddComponent(engine::GameObject* object, const engine::Component* source) {
    if (!object || !source) return nullptr;
    engine::Engine* engine = engine::Engine::Current();
    // With no current engine the entry is null too, and the call ends in the same warning.
    const engine::ComponentRegistry::Entry* entry = engine ? engine->registry().Find(source->typeName()) : nullptr;
    if (!entry) {
        engine::Log::Warning("CopyClass: the type of '" + source->gameObject()->Path() +
                             "' is not registered; nothing is added to '" + object->Path() + "'");
        return nullptr;
    }
    engine::Component* added = object->AddComponent(entry->create(), entry->name);
    return GetCopyOf(added, source);
}

}  // namespace tricircuit
