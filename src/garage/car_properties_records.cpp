// The stored form of a customised car: the store that runs when the garage applies a change and the
// restore that runs when it starts editing a car. Meshes are stored as positions in the designer lists.
#include "garage/car_properties.hpp"
#include "garage/color_converter.hpp"
#include "platform/base/log.hpp"
#include "playerdata/data_persistence_manager.hpp"

namespace tricircuit {

namespace {

// Compares by identity, not by content. A null or unlisted mesh gives -1, which RestoreWheels
// takes as "keep the current mesh".
int WheelMeshIndex(const std::vector<engine::MeshPtr>& meshes, const engine::MeshPtr& mesh) {
    if (!mesh) return -1;
    for (std::size_t i = 0; i < meshes.size(); ++i)
        if (meshes[i] == mesh) return static_cast<int>(i);
    return -1;
}

// The record holds plain integers: enum values and a list position. Reordering the Tyre or
// TyreType values, or the designer's wheel list, would change the meaning of records already
// saved.
void StoreWheels(TyreSerlizableData& out, const TyresData& in, const std::vector<engine::MeshPtr>& meshes) {
    out.TyreNameIndex = static_cast<int>(in.tyreName);
    out.TyreTypeIndex = static_cast<int>(in.tyreType);
    out.TyreMeshIndex = WheelMeshIndex(meshes, in.mesh);
}

void RestoreWheels(TyresData& out, const TyreSerlizableData& in, const std::vector<engine::MeshPtr>& meshes) {
    out.tyreName = static_cast<Tyre>(in.TyreNameIndex);
    out.tyreType = static_cast<TyreType>(in.TyreTypeIndex);
    // A wheel outside the list keeps the preset's previous mesh.
    if (in.TyreMeshIndex >= 0 && in.TyreMeshIndex < static_cast<int>(meshes.size()))
        out.mesh = meshes[in.TyreMeshIndex];
}

}  // namespace

// Builds the record from the working copy, then puts it into the profile. The record member is
// filled in even when no profile is loaded; only the storing is skipped.
void CarProperties::SavetoJSON() {
    SelrializableCarData& record = selrializableCarData;
    for (const ActiveAccesoryPtr& entry : currentCarData.customParts) {
        // An accessory is stored as the sibling index of the first ornament with the same mesh, or
        // -1 when none matches. Moving ornaments among their siblings in the scene therefore
        // changes what saved records refer to.
        int childIndex = -1;
        for (engine::GameObject* ornament : allOrnaments)
            if (ornament && MeshOf(ornament) == entry->activeAccessory) {
                childIndex = ornament->GetSiblingIndex();
                break;
            }
        bool replaced = false;
        // Parts are matched by point: saving point 2 again changes its meshIndex, and stored
        // points that the working copy lacks stay in the record.
        for (CustomParts& part : record.accersoriesParts)
            if (part.pointIndex == entry->index) {
                part.meshIndex = childIndex;
                replaced = true;
                break;
            }
        if (!replaced) record.accersoriesParts.push_back(CustomParts{entry->index, childIndex});
    }
    StoreWheels(record.frontWheels, *currentCarData.frontWheels, allWheelMeshes);
    StoreWheels(record.rearWheels, *currentCarData.rearWheels, allWheelMeshes);
    record.mainMaterial.materialIndex = static_cast<int>(currentCarData.selectedColor->colorType);
    record.mainMaterial.colorString = ColorConverter::ConverToHTMLString(currentCarData.selectedColor->color);
    record.decalColorString = ColorConverter::ConverToHTMLString(currentCarData.decalData->decalColor);
    record.decalIndex = currentCarData.decalData->decalIndex;

    DataPersistenceManager* profiles = DataPersistenceManager::instance();
    GameData* data = profiles ? profiles->GetGameData() : nullptr;
    if (!data) {
        engine::Log::Warning("CarProperties: no save profile is loaded; the car is not stored");
        return;
    }
    auto& records = data->playerAttributesData.selrializableCarData;
    bool replaced = false;
    // The profile keeps one record per car ID, so an existing one is overwritten whole instead of
    // being joined by a duplicate.
    for (SelrializableCarData& existing : records)
        if (existing.ID == record.ID) {
            existing = record;
            replaced = true;
            break;
        }
    if (!replaced) records.push_back(record);
    carExistinJson = true;
    // The file is written last, once the record is in the profile data that SaveGame stores.
    profiles->SaveGame();
}

// Writes the record into the preset and then reloads the working copy from it.
// selrializableCarData has to hold the wanted car's record beforehand, and PlayerCarData supplies
// the decals.
void CarProperties::SetCarDataFromJson() {
    const SelrializableCarData& record = selrializableCarData;
    CarPreset& preset = *carDataContainer;
    // An empty list clears the preset's parts. Otherwise parts are merged by point, and preset
    // points the record doesn't name keep theirs.
    if (record.accersoriesParts.empty()) preset.customParts.clear();
    for (const CustomParts& part : record.accersoriesParts) {
        // Stays null when no ornament has the stored sibling index, as with a stored -1; the point
        // then gets an entry without an accessory.
        engine::MeshPtr mesh;
        for (engine::GameObject* ornament : allOrnaments)
            if (ornament && ornament->GetSiblingIndex() == part.meshIndex) {
                mesh = MeshOf(ornament);
                break;
            }
        bool replaced = false;
        for (const ActiveAccesoryPtr& entry : preset.customParts)
            if (entry->index == part.pointIndex) {
                entry->activeAccessory = mesh;
                replaced = true;
                break;
            }
        if (!replaced) {
            auto entry = std::make_shared<ActiveAccesory>();
            entry->index = part.pointIndex;
            entry->activeAccessory = mesh;
            preset.customParts.push_back(entry);
        }
    }
    RestoreWheels(*preset.frontWheels, record.frontWheels, allWheelMeshes);
    RestoreWheels(*preset.rearWheels, record.rearWheels, allWheelMeshes);
    preset.selectedColor->colorType = static_cast<ColorType>(record.mainMaterial.materialIndex);
    // Text that can't be read as a colour comes back as white, so a damaged record still loads.
    preset.selectedColor->color = ColorConverter::ConverToRGB(record.mainMaterial.colorString);
    preset.decalDetail->decalColor = ColorConverter::ConverToRGB(record.decalColorString);
    CarData* shown = PlayerCarData();
    // A negative index stands for the car's default decal. With three decals, index 5 keeps the
    // preset's texture but is still recorded as the index.
    if (record.decalIndex < 0) {
        if (shown) preset.decalDetail->texture = shown->defaultDecal;
    } else {
        if (shown && record.decalIndex < static_cast<int>(shown->availableDecals.size()))
            preset.decalDetail->texture = shown->availableDecals[record.decalIndex];
        preset.decalDetail->decalIndex = record.decalIndex;
    }
    // Has to come last, because LoadData takes over the preset's pointers and part list as they
    // are at that moment.
    LoadData();
}

}  // namespace tricircuit
