/*
 * Adds the "car" and "driver" entries to the run report from the live state of the scene:
 * materials, textures, meshes and active flags. Both look at the player's kart first and fall back
 * to what else the scene holds, and either entry is left out when nothing is found. Small helpers
 * each build one part of the car's entry, and AddCar puts the parts together.
 */
#include "garage_report.hpp"

#include "character/character_data.hpp"
#include "garage/car_selection_manager.hpp"
#include "garage/color_converter.hpp"
#include "vehicles/car_data.hpp"

namespace tricircuit {
namespace {

using Json = nlohmann::ordered_json;

// Indexed by the numeric value of colorType, so the order here must follow that enum. The 6 in
// Paint must match the number of names; kTyres and its 3 in Wheels are tied in the same way.
const char* const kFinishes[] = {"Stock", "Mettalic", "Chrome", "Chameleon", "Matte", "Pearl"};
const char* const kTyres[] = {"Default", "Car", "Monster"};

std::string MeshName(const engine::MeshPtr& mesh) { return mesh ? mesh->name : ""; }

// The car on show: below the player's kart in a race, else the showroom's current model.
CarData* ShownCar(engine::Engine& engine) {
    // The loop returns the first CarData under the kart; a kart without one falls through to the
    // showroom.
    if (engine::GameObject* kart = engine.FindWithTag("Player"))
        for (CarData* car : kart->GetComponentsInChildren<CarData>()) return car;
    if (CarSelectionManager* showroom = engine.FindObjectOfType<CarSelectionManager>())
        if (showroom->currentPanel) return showroom->currentPanel->gameObject()->GetComponent<CarData>();
    return nullptr;
}

// Stays a JSON null when the car has no body or the body has no material.
Json Paint(const CarData& car) {
    Json paint;
    const engine::Material* body = car.playerCarBody ? car.playerCarBody->sharedMaterial() : nullptr;
    if (!body) return paint;
    paint["material"] = body->name;
    // The finish is found by identity, as the entry holding the very material the body wears. If
    // none does, "finish" is left out; if several do, the last one counts.
    for (const CarColorProperties& p : car.carColorProperties)
        if (p.carMaterial.get() == body) paint["finish"] = kFinishes[static_cast<int>(p.colorType) % 6];
    paint["color"] = ColorConverter::ConverToHTMLString(body->color);
    paint["specColor"] = ColorConverter::ConverToHTMLString(body->specColor);
    return paint;
}

Json Decal(const CarData& car) {
    Json decal;
    if (!car.decalMaterial) return decal;
    const engine::TexturePtr& texture = car.decalMaterial->mainTexture;
    // -1 stays in the report when the texture on the car is not among the available decals.
    int index = -1;
    for (std::size_t i = 0; i < car.availableDecals.size(); ++i)
        if (car.availableDecals[i] == texture) index = static_cast<int>(i);
    decal["texture"] = texture ? texture->name : "";
    decal["index"] = index;
    decal["color"] = ColorConverter::ConverToHTMLString(car.decalMaterial->color);
    return decal;
}

Json Wheels(const CarData& car) {
    Json wheels = Json::object();
    // Wheels are keyed by axle, so of two wheels on the same axle the later one replaces the
    // earlier.
    for (WheelType* wheel : car.gameObject()->GetComponentsInChildren<WheelType>()) {
        const char* axle = wheel->tyreType == TyreType::FrontTyre ? "front" : "rear";
        wheels[axle] = {{"tyre", kTyres[static_cast<int>(wheel->tyreName) % 3]}, {"mesh", MeshName(wheel->mesh)}};
    }
    return wheels;
}

Json Accessories(const CarData& car) {
    Json list = Json::array();
    // "point" is the place in the full list, so skipped points leave gaps: with only points 0 and
    // 2 active, the report shows 0 and 2.
    for (std::size_t i = 0; i < car.accesseriesPoints.size(); ++i) {
        const AccessoryPoint* point = car.accesseriesPoints[i];
        if (!point || !point->gameObject()->activeInHierarchy()) continue;
        for (engine::GameObject* mesh : CarData::AccessoryMeshes(*point))
            if (mesh->activeInHierarchy()) list.push_back({{"point", i}, {"accessory", MeshName(MeshOf(mesh))}});
    }
    return list;
}

void AddCar(engine::Engine& engine, Json& report) {
    CarData* car = ShownCar(engine);
    if (!car) return;
    Json entry;
    entry["name"] = car->carStat.carName;
    if (auto* controller = car->gameObject()->GetComponent<CarSelectionController>())
        entry["type"] = static_cast<int>(controller->carType);
    entry["preset"] = car->carDataContainer ? car->carDataContainer->name : "";
    entry["paint"] = Paint(*car);
    entry["decal"] = Decal(*car);
    entry["wheels"] = Wheels(*car);
    entry["accessories"] = Accessories(*car);
    report["car"] = std::move(entry);
}

void AddDriver(engine::Engine& engine, Json& report) {
    CharacterData* figure = nullptr;
    if (engine::GameObject* kart = engine.FindWithTag("Player")) figure = kart->GetComponentInChildren<CharacterData>();
    // Outside a race, or when the kart carries no figure, the scene's own figure is taken.
    if (!figure) figure = engine.FindObjectOfType<CharacterData>();
    if (!figure) return;
    // The order must follow the accessoryType enum, and the 7 below must equal the number of
    // names.
    static const char* const categories[] = {"shirt", "pants", "shoes", "fullBody", "gloves", "glasses", "none"};
    Json worn = Json::array();
    for (CustomizableElements* item : figure->customizableElements) {
        // Only items switched on count as worn.
        if (!item->gameObject()->activeInHierarchy()) continue;
        const engine::TexturePtr texture = item->itemMaterial ? item->itemMaterial->mainTexture : nullptr;
        worn.push_back({{"category", categories[static_cast<int>(item->accessoryType) % 7]},
                        {"item", item->gameObject()->name},
                        {"index", item->index},
                        {"texture", texture ? texture->name : ""}});
    }
    Json entry;
    entry["items"] = std::move(worn);
    const engine::GameObject* hair =
        figure->gamePlayCharacter ? figure->gamePlayCharacter->hairMesh : figure->gameObject()->Find("Hair");
    // Missing and hidden hair both read as "none", while visible hair without a mesh gives an
    // empty name.
    entry["hair"] = hair && hair->activeInHierarchy() ? MeshName(MeshOf(hair)) : "none";
    report["driver"] = std::move(entry);
}

}  // namespace

void AddCarAndDriverReport(engine::Engine& engine, nlohmann::ordered_json& report) {
    AddCar(engine, report);
    AddDriver(engine, report);
}

}  // namespace tricircuit
