#pragma once
// A car's appearance preset: paint, decal, accessories and wheels. One preset per car for the whole run,
// shared by the menu's models and the race's models of that car: the garage writes it, the race reads it.
// Presets are designer assets (assets/presets/<name>.json) and designer fields name them.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/fields.hpp"
#include "platform/geometry/mesh.hpp"
#include "platform/render/material.hpp"
#include "platform/render/mesh_library.hpp"
#include "platform/render/texture.hpp"

namespace tricircuit {

enum class ColorType { Stock = 0, Mettalic = 1, Chrome = 2, Chameleon = 3, Matte = 4, Pearl = 5 };
enum class Tyre { Default = 0, Car = 1, Monster = 2 };
enum class TyreType { FrontTyre = 0, RearTyre = 1 };

struct ColorSetting {
    ColorType colorType = ColorType::Stock;
    glm::vec4 color{0.0f};  // RGBA 0..1

    void DeclareFields(engine::FieldSet& f) { f("colorType", colorType)("color", color); }
};
using ColorSettingPtr = std::shared_ptr<ColorSetting>;

struct DecalData {
    engine::TexturePtr texture;
    int decalIndex = -1;  // negative = the car's default decal
    glm::vec4 decalColor{1.0f};

    void DeclareFields(engine::FieldSet& f) {
        f("texture", texture)("decalIndex", decalIndex)("decalColor", decalColor);
    }
};
using DecalDataPtr = std::shared_ptr<DecalData>;

struct ActiveAccesory {
    int index = 0;  // accessory point index
    engine::MeshPtr activeAccessory;

    void DeclareFields(engine::FieldSet& f) { f("index", index)("activeAccessory", activeAccessory); }
};
using ActiveAccesoryPtr = std::shared_ptr<ActiveAccesory>;

struct TyresData {
    Tyre tyreName = Tyre::Default;
    TyreType tyreType = TyreType::FrontTyre;
    engine::MeshPtr mesh;

    void DeclareFields(engine::FieldSet& f) { f("tyreName", tyreName)("tyreType", tyreType)("mesh", mesh); }
};
using TyresDataPtr = std::shared_ptr<TyresData>;

struct CarColorProperties {
    ColorType colorType = ColorType::Stock;
    engine::MaterialPtr carMaterial;

    void DeclareFields(engine::FieldSet& f) { f("colorType", colorType)("carMaterial", carMaterial); }
};

// Name, display stats and lock state of a car; the stats feed the menu's sliders and nothing else.
struct CarStats {
    std::string carName;
    float topSpeed = 0.0f;  // 0..1 on the slider
    float handling = 0.0f;
    float acceleration = 0.0f;
    float toughness = 0.0f;
    bool isUnlocked = false;  // run-time lock state
    engine::GameObject* purchaseButton = nullptr;
    engine::GameObject* purchaseIcon = nullptr;

    void DeclareFields(engine::FieldSet& f) {
        f("carName", carName)("topSpeed", topSpeed)("handling", handling)("acceleration", acceleration)(
            "toughness", toughness)("isUnlocked", isUnlocked)("purchaseButton", purchaseButton)("purchaseIcon",
                                                                                                purchaseIcon);
    }
};

// The records are held by pointer because the garage's working copy shares the very objects of the preset
// (an edit of a stored car previews straight into the preset).
struct CarPreset {
    std::string name;
    bool isDefault = false;  // the model keeps its authored look; applying the preset does nothing
    CarStats carstat;
    ColorSetting defaultColor;
    ColorSettingPtr selectedColor = std::make_shared<ColorSetting>();
    DecalDataPtr decalDetail = std::make_shared<DecalData>();
    std::vector<ActiveAccesoryPtr> customParts;
    TyresDataPtr frontWheels = std::make_shared<TyresData>();
    TyresDataPtr rearWheels = std::make_shared<TyresData>();

    void DeclareFields(engine::FieldSet& f);
};
using CarPresetPtr = std::shared_ptr<CarPreset>;

// The run's presets by name, read from assets/presets/ on first use and kept until the engine ends.
class CarPresetLibrary {
public:
    // The preset of that name; a missing or broken file logs an error naming it and gives an empty preset.
    static CarPresetPtr Get(const std::string& name);

private:
    std::map<std::string, CarPresetPtr> presets_;
};

}  // namespace tricircuit

namespace engine {

// Shared records are written inline (an object of the record's fields).
template <class T>
struct FieldCodec<std::shared_ptr<T>, std::enable_if_t<DesignerStruct<T>>> {
    static void Read(const Json& j, std::shared_ptr<T>& v, LoadContext& c) {
        if (j.is_null()) {
            v.reset();
            return;
        }
        if (!v) v = std::make_shared<T>();
        FieldCodec<T>::Read(j, *v, c);
    }
    static Json Write(const std::shared_ptr<T>& v) { return v ? FieldCodec<T>::Write(*v) : Json(nullptr); }
};

template <>
struct FieldCodec<tricircuit::CarPresetPtr> {
    static void Read(const Json& j, tricircuit::CarPresetPtr& v, LoadContext& c);
    static Json Write(const tricircuit::CarPresetPtr& v) { return v ? Json(v->name) : Json(nullptr); }
};

}  // namespace engine
