// The garage's previews, basket and apply.
#include "garage/car_properties.hpp"
#include "garage/color_property.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/core/engine.hpp"
#include "platform/render/particle_system.hpp"
#include "playerdata/pref_keys.hpp"
#include "playerdata/user_data.hpp"

namespace tricircuit {

namespace {

void Show(engine::GameObject* object, bool on) {
    if (object) object->SetActive(on);
}

// Gives null for a null model as well as for one without a body, so callers need to test only one
// pointer.
engine::MeshRenderer* Body(CarData* model) { return model ? model->playerCarBody : nullptr; }

// Writes one material slot, growing the list when it is too short. Writing slot 1 of an empty list
// makes it two long and leaves slot 0 null, so code that reads a slot has to test both the size
// and the pointer.
void SetSlot(engine::MeshRenderer& body, std::size_t slot, const engine::MaterialPtr& material) {
    if (body.sharedMaterials.size() <= slot) body.sharedMaterials.resize(slot + 1);
    body.sharedMaterials[slot] = material;
}

}  // namespace

void CarProperties::ClickSound() {
    if (auto* source = gameObject()->GetComponent<engine::AudioSource>()) source->Play();
}

// The paint sits in slot 0 of the body. Each model looks up its own material for the colour type,
// and a model that lacks the entry, the material or the body is skipped while the others still
// change.
void CarProperties::ChangeColor(const ColorProperty& p) {
    currentCarData.isCustomized = true;
    currentCarData.selectedColor = p.colorSetting;
    const ColorSetting& paint = *p.colorSetting;
    for (CarData* model : currentCar) {
        const CarColorProperties* entry = model->ColorProperties(paint.colorType);
        engine::MeshRenderer* body = Body(model);
        if (!entry || !entry->carMaterial || !body) continue;
        SetSlot(*body, 0, entry->carMaterial);
        // The preview keeps the button's alpha; applying the preset later writes alpha 1.
        entry->carMaterial->color = paint.color;
        // Chrome also takes the tint in its specular colour, so both properties have to change
        // together.
        if (paint.colorType == ColorType::Chrome) entry->carMaterial->SetColor("_SpecColor", paint.color);
    }
}

// The decal sits in slot 1 of the body. decalNo is a position in the displayed car's list: with
// four decals, 0 to 3 are accepted, while -1 or 4 leaves the models and the recorded decal alone.
void CarProperties::ChangeDecal(int decalNo) {
    ClickSound();
    currentCarData.isCustomized = true;
    CarData* shown = PlayerCarData();
    if (!shown || decalNo < 0 || decalNo >= static_cast<int>(shown->availableDecals.size())) return;
    // Every model takes the displayed car's decal, also those of other collections.
    const engine::TexturePtr texture = shown->availableDecals[decalNo];
    for (CarData* model : currentCar) {
        engine::MeshRenderer* body = Body(model);
        if (body && body->sharedMaterials.size() > 1 && body->sharedMaterials[1])
            body->sharedMaterials[1]->mainTexture = texture;
    }
    // Texture and index have to be set together: the preset uses the texture, while the profile
    // record stores only the index.
    currentCarData.decalData->texture = texture;
    currentCarData.decalData->decalIndex = decalNo;
}

void CarProperties::ChangeDecalColor(const ColorProperty& p) {
    ClickSound();
    currentCarData.isCustomized = true;
    const glm::vec4 color = p.colorSetting->color;
    for (CarData* model : currentCar) {
        engine::MeshRenderer* body = Body(model);
        if (body && body->sharedMaterials.size() > 1 && body->sharedMaterials[1])
            body->sharedMaterials[1]->color = glm::vec4(glm::vec3(color), 1.0f);
    }
    // The materials get alpha 1, but the working copy keeps the button's own alpha, and SavetoJSON
    // writes that one out.
    currentCarData.decalData->decalColor = color;
}

void CarProperties::ChangeWheels(const WheelType& w) {
    ClickSound();
    currentCarData.isCustomized = true;
    // Any type other than RearTyre edits the front axle. The reference makes the writes below land
    // in the working copy's own object.
    TyresData& axle = w.tyreType == TyreType::RearTyre ? *currentCarData.rearWheels : *currentCarData.frontWheels;
    axle.tyreName = w.tyreName;
    axle.tyreType = w.tyreType;
    axle.mesh = w.mesh;
    for (WheelCustomization* wheels : carWheelCustomization) wheels->ChangeTyreMesh(w);
}

// Moves the highlight to one point on every model. The old highlights go off first, so a negative
// index only clears them and keeps the current point, and a model with too few points shows none.
void CarProperties::SetCurrentOrnamentPoint(int index) {
    ClickSound();
    for (CarData* model : currentCar) {
        for (AccessoryPoint* point : model->accesseriesPoints)
            if (point && point->highlightPoint) point->highlightPoint->SetActive(false);
        if (index >= 0 && index < static_cast<int>(model->accesseriesPoints.size())) {
            AccessoryPoint* point = model->accesseriesPoints[index];
            if (!point) continue;
            point->gameObject()->SetActive(true);
            Show(point->accessoryPoint, true);
            Show(point->highlightPoint, true);
        }
    }
    if (index >= 0) currentSelectedPointIndex = index;
}

// Steps back one point and stops at 0 instead of wrapping. The toggle is looked up after
// SetCurrentOrnamentPoint because that call updates currentSelectedPointIndex.
void CarProperties::OnLeftPoint() {
    if (currentSelectedPointIndex - 1 < 0) return;
    SetCurrentOrnamentPoint(currentSelectedPointIndex - 1);
    if (currentSelectedPointIndex < static_cast<int>(accessoriesUIToggles.size()))
        if (engine::Toggle* t = accessoriesUIToggles[currentSelectedPointIndex]) t->SetIsOn(true);
}

void CarProperties::OnRightPoint() {
    // With three points the last index is 2: from 1 the step is allowed, from 2 it would give 3
    // and nothing happens. A total of 0 stops here too.
    if (currentSelectedPointIndex + 1 > totalCarAccessoryPoints - 1) return;
    SetCurrentOrnamentPoint(currentSelectedPointIndex + 1);
    if (currentSelectedPointIndex < static_cast<int>(accessoriesUIToggles.size()))
        if (engine::Toggle* t = accessoriesUIToggles[currentSelectedPointIndex]) t->SetIsOn(true);
}

// Shows the mesh at the current point of each model and records it under that point's index. A
// null mesh empties the point: its accessories are hidden and the entry is stored without a mesh.
void CarProperties::ChangeCarAssecerry(const engine::MeshPtr& mesh) {
    ClickSound();
    currentCarData.isCustomized = true;
    engine::MeshPtr chosen = mesh;
    for (CarData* model : currentCar) {
        if (currentSelectedPointIndex >= static_cast<int>(model->accesseriesPoints.size())) continue;
        AccessoryPoint* point = model->accesseriesPoints[currentSelectedPointIndex];
        if (!point) continue;
        // Applying the preset hides every point; a part picked before its point was chosen must show.
        point->gameObject()->SetActive(true);
        Show(point->accessoryPoint, true);
        // The point's accessories are all hidden before the match is shown, so an earlier pick
        // disappears. The member is refilled for each model and ends up holding the list of the
        // last one handled.
        carAccesseries = CarData::AccessoryMeshes(*point);
        for (engine::GameObject* o : carAccesseries) o->SetActive(false);
        for (engine::GameObject* o : carAccesseries)
            if (mesh && MeshOf(o) == mesh) {
                o->SetActive(true);
                chosen = MeshOf(o);
            }
    }
    // The working copy gains no second entry for a point: picking twice at point 2 overwrites the
    // first mesh. SaveData and SavetoJSON match parts by this same index.
    for (const ActiveAccesoryPtr& entry : currentCarData.customParts)
        if (entry->index == currentSelectedPointIndex) {
            entry->activeAccessory = chosen;
            return;
        }
    auto entry = std::make_shared<ActiveAccesory>();
    entry->index = currentSelectedPointIndex;
    entry->activeAccessory = chosen;
    currentCarData.customParts.push_back(entry);
}

void CarProperties::SetCustomizeItem(engine::GameObject* item) {
    ItemPurchaser* purchaser = item ? item->GetComponent<ItemPurchaser>() : nullptr;
    if (!purchaser) {
        Show(itemPurchaseButton, false);
        return;
    }
    if (purchaser->isMultipleItems) {
        // The part before '+' is kept and the current point is appended, so at point 3 both "Kind"
        // and "Kind+1" become "Kind+3". This gives each point its own basket key and its own
        // unlock key.
        const std::string kind = purchaser->mainPref.substr(0, purchaser->mainPref.find('+'));
        purchaser->mainPref = kind + "+" + std::to_string(currentSelectedPointIndex);
    }
    currentSelectedItem = purchaser;
    // mainPref is the basket key. A new pick with the same key takes the old one's place, so the
    // player pays for the last choice and not for each one tried.
    for (ItemPurchaser*& entry : allITemCosts)
        if (entry->mainPref == purchaser->mainPref) {
            entry = purchaser;
            return;
        }
    allITemCosts.push_back(purchaser);
}

// Only prices the basket; PurchaseItem does the charging and relies on the total left here, so
// this has to run after the last change to the basket. Either the buy or the apply button is
// shown, depending on whether anything is left to pay.
void CarProperties::BuyCustomizeItem() {
    totalItemCost = 0;
    for (ItemPurchaser* item : allITemCosts) totalItemCost += item->costAmount;
    const bool toPay = totalItemCost > 0;
    if (toPay && itemsCostText) itemsCostText->SetText(std::to_string(totalItemCost));
    Show(itemPurchaseButton, toPay);
    Show(applyButton, !toPay);
}

void CarProperties::PurchaseItem() {
    UserData* wallet = UserData::Instance();
    if (!wallet) return;
    // The basket is paid in gems whatever currency its items name.
    if (wallet->GetGems() < totalItemCost) {
        Show(notEnoughGemsCustom, true);
        return;
    }
    wallet->SetGems(wallet->GetGems() - totalItemCost);
    for (ItemPurchaser* item : allITemCosts) {
        if (item->isMultipleItems) engine().prefs.SetString(PrefKeys::PointIndex, item->mainPref);
        // The unlock flag's key joins three parts without separators: "Kind+3", "A" and 2 give
        // "Kind+3A2". Changing how it is built would orphan the flags already saved on players'
        // devices.
        engine().prefs.SetInt(item->mainPref + item->prefToSave + std::to_string(item->mainIndex), 1);
        Show(item->purchaseIcon, false);
        item->isUnlocked = true;
        // A bought item adds nothing to later totals, so picking it again leads to the apply
        // button.
        item->costAmount = 0;
    }
    SaveData();
    allITemCosts.clear();
    if (itemsCostText) itemsCostText->SetText("");
    Show(itemPurchaseButton, false);
    if (particleEffect) {
        particleEffect->SetActive(true);
        if (auto* particles = particleEffect->GetComponent<engine::ParticleSystem>()) particles->Play();
    }
    Show(applyButton, true);
}

// Does nothing until a preview has set isCustomized. Accessories are merged by point, so a point
// the working copy doesn't mention keeps the part the preset already has; paint, decal and wheels
// are replaced whole.
void CarProperties::SaveData() {
    if (!currentCarData.isCustomized) return;
    CarPreset& preset = *carDataContainer;
    for (const ActiveAccesoryPtr& entry : currentCarData.customParts) {
        bool merged = false;
        for (const ActiveAccesoryPtr& existing : preset.customParts)
            if (existing->index == entry->index) {
                existing->activeAccessory = entry->activeAccessory;
                merged = true;
                break;
            }
        if (!merged) preset.customParts.push_back(entry);
    }
    preset.selectedColor = currentCarData.selectedColor;
    preset.decalDetail = currentCarData.decalData;
    preset.frontWheels = currentCarData.frontWheels;
    preset.rearWheels = currentCarData.rearWheels;
    SavetoJSON();
}

void CarProperties::LoadData() {
    const CarPreset& preset = *carDataContainer;
    // Starting from a fresh value resets isCustomized, so SaveData stays idle until the next
    // preview. The assignments below copy shared pointers, not the objects they point to.
    currentCarData = CarSaveData{};
    currentCarData.customParts = preset.customParts;
    currentCarData.selectedColor = preset.selectedColor;
    currentCarData.decalData = preset.decalDetail;
    currentCarData.frontWheels = preset.frontWheels;
    currentCarData.rearWheels = preset.rearWheels;
}

}  // namespace tricircuit
