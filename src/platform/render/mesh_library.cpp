/*
 * Builds meshes from JSON shape descriptions and gives the same pointer to everyone asking for the
 * same directory and name. A mesh field read from JSON goes through MeshLibrary::Get, and
 * MeshFilter::Awake passes the result on to the MeshRenderer of its object.
 */
#include "platform/render/mesh_library.hpp"

#include <fstream>
#include <map>
#include <mutex>

#include "platform/base/log.hpp"
#include "platform/core/engine.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/procedural_mesh.hpp"

namespace engine {

MeshPtr MeshLibrary::Get(const std::filesystem::path& assetDir, const std::string& name) {
    static std::map<std::string, MeshPtr> cache;
    static std::mutex mutex;
    // Held through reading and building, so two threads cannot build the same mesh twice and end
    // up with different pointers.
    std::lock_guard lock(mutex);
    const std::string key = assetDir.string() + "|" + name;
    if (auto it = cache.find(key); it != cache.end()) return it->second;

    const std::filesystem::path file = assetDir / "meshes" / (name + ".json");
    std::ifstream in(file);
    if (!in) {
        Log::Error("Mesh '" + name + "': cannot open " + file.string());
        // Failures are not cached, so the next request tries the file again.
        return nullptr;
    }
    Json doc = Json::parse(in, nullptr, false);
    // A parse failure yields a discarded value, which is not an object either, so this check
    // covers both cases.
    if (!doc.is_object()) {
        Log::Error("Mesh '" + name + "': " + file.string() + " is not a JSON object");
        return nullptr;
    }
    LoadContext context;
    context.file = file.string();
    context.objectPath = name;
    context.componentType = "ProceduralMesh";
    ProceduralMesh shape;
    FieldSet reader(doc, context);
    shape.DeclareFields(reader);
    for (const std::string& error : context.errors) Log::Error(error);
    // Copied out of the built result so that the name can be set; FieldCodec writes that name
    // back.
    Mesh mesh = *shape.Build();
    mesh.name = name;
    auto shared = std::make_shared<const Mesh>(std::move(mesh));
    cache[key] = shared;
    return shared;
}

void FieldCodec<MeshPtr>::Read(const Json& j, MeshPtr& v, LoadContext&) {
    if (j.is_null()) {
        v.reset();
        return;
    }
    if (!j.is_string()) throw FieldError("expected a mesh name, found " + std::string(j.type_name()));
    Engine* engine = Engine::Current();
    v = MeshLibrary::Get(engine ? engine->options().assetDir : std::filesystem::path{}, j.get<std::string>());
}

void MeshFilter::Awake() {
    if (auto* renderer = gameObject()->GetComponent<MeshRenderer>()) renderer->mesh = mesh;
    else Log::Warning("MeshFilter on '" + gameObject()->Path() + "' has no MeshRenderer to give its mesh to");
}

}  // namespace engine
