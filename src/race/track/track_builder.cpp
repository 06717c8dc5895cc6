/*
 * Turns the designer's points into a drivable track when the component awakes. Awake checks the
 * settings, samples the points into cross-sections once, and builds road, shoulders, terrain,
 * barriers and bridges from those same rings so that their edges fit together. AddSurface then
 * makes a child object for each mesh, either as ground that reports its surface type or as a
 * slippery wall. The meshes are immutable and shared between collider and renderer. Invalid
 * settings log one problem and leave the component without a track.
 */
#include "race/track/track_builder.hpp"

#include <cmath>

#include "platform/base/log.hpp"
#include "platform/core/engine.hpp"
#include "platform/geometry/mesh_builder.hpp"
#include "platform/geometry/terrain_mesh.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/physic_material.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/renderer.hpp"
#include "platform/render/shapes.hpp"
#include "platform/render/texture.hpp"
#include "race/track/layers.hpp"
#include "race/track/track_bridge.hpp"

namespace tricircuit {
namespace {

constexpr float kVolumeBelow = 0.5f;  // m the surface volumes reach under the ground

// The mesh becomes const here, so all changes to it must be finished before this call.
engine::MeshPtr Share(engine::Mesh mesh) { return std::make_shared<const engine::Mesh>(std::move(mesh)); }

// The look of a surface when the designer gave none. Mesh UVs count texture repeats already. Surfaces
// of one kind share their texture; runs that draw nothing (headless) go without, as painting the
// textures costs more than building the whole track.
engine::MaterialPtr DefaultMaterial(const engine::Engine& engine, const std::string& name, const std::string& texture,
                                    glm::vec4 color = glm::vec4(1.0f)) {
    // Each call makes its own material, so a tint set on one surface does not reach another that
    // uses the same texture.
    auto m = std::make_shared<engine::Material>();
    m->name = name;
    const auto* renderer = engine.GetSubsystem<engine::Renderer>();
    if (renderer && renderer->drawsFrames())
        m->mainTexture = engine::TextureLibrary::Get(engine.options().assetDir, texture);
    m->color = color;
    m->specColor = glm::vec4(0.05f, 0.05f, 0.05f, 1.0f);
    return m;
}

const char* GroundTexture(Terrains kind) {
    switch (kind) {
        case Terrains::Mud: return "mud";
        case Terrains::Sand: return "sand";
        case Terrains::Road: return "asphalt";
    }
    // Reached only by a value outside the three listed kinds.
    return "sand";
}

}  // namespace

void TrackBuilder::DeclareFields(engine::FieldSet& f) {
    f("points", points)("shoulderWidth", shoulderWidth)("shoulderSurface", shoulderSurface)(
        "terrainSurface", terrainSurface)("terrainSize", terrainSize)("barrierHeight", barrierHeight)(
        "samplesPerSegment", samplesPerSegment)("maxSampleSpacing", maxSampleSpacing)(
        "terrainResolution", terrainResolution)("hillHeight", hillHeight)("triggerHeight", triggerHeight)(
        "barrierFriction", barrierFriction)("roadMaterial", roadMaterial)("shoulderMaterial", shoulderMaterial)(
        "terrainMaterial", terrainMaterial)("barrierMaterial", barrierMaterial)("bridgeMaterial", bridgeMaterial)(
        "channels", channels);
}

engine::TrackShape TrackBuilder::Shape() const {
    engine::TrackShape shape;
    // Only the settings copied here come from the designer; other members of the shape, such as
    // the barrier thickness the bridge reads, keep their defaults.
    for (const TrackBuilderPoint& p : points) shape.points.push_back({p.position, p.width, p.bank});
    shape.shoulderWidth = shoulderWidth;
    shape.barrierHeight = barrierHeight;
    shape.samplesPerSegment = samplesPerSegment;
    shape.maxSampleSpacing = maxSampleSpacing;
    return shape;
}

void TrackBuilder::Awake() {
    // A repeated call must not add a second set of child objects.
    if (built()) return;
    const engine::TrackShape shape = Shape();
    // The first problem found is the one reported, as each later check runs only while the text is
    // empty.
    std::string problem = shape.Problem().value_or("");
    // The finite test is needed for NaN, which would pass the comparison with 0 because every
    // ordered comparison with NaN is false.
    if (problem.empty() && (!std::isfinite(terrainSize) || terrainSize <= 0.0f))
        problem = "terrainSize: must be above 0";
    if (problem.empty() && (terrainResolution < 1 || terrainResolution > 512))
        problem = "terrainResolution: must be 1..512, found " + std::to_string(terrainResolution);
    if (problem.empty() && !(triggerHeight > 0.0f && std::isfinite(triggerHeight)))
        problem = "triggerHeight: must be above 0";
    if (!problem.empty()) {
        engine::Log::Error("TrackBuilder on '" + gameObject()->Path() + "': " + problem + "; no track built");
        return;
    }

    // Sampled once and passed to every builder below; sampling separately with other settings
    // would let the meshes' edges drift apart.
    rings_ = engine::SampleTrack(shape);
    road_ = Share(engine::BuildRoadMesh(shape, rings_));
    shoulders_ = Share(engine::BuildShoulderMesh(shape, rings_));
    engine::TerrainShape ground;
    ground.size = terrainSize;
    ground.resolution = terrainResolution;
    ground.hillHeight = hillHeight;
    // The channels must be in place before the terrain is built, and the bridges below use the
    // same list, so the bed and its bridge agree on position and depth.
    for (const TrackBuilderChannel& c : channels) ground.channels.push_back({c.from, c.to, c.width, c.bottom});
    terrain_ = Share(engine::BuildTerrainMesh(ground, shape, rings_));
    barriers_ = Share(engine::BuildBarrierMesh(shape, rings_));
    // The bridges of all channels go into one mesh, so they need one object and one material
    // however many rivers there are. It stays empty when the road crosses none.
    engine::Mesh bridges;
    bridges.name = "bridges";
    for (const engine::TerrainChannel& river : ground.channels)
        engine::shapes::Append(bridges, BuildBridgeMesh(shape, rings_, river));
    bridges_ = Share(std::move(bridges));

    AddSurface("Road", road_, layers::kRoad, Terrains::Road,
               roadMaterial ? roadMaterial : DefaultMaterial(engine(), "track road", "road"));
    AddSurface("Shoulders", shoulders_, layers::kOffRoad, shoulderSurface,
               shoulderMaterial ? shoulderMaterial
                                : DefaultMaterial(engine(), "track shoulders", GroundTexture(shoulderSurface)));
    AddSurface(
        "Terrain", terrain_, layers::kOffRoad, terrainSurface,
        terrainMaterial ? terrainMaterial : DefaultMaterial(engine(), "track terrain", GroundTexture(terrainSurface)));
    // A track without barriers gets no object at all, rather than a collider with no triangles.
    if (!barriers_->indices.empty())
        AddSurface("Barriers", barriers_, layers::kWall, std::nullopt,
                   barrierMaterial ? barrierMaterial
                                   : DefaultMaterial(engine(), "track barriers", "rock", {0.9f, 0.88f, 0.85f, 1.0f}));
    // Piers and railings are solid too: a kart thrown off a crest meets them as walls.
    if (!bridges_->indices.empty())
        AddSurface("Bridge", bridges_, layers::kWall, std::nullopt,
                   bridgeMaterial ? bridgeMaterial : DefaultMaterial(engine(), "track bridge", "rock"));
    // The last ring repeats the first, so it is not counted, and its distance is the length of a
    // full lap.
    engine::Log::Info("TrackBuilder on '" + gameObject()->Path() + "': " + std::to_string(rings_.size() - 1) +
                      " cross-sections, " + std::to_string(triangleCount()) + " triangles, " +
                      std::to_string(static_cast<int>(rings_.back().distance)) + " m");
}

// Whether a surface is given decides the whole set-up: with one the object is ground, with a type
// and a trigger volume; without one it is a wall with low-grip material and casts shadows.
engine::GameObject* TrackBuilder::AddSurface(const std::string& name, engine::MeshPtr mesh, int layer,
                                             std::optional<Terrains> surface, engine::MaterialPtr material) {
    engine::GameObject* object = engine().CreateObject(name, gameObject());
    // Built switched off, so the colliders register with their meshes and materials in place.
    object->SetActive(false);
    object->layer = layer;
    auto* collider = object->AddComponent<engine::MeshCollider>();
    collider->SetMesh(mesh);
    auto* renderer = object->AddComponent<engine::MeshRenderer>();
    renderer->mesh = mesh;
    renderer->SetSharedMaterial(std::move(material));
    // The ground only receives shadows: its own would fall on itself, and the sun's map stays small.
    renderer->castShadows = !surface;
    if (surface) {
        object->AddComponent<SurfaceType>()->surfaceType = *surface;
        // A separate child, because the volume needs another layer than the solid ground. Its
        // parent is still switched off, so the trigger too becomes active only once its mesh and
        // type are set.
        engine::GameObject* volume = engine().CreateObject("Surface", object);
        volume->layer = layers::kSurfaceTrigger;
        auto* trigger = volume->AddComponent<engine::MeshCollider>();
        trigger->isTrigger = true;
        // The slab follows the ground's own shape, so it fits hills and banked road. With a
        // trigger height of 3 m it is 3.5 m thick.
        trigger->SetMesh(Share(engine::BuildSlab(*mesh, triggerHeight, kVolumeBelow)));
        volume->AddComponent<SurfaceType>()->surfaceType = *surface;
    } else {
        // A wall: slippery, or a kart pressed against it climbs it.
        auto* material = object->AddComponent<engine::PhysicMaterial>();
        material->dynamicFriction = barrierFriction;
        material->staticFriction = barrierFriction;
        // The smaller friction of the two touching bodies counts, so a grippy kart cannot raise
        // it: 0.1 on the barrier against 0.8 on the kart gives 0.1.
        material->frictionCombine = engine::PhysicMaterialCombine::Minimum;
        collider->material = material;
    }
    // Has to come last, after the mesh, type and friction are set.
    object->SetActive(true);
    return object;
}

std::size_t TrackBuilder::triangleCount() const {
    std::size_t n = 0;
    // Meshes not built yet are null and skipped, so the count is 0 when no track was built.
    for (const auto* m : {&road_, &shoulders_, &terrain_, &barriers_, &bridges_})
        if (*m) n += (*m)->triangleCount();
    return n;
}

}  // namespace tricircuit
