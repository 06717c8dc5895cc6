// The build list and a material file on arbitrary contents (cut at the first NUL): the engine reads the
// build list when it starts and the material library reads the material when it is first asked for.
// Neither may crash; a damaged file is an error line and the engine goes on with what it could read.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_support.hpp"
#include "platform/core/engine.hpp"
#include "platform/render/material.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::filesystem::path assets = tricircuit::fuzz::ScratchDirectory("assets");
    static engine::ComponentRegistry registry;
    engine::Log::ResetCapture(false);
    const auto parts = tricircuit::fuzz::Parts(data, size, 2);
    tricircuit::fuzz::WriteFile(assets / "scenes" / "build.json", parts[0]);
    tricircuit::fuzz::WriteFile(assets / "materials" / "m.json", parts[1]);
    engine::Engine engine(registry, {assets, {}, true});
    // Scenes named by the list that do not exist fail to load with an error, never a crash.
    (void)engine.LoadScene(0);
    engine::MaterialPtr material = engine::MaterialLibrary::Get(assets, "m");
    tricircuit::fuzz::Require(material != nullptr, "a material is always given, damaged file or not");
    return 0;
}
