// Scene and prefab files through the loader and its field reader: the input is a scene text and a prefab
// text (cut at the first NUL), the prefab stored as "p" and "q" so the scene can place it, nest it and
// make it place itself. Every game component is registered, so every field type of the game is read.
// The load must never crash, hang or grow without bound, and what it builds must copy (serialise) back.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_support.hpp"
#include "game/register.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/scene.hpp"
#include "platform/core/scene_loader.hpp"

namespace {

struct Setup {
    std::filesystem::path assets = tricircuit::fuzz::ScratchDirectory("scene");
    engine::ComponentRegistry registry;
    Setup() {
        tricircuit::RegisterAllComponents(registry);
        tricircuit::fuzz::WriteFile(assets / "scenes" / "build.json", R"({"scenes": ["fuzz"]})");
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Setup setup;
    engine::Log::ResetCapture(false);
    const auto parts = tricircuit::fuzz::Parts(data, size, 2);
    tricircuit::fuzz::WriteFile(setup.assets / "prefabs" / "p.json", parts[1]);
    tricircuit::fuzz::WriteFile(setup.assets / "prefabs" / "q.json", parts[1]);

    // A fresh engine each time, so no prefab is cached from an earlier input.
    engine::Engine engine(setup.registry, {setup.assets, {}, true});
    if (!engine::SceneLoader::FitsSizeLimit(parts[0], "fuzz.json")) return 0;
    const engine::Json doc = engine::Json::parse(parts[0], nullptr, false);
    if (doc.is_discarded()) return 0;
    engine::Scene scene(engine, "fuzz", -1);
    engine::SceneLoader loader(engine, "fuzz.json");
    loader.BuildScene(doc, scene);
    for (std::size_t i = 0; i < scene.rootCount(); ++i) {
        const engine::Json copy = engine::SceneLoader::Serialise(*scene.GetRoot(i));
        tricircuit::fuzz::Require(copy.is_object(), "a built object serialises");
    }
    return 0;
}
