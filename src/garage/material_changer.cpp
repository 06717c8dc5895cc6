/*
 * Holds an object's material options next to a record of its renderer and materials, which the
 * switcher reads and edits. Start makes the record and, with ChangeByTag, hands the options to the
 * other objects of the tag; TaggedStats gathers the records of such a group.
 */
#include "garage/material_changer.hpp"

#include "garage/copy_class.hpp"
#include "platform/base/log.hpp"
#include "platform/core/engine.hpp"

namespace tricircuit {

// Without a renderer the list stays empty and the record offers no slot to change.
ObjectStats::ObjectStats(engine::MeshRenderer* renderer) : _ObjRenderer(renderer) {
    if (renderer) StartMaterials = renderer->materials();
}

void MaterialChanger::DeclareFields(engine::FieldSet& f) {
    f("_Materials", _Materials)("ChangeByTag", ChangeByTag)("ChangeChildObjects", ChangeChildObjects);
    f.Operation("AddOption", &MaterialChanger::AddOption).Operation("ClearOptions", &MaterialChanger::ClearOptions);
}

void MaterialChanger::Start() {
    Stats = ObjectStats(gameObject()->GetComponent<engine::MeshRenderer>());
    if (!ChangeByTag) return;
    // Untagged objects are most of the scene: options shared "by tag" among them would reach everything.
    const std::string& tag = gameObject()->tag;
    if (tag.empty() || tag == "Untagged") {
        engine::Log::Warning("MaterialChanger: '" + gameObject()->Path() +
                             "' shares its options by tag but has no tag");
        return;
    }
    // Objects that already have a changer, this one included, keep their own options and do not
    // get a second one.
    for (engine::GameObject* other : engine().FindGameObjectsWithTag(gameObject()->tag))
        if (!other->GetComponent<MaterialChanger>()) CopyClass::AddComponent(other, this);
}

std::vector<ObjectStats*> MaterialChanger::TaggedStats(const std::vector<engine::GameObject*>& objects) {
    std::vector<ObjectStats*> stats;
    // The pointers lead into the changers themselves, so they hold only as long as those
    // components live. Objects without a changer are left out, so the result can be shorter than
    // the input.
    for (engine::GameObject* o : objects)
        if (auto* changer = o ? o->GetComponent<MaterialChanger>() : nullptr) stats.push_back(&changer->Stats);
    return stats;
}

void MaterialChanger::AddOption() {
    _Materials.emplace_back();
    engine::Log::Info("Added Material Option");
}

void MaterialChanger::ClearOptions() {
    _Materials.clear();
    engine::Log::Info("Cleared Material Options");
}

}  // namespace tricircuit
