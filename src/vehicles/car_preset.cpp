/*
 * Turns a preset name into one shared record: the library looks it up in a map held by the running
 * engine, and on a miss fills a new record from the JSON file of that name. The field codec sends
 * designer fields through the same lookup, so fields with equal names share one object.
 */
#include "vehicles/car_preset.hpp"

#include <fstream>

#include "platform/base/log.hpp"
#include "platform/core/engine.hpp"

namespace tricircuit {

void CarPreset::DeclareFields(engine::FieldSet& f) {
    f("isDefault", isDefault)("carstat", carstat)("defaultColor", defaultColor)("selectedColor", selectedColor)(
        "decalDetail", decalDetail)("customParts", customParts)("frontWheels", frontWheels)("rearWheels", rearWheels);
}

CarPresetPtr CarPresetLibrary::Get(const std::string& name) {
    engine::Engine* engine = engine::Engine::Current();
    // With no engine there is no map to keep it in, so each call gives a fresh, unnamed preset.
    if (!engine) return std::make_shared<CarPreset>();
    auto& presets = engine->RunObject<CarPresetLibrary>().presets_;
    if (auto it = presets.find(name); it != presets.end()) return it->second;

    auto preset = std::make_shared<CarPreset>();
    preset->name = name;
    // Stored before the file is read, so a missing or broken file is reported once and later calls
    // get the same empty preset.
    presets[name] = preset;
    const auto file = engine->options().assetDir / "presets" / (name + ".json");
    std::ifstream in(file);
    // With exceptions off, bad JSON gives a discarded value, which is not an object and so takes
    // the same error path as a missing file.
    engine::Json doc = in ? engine::Json::parse(in, nullptr, false) : engine::Json();
    if (!doc.is_object()) {
        engine::Log::Error("Car preset '" + name + "': cannot read " + file.string());
        return preset;
    }
    engine::LoadContext context;
    context.file = file.string();
    context.objectPath = name;
    context.componentType = "CarPreset";
    engine::FieldSet reader(doc, context);
    preset->DeclareFields(reader);
    for (const std::string& error : context.errors) engine::Log::Error(error);
    return preset;
}

}  // namespace tricircuit

namespace engine {

void FieldCodec<tricircuit::CarPresetPtr>::Read(const Json& j, tricircuit::CarPresetPtr& v, LoadContext&) {
    if (j.is_null()) {
        v.reset();
        return;
    }
    if (!j.is_string()) throw FieldError("expected a car preset name, found " + std::string(j.type_name()));
    v = tricircuit::CarPresetLibrary::Get(j.get<std::string>());
}

}  // namespace engine
