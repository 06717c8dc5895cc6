// The preferences store's file on arbitrary contents: opening it must never crash, a readable file
// gives exactly what it holds and writes back equal, a damaged value costs only its key, and a file that
// is not an object of keys leaves an empty store.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

#include "fuzz_support.hpp"
#include "platform/storage/prefs.hpp"

using tricircuit::fuzz::Require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::filesystem::path dir = tricircuit::fuzz::ScratchDirectory("prefs");
    engine::Log::ResetCapture(false);
    const std::string text(reinterpret_cast<const char*>(data), size);

    std::map<std::string, engine::Prefs::Value> parsed;
    std::string error;
    const bool readable = engine::Prefs::Parse(text, parsed, error);
    if (readable) {
        std::map<std::string, engine::Prefs::Value> again;
        Require(engine::Prefs::Parse(engine::Prefs::Serialise(parsed), again, error) && again == parsed,
                "preferences read from a file write and read back equal");
    } else {
        Require(!error.empty(), "a damaged preferences file is described");
    }

    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) std::filesystem::remove(entry.path(), ec);
    const std::filesystem::path file = dir / "prefs.json";
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
    engine::Prefs prefs;
    prefs.Open(file);
    Require(prefs.values() == (readable ? parsed : decltype(parsed){}), "the store holds what the file holds");
    prefs.SetInt("Coins", 500);
    Require(prefs.Flush(), "the store writes its file");
    return 0;
}
