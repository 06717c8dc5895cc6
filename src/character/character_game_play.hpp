#pragma once
// The race figure's hair switcher, and the hair records shared with the menu's controller.
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/component.hpp"
#include "platform/core/fields.hpp"
#include "platform/render/material.hpp"
#include "platform/render/mesh_library.hpp"

namespace tricircuit {

struct CharacterHair {
    engine::MeshPtr hairMesh;  // a mesh named "HEAD" means no hair
    int index = 0;
    glm::vec4 hairColor{1.0f};

    void DeclareFields(engine::FieldSet& f) { f("hairMesh", hairMesh)("index", index)("hairColor", hairColor); }
};

// Shows `hair` on `hairObject`: nothing for an entry without a mesh, no hair for the "HEAD" mesh.
// False when the entry has no mesh (nothing changed).
bool ShowHair(engine::GameObject* hairObject, const CharacterHair* hair);

class CharacterGamePlay : public engine::Component {
public:
    // Designer fields
    engine::GameObject* hairMesh = nullptr;
    engine::MaterialPtr hairMaterial;           // not used
    std::vector<CharacterHair> availableHairs;  // in the menu's order

    void ChangeHairMesh(int i);

    void DeclareFields(engine::FieldSet& f) override {
        f("hairMesh", hairMesh)("hairMaterial", hairMaterial)("availableHairs", availableHairs);
    }
};

}  // namespace tricircuit
