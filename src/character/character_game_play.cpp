/*
 * Puts a hair record's mesh on a figure's hair object. The race figure and the menu's
 * CharacterManager share ShowHair, and the menu stores a choice only when it returns true.
 */
#include "character/character_game_play.hpp"

#include "platform/core/game_object.hpp"
#include "platform/render/mesh_renderer.hpp"

namespace tricircuit {

bool ShowHair(engine::GameObject* hairObject, const CharacterHair* hair) {
    if (!hair || !hair->hairMesh) return false;
    // Without a hair object a valid entry still counts as shown, so the menu can store it.
    if (!hairObject) return true;
    if (hair->hairMesh->name == "HEAD") {
        hairObject->SetActive(false);
        return true;
    }
    hairObject->SetActive(true);
    if (auto* renderer = hairObject->GetComponent<engine::MeshRenderer>()) renderer->mesh = hair->hairMesh;
    if (auto* filter = hairObject->GetComponent<engine::MeshFilter>()) filter->mesh = hair->hairMesh;
    return true;
}

void CharacterGamePlay::ChangeHairMesh(int i) {
    // An index outside the list becomes null, which leaves the present hair alone.
    const bool valid = i >= 0 && i < static_cast<int>(availableHairs.size());
    ShowHair(hairMesh, valid ? &availableHairs[i] : nullptr);
}

}  // namespace tricircuit
