/*
 * Loads named materials from JSON, shares them while something holds them, and converts material
 * fields to and from JSON. A name goes through MaterialLibrary::Get and its cache of weak
 * pointers; an inline object becomes a separate Material that the library does not know. Writing
 * tells the two apart by address, through the set of named materials. One mutex guards both the
 * map and the set.
 */
#include "platform/render/material.hpp"

#include <mutex>
#include <set>

#include "platform/base/log.hpp"
#include "platform/core/engine.hpp"
#include "platform/storage/atomic_file.hpp"

namespace engine {

namespace {
struct Cache {
    std::mutex mutex;
    // Weak pointers let an unused material die; its expired entry stays until a later Get for that
    // key replaces it.
    std::map<std::string, std::weak_ptr<Material>> byKey;
    std::set<const Material*> named;
};
Cache& TheCache() {
    static Cache cache;
    return cache;
}

std::filesystem::path CurrentAssetDir() {
    Engine* engine = Engine::Current();
    return engine ? engine->options().assetDir : std::filesystem::path{};
}

MaterialPtr ReadMaterialFile(const std::filesystem::path& file, const std::string& name) {
    // Every failure below returns this default material under its name, so callers need no null
    // check.
    auto material = std::make_shared<Material>();
    material->name = name;
    std::string error;
    auto text = ReadFile(file, &error);
    if (!text) {
        Log::Error("Material '" + name + "': " + error);
        return material;
    }
    // With exceptions turned off, malformed JSON comes back as a discarded value.
    Json doc = Json::parse(*text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        Log::Error(file.string() + ": expected a JSON object of material fields");
        return material;
    }
    LoadContext context;
    context.file = file.string();
    context.objectPath = name;
    context.componentType = "Material";
    FieldSet f(doc, context);
    material->DeclareFields(f);
    for (const std::string& e : context.errors) Log::Error(e);
    // The file may set its own "name". Restoring the requested one ensures that the material is
    // written back under the name that finds it.
    material->name = name;
    return material;
}
}  // namespace

MaterialPtr MaterialLibrary::Get(const std::filesystem::path& assetDir, const std::string& name) {
    Cache& cache = TheCache();
    const std::string key = assetDir.string() + "|" + name;
    {
        std::lock_guard lock(cache.mutex);
        if (auto it = cache.byKey.find(key); it != cache.byKey.end())
            if (MaterialPtr m = it->second.lock()) return m;
    }
    // Read outside the lock: the file's texture names go through the texture library.
    MaterialPtr loaded = ReadMaterialFile(assetDir / "materials" / (name + ".json"), name);
    std::lock_guard lock(cache.mutex);
    // The deleter keeps the set of named materials exact as materials come and go.
    MaterialPtr shared(new Material(*loaded), [](Material* m) {
        {
            // This is the same non-recursive mutex that Get and IsNamed take, so the last
            // reference to a library material must not be dropped while it is held.
            std::lock_guard inner(TheCache().mutex);
            TheCache().named.erase(m);
        }
        // Deletion follows the erase: once the address is free, a new inline material could get it
        // and would pass for a named one.
        delete m;
    });
    cache.named.insert(shared.get());
    cache.byKey[key] = shared;
    return shared;
}

bool MaterialLibrary::IsNamed(const Material& material) {
    Cache& cache = TheCache();
    std::lock_guard lock(cache.mutex);
    return cache.named.count(&material) != 0;
}

void FieldCodec<MaterialPtr>::Read(const Json& j, MaterialPtr& v, LoadContext& c) {
    if (j.is_null()) {
        v.reset();
        return;
    }
    if (j.is_string()) {
        v = MaterialLibrary::Get(CurrentAssetDir(), j.get<std::string>());
        return;
    }
    if (!j.is_object()) throw FieldError("expected a material name or object, found " + std::string(j.type_name()));
    auto m = std::make_shared<Material>();
    FieldSet f(j, c);
    m->DeclareFields(f);
    // The slot changes only after the fields are read, so an exception on the way leaves the old
    // material in place.
    v = std::move(m);
}

Json FieldCodec<MaterialPtr>::Write(const MaterialPtr& v) {
    if (!v) return nullptr;
    // A copy of a named material has another address, so it is written as a full object even if
    // its name is the same.
    if (MaterialLibrary::IsNamed(*v)) return v->name;
    Json out = Json::object();
    FieldSet f(out);
    v->DeclareFields(f);
    return out;
}

void FieldCodec<std::map<std::string, float>>::Read(const Json& j, std::map<std::string, float>& v, LoadContext&) {
    if (!j.is_object()) throw FieldError("expected an object of numbers, found " + std::string(j.type_name()));
    // Keys absent from the JSON disappear instead of keeping their earlier values.
    v.clear();
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (!it.value().is_number()) throw FieldError("'" + it.key() + "' is not a number");
        try {
            v[it.key()] = detail::ReadNumber<float>(it.value());
        } catch (const FieldError& e) {
            // Rethrown with the key in front, so the message tells which number was bad.
            throw FieldError("'" + it.key() + "': " + e.what());
        }
    }
}

}  // namespace engine
