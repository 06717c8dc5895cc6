/*
 * Turns a component's shape fields into a mesh and hands it to the MeshRenderer on the same
 * object. Prepare builds early and keeps the result; Awake passes that on, or builds then if
 * Prepare has not run. Build goes through one cache shared by the components, so equal fields
 * share a mesh.
 */
#include "platform/render/procedural_mesh.hpp"

#include <map>
#include <mutex>

#include "platform/base/log.hpp"
#include "platform/core/game_object.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/shapes.hpp"

namespace engine {

MeshPtr ProceduralMesh::Build() const {
    Json key = Json::object();
    FieldSet writer(key);
    const_cast<ProceduralMesh*>(this)->DeclareFields(writer);
    // Weak pointers let a mesh die with its last user; the dead entry stays until the same fields
    // are built again and overwrite it.
    static std::map<std::string, std::weak_ptr<const Mesh>> cache;
    static std::mutex mutex;
    // Held through the build too, so two threads wanting the same shape cannot both make it.
    std::lock_guard lock(mutex);
    // The key covers declared fields the shape ignores: spheres differing in bevel get separate
    // meshes.
    const std::string text = key.dump();
    if (auto it = cache.find(text); it != cache.end())
        if (MeshPtr m = it->second.lock()) return m;

    Mesh mesh;
    if (shape == "box") mesh = shapes::Box(size, uvScale);
    else if (shape == "beveledBox") mesh = shapes::BeveledBox(size, bevel, uvScale);
    else if (shape == "plane") mesh = shapes::Plane({size.x, size.z}, segments, uvScale);
    else if (shape == "sphere") mesh = shapes::Sphere(radius, segments);
    else if (shape == "cylinder") mesh = shapes::Cylinder(radius, height, segments);
    else if (shape == "cone") mesh = shapes::Cone(radius, height, segments);
    else if (shape == "capsule") mesh = shapes::Capsule(radius, height, segments);
    else if (shape == "lathe") mesh = shapes::Lathe(profile, segments, uvScale);
    else if (shape == "extrude") mesh = shapes::Extrude(profile, size.x, uvScale);
    else if (shape == "wheel") mesh = shapes::Wheel(radius, size.x, segments, color, secondaryColor);
    else if (shape == "rock") mesh = shapes::Rock(radius, roughness, static_cast<std::uint32_t>(seed));
    else {
        Log::Error("ProceduralMesh on '" + (gameObject() ? gameObject()->Path() : std::string("(no object)")) +
                   "': unknown shape '" + shape + "'");
        mesh = shapes::Box(glm::vec3(1.0f));
    }
    auto shared = std::make_shared<const Mesh>(std::move(mesh));
    cache[text] = shared;
    return shared;
}

void ProceduralMesh::Prepare() { prepared_ = Build(); }

void ProceduralMesh::Awake() {
    if (auto* renderer = gameObject()->GetComponent<MeshRenderer>()) renderer->mesh = prepared_ ? prepared_ : Build();
    else Log::Warning("ProceduralMesh on '" + gameObject()->Path() + "' has no MeshRenderer to give its mesh to");
}

}  // namespace engine
