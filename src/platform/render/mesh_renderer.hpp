#pragma once
// Draws a mesh with its materials. The mesh comes from code (track builders, procedural shapes) through
// `mesh`; the first material draws the whole mesh and any further one draws it again on top (a second
// pass, such as a decal layer). Materials are shared with every renderer that names them; material()
// and materials() give this renderer its own copies on first use, so a change touches it alone.
//
// Triangles face where cross(b - a, c - a) points, i.e. clockwise seen from the front in this left-handed
// space (+X right, +Y up, +Z forward); back faces are culled unless the material is double-sided.
#include <vector>

#include "platform/geometry/mesh.hpp"
#include "platform/render/material.hpp"
#include "platform/render/render_frame.hpp"

namespace engine {

class MeshRenderer : public RenderComponent {
public:
    // Designer fields
    std::vector<MaterialPtr> sharedMaterials;
    bool castShadows = true;
    bool receiveShadows = true;

    // Run-time state
    MeshPtr mesh;

    // The first shared material (or nothing).
    Material* sharedMaterial() const { return sharedMaterials.empty() ? nullptr : sharedMaterials[0].get(); }
    void SetSharedMaterial(MaterialPtr m);
    // This renderer's own copy of its first material, made on first use.
    Material* material();
    // This renderer's own copies of all its materials, made on first use.
    const std::vector<MaterialPtr>& materials();

    void Prepare() override { Awake(); }  // its default material at load; Awake repeats nothing
    void Awake() override;
    void Gather(RenderFrame& frame) override;
    void DeclareFields(FieldSet& f) override {
        f("sharedMaterials", sharedMaterials)("castShadows", castShadows)("receiveShadows", receiveShadows);
    }

private:
    std::vector<bool> owned_;  // per slot: the material is this renderer's own copy
    void OwnSlot(std::size_t i);
};

}  // namespace engine
