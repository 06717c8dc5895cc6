/*
 * Puts a fixed outfit on a driver figure once, when the component starts. The full-body item
 * number picks one of two layouts: from 0 up the skirt part is shown and upper body and legs are
 * hidden, below 0 it is the other way round. The figure then hands out each item by its number,
 * and the item is switched on and given its texture.
 */
#include "character/driver_look.hpp"

#include "platform/core/game_object.hpp"
#include "platform/render/mesh_renderer.hpp"

namespace tricircuit {

namespace {
void Show(engine::GameObject* object, bool on) {
    if (object) object->SetActive(on);
}
}  // namespace

void DriverLook::DeclareFields(engine::FieldSet& f) {
    f("hair", hair)("shirt", shirt)("pants", pants)("shoes", shoes)("fullBody", fullBody)("glasses", glasses);
}

// After every figure's own restore (when the figure is created), so this look is the one that stays.
void DriverLook::Start() {
    CharacterData* figure = gameObject()->GetComponent<CharacterData>();
    if (!figure) return;
    const bool full = fullBody.item >= 0;
    Show(figure->upperBody, !full);
    Show(figure->legs, !full);
    Show(figure->lowerbodyskirt, full);
    CustomizableElements* skirt = figure->GetSkirtItem(fullBody.item);
    // With a full-body outfit, shirt and pants are requested as -1, the number that wears none,
    // whatever their own fields hold.
    CustomizableElements* top = figure->GetShirtItem(full ? -1 : shirt.item);
    CustomizableElements* bottom = figure->GetPantItem(full ? -1 : pants.item);
    Wear(skirt, fullBody.texture);
    Wear(top, shirt.texture);
    Wear(bottom, pants.texture);
    Wear(figure->GetShoeItem(shoes.item), shoes.texture);
    Wear(figure->GetGlassesItem(glasses.item), glasses.texture);
    if (figure->gamePlayCharacter) figure->gamePlayCharacter->ChangeHairMesh(hair);
}

void DriverLook::Wear(CustomizableElements* item, int texture) {
    if (!item) return;
    item->gameObject()->SetActive(true);
    // A texture number out of range leaves the item visible in the texture its material already
    // has.
    if (texture < 0 || texture >= static_cast<int>(item->availabelTextures.size())) return;
    // Only renderers that use the item's own material are changed, so other materials on the same
    // object keep their look.
    for (engine::MeshRenderer* r : item->gameObject()->GetComponentsInChildren<engine::MeshRenderer>(true))
        if (r->sharedMaterial() == item->itemMaterial.get())
            r->material()->mainTexture = item->availabelTextures[texture];
}

}  // namespace tricircuit
