#pragma once
// Material options of an object for the material switcher (MaterialManager): each option is a material
// and the renderer slot it goes into. With ChangeByTag every object of the same tag carries the same
// options; with ChangeChildObjects the renderers below the object change with it.
#include <vector>

#include "platform/core/component.hpp"
#include "platform/render/mesh_renderer.hpp"

namespace tricircuit {

struct ComplexMaterial {
    engine::MaterialPtr _Material;
    int MaterialIndex = 0;  // the renderer's material slot it goes into

    void DeclareFields(engine::FieldSet& f) { f("_Material", _Material)("MaterialIndex", MaterialIndex); }
};

// A renderer and the materials it had when the stats were made (its own copies of them).
struct ObjectStats {
    ObjectStats() = default;
    explicit ObjectStats(engine::MeshRenderer* renderer);

    std::vector<engine::MaterialPtr> StartMaterials;
    engine::MeshRenderer* _ObjRenderer = nullptr;
};

class MaterialChanger : public engine::Component {
public:
    // Designer fields
    std::vector<ComplexMaterial> _Materials;
    bool ChangeByTag = false;
    bool ChangeChildObjects = false;

    // Run-time state
    ObjectStats Stats;

    // The stats of every given object that has a changer, in the given order.
    static std::vector<ObjectStats*> TaggedStats(const std::vector<engine::GameObject*>& objects);

    // Designer commands
    void AddOption();
    void ClearOptions();

    void Start() override;
    void DeclareFields(engine::FieldSet& f) override;
};

}  // namespace tricircuit
