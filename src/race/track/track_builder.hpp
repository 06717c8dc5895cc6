#pragma once
// Builds a track's ground from designer numbers when the track object is first activated, before the
// karts are placed on it. Children it makes, by name:
//   "Road"       road surface: solid mesh collider on layers::kRoad, SurfaceType Road
//   "Shoulders"  both shoulders and embankments: solid on layers::kOffRoad, SurfaceType shoulderSurface
//   "Terrain"    the ground around: solid on layers::kOffRoad, SurfaceType terrainSurface
//   "Barriers"   walls along the shoulders (none when barrierHeight is 0): solid on layers::kWall, low friction
//   "Bridge"     where the road crosses a channel: deck, piers in the bed and railings (track_bridge.hpp),
//                solid on layers::kWall
// and under each of the first three a "Surface" child: a trigger volume on layers::kSurfaceTrigger that
// a kart resting on the surface stays inside, carrying the same SurfaceType. The four solid children
// draw with a MeshRenderer: the designer's materials, or textures that suit the surface kinds.
//
//   {"type": "TrackBuilder", "points": [{"position": [x, y, z], "width": 12, "bank": 0}, ...],
//    "shoulderWidth": 4, "shoulderSurface": 1, "terrainSurface": 1, "terrainSize": 500,
//    "barrierHeight": 1.5, "samplesPerSegment": 8}
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/component.hpp"
#include "platform/core/fields.hpp"
#include "platform/geometry/mesh.hpp"
#include "platform/geometry/track_mesh.hpp"
#include "platform/render/material.hpp"
#include "vehicles/surface_type.hpp"

namespace tricircuit {

// One control point of the centre line, as designers write it.
struct TrackBuilderPoint {
    glm::vec3 position{0.0f};  // m; y is the elevation
    float width = 12.0f;       // m
    float bank = 0.0f;         // degrees; positive lowers the right-hand side of the direction of travel

    void DeclareFields(engine::FieldSet& f) { f("position", position)("width", width)("bank", bank); }
};

// A river bed across the ground, as designers write it (see engine::TerrainChannel).
struct TrackBuilderChannel {
    glm::vec2 from{0.0f}, to{0.0f};  // m, x and z
    float width = 20.0f;
    float bottom = -5.0f;

    void DeclareFields(engine::FieldSet& f) { f("from", from)("to", to)("width", width)("bottom", bottom); }
};

class TrackBuilder : public engine::Component {
public:
    // Designer fields
    std::vector<TrackBuilderPoint> points;  // a closed loop through these, in driving order
    float shoulderWidth = 4.0f;             // m on each side
    Terrains shoulderSurface = Terrains::Sand;
    Terrains terrainSurface = Terrains::Sand;
    float terrainSize = 500.0f;                 // m, side of the ground square
    float barrierHeight = 1.5f;                 // m; 0 leaves soft edges
    int samplesPerSegment = 8;                  // at least this many cross-sections between two points
    float maxSampleSpacing = 3.0f;              // m between cross-sections at most
    int terrainResolution = 64;                 // ground quads per side
    float hillHeight = 10.0f;                   // m, hills away from the track
    std::vector<TrackBuilderChannel> channels;  // river beds cut across the ground; the road bridges them
    float triggerHeight = 0.3f;        // m the surface volumes reach above the ground (under a kart sphere's radius)
    float barrierFriction = 0.1f;      // low, or karts climb the walls
    engine::MaterialPtr roadMaterial;  // none: the marked road texture
    engine::MaterialPtr shoulderMaterial;  // none: a texture for shoulderSurface
    engine::MaterialPtr terrainMaterial;   // none: a texture for terrainSurface
    engine::MaterialPtr barrierMaterial;   // none: pale stone
    engine::MaterialPtr bridgeMaterial;    // none: stone, tinted by the bridge's vertex colours

    void Awake() override;
    void DeclareFields(engine::FieldSet& f) override;

    // Run-time state, once built
    bool built() const { return !rings_.empty(); }
    const std::vector<engine::TrackRing>& rings() const { return rings_; }
    const engine::MeshPtr& roadMesh() const { return road_; }
    const engine::MeshPtr& shoulderMesh() const { return shoulders_; }
    const engine::MeshPtr& terrainMesh() const { return terrain_; }
    const engine::MeshPtr& barrierMesh() const { return barriers_; }
    const engine::MeshPtr& bridgeMesh() const { return bridges_; }
    std::size_t triangleCount() const;

private:
    engine::TrackShape Shape() const;
    // A ground surface with its trigger volume, or (without a surface kind) a wall.
    engine::GameObject* AddSurface(const std::string& name, engine::MeshPtr mesh, int layer,
                                   std::optional<Terrains> surface, engine::MaterialPtr material);

    std::vector<engine::TrackRing> rings_;
    engine::MeshPtr road_;
    engine::MeshPtr shoulders_;
    engine::MeshPtr terrain_;
    engine::MeshPtr barriers_;
    engine::MeshPtr bridges_;
};

}  // namespace tricircuit
