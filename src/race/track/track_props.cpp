/*
 * Scatters copies of prefabs beside a built track and bakes them into shared meshes. Start needs
 * the TrackBuilder on the same object to have its rings ready. For each kind, PrefabParts reduces
 * the prefab to one mesh per look, Hash01 picks candidate spots, Nearest rejects those too close
 * to the road and a downward ray finds the ground. Accepted copies are appended to one mesh per
 * part and stretch of track, and the meshes that received geometry become objects under "Props".
 */
#include "race/track/track_props.hpp"

#include <algorithm>
#include <cmath>
#include <map>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/base/hash.hpp"
#include "platform/base/log.hpp"
#include "platform/core/engine.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/renderer.hpp"
#include "platform/render/shapes.hpp"
#include "race/track/layers.hpp"
#include "race/track/track_builder.hpp"

namespace tricircuit {
namespace {

constexpr int kTriesPerProp = 6;     // spots tried before a prop is left out
constexpr float kEmbankment = 1.5f;  // m of slope beyond the shoulders (the track mesh's default)

// Placement comes from the designer's seed alone, not the game's random generator: the same scene
// always shows the same props, and drawing them or not never changes a race's random draws.
float Hash01(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    // Unsigned arithmetic wraps by definition, so the overflow is part of the mixing and gives the
    // same value on every platform.
    const std::uint32_t x = a * 0x9e3779b1u ^ (b + 0x7f4a7c15u) * 0x85ebca6bu ^ (c + 0x165667b1u) * 0xc2b2ae35u;
    // Keeps 24 bits, which a float holds exactly, so the result lies in [0, 1) and never rounds up
    // to 1: the largest is 0xffffff / 0x1000000, about 0.99999994.
    return static_cast<float>(engine::Mix32(x) & 0xffffffu) / static_cast<float>(0x1000000);
}

// All geometry of a prefab that shares one look, already in the prefab's own space, so one matrix
// places it for each copy.
struct Part {
    std::shared_ptr<engine::Mesh> mesh;  // about the prop's origin
    engine::MaterialPtr material;
    bool castShadows;
};

// The drawn parts of a prefab, read from one copy that is then discarded. Parts that look alike (the
// same material fields and shadow casting) become one, so a cactus of five green pieces is one mesh.
std::vector<Part> PrefabParts(engine::Engine& engine, const std::string& prefab, engine::GameObject* parent) {
    std::vector<Part> parts;
    engine::GameObject* copy = engine.InstantiatePrefab(prefab, parent);
    if (!copy) return parts;
    // Cancels the copy's own placement and that of its parents. A position, rotation or scale on
    // the prefab's root object is therefore dropped; only offsets below the root survive.
    const glm::mat4 toOrigin = copy->transform.WorldToLocal();
    std::map<std::string, std::size_t> byLook;
    for (engine::MeshRenderer* r : copy->GetComponentsInChildren<engine::MeshRenderer>()) {
        if (!r->mesh || r->sharedMaterials.empty()) continue;
        const glm::mat4 local = toOrigin * r->transform().LocalToWorld();
        // Only the first material counts. The trailing sign keeps pieces apart that share a
        // material but differ in shadow casting, since a merged mesh has one setting for both.
        const std::string look =
            engine::FieldCodec<engine::MaterialPtr>::Write(r->sharedMaterials[0]).dump() + (r->castShadows ? "+" : "-");
        auto [it, added] = byLook.emplace(look, parts.size());
        if (added) {
            parts.push_back({std::make_shared<engine::Mesh>(), r->sharedMaterials[0], r->castShadows});
        }
        engine::shapes::Append(*parts[it->second].mesh, *r->mesh, local);
    }
    copy->SetActive(false);
    engine.Destroy(copy);
    return parts;
}

// The ring nearest to a point, by plan distance.
const engine::TrackRing& Nearest(const std::vector<engine::TrackRing>& rings, glm::vec3 p, float& planDistance) {
    // Needs at least one ring, which Start ensures by checking built(). Height is ignored, so a
    // road passing far above or below a spot still counts as close.
    std::size_t best = 0;
    float bestD2 = 1e30f;
    for (std::size_t i = 0; i < rings.size(); ++i) {
        const glm::vec2 d(rings[i].centre.x - p.x, rings[i].centre.z - p.z);
        const float d2 = glm::dot(d, d);
        if (d2 < bestD2) {
            bestD2 = d2;
            best = i;
        }
    }
    planDistance = std::sqrt(bestD2);
    return rings[best];
}

}  // namespace

void TrackProps::Start() {
    const engine::Renderer* renderer = engine().GetSubsystem<engine::Renderer>();
    if (!renderer || !renderer->drawsFrames()) return;
    const TrackBuilder* track = gameObject()->GetComponent<TrackBuilder>();
    if (!track || !track->built()) {
        engine::Log::Warning("TrackProps on '" + gameObject()->Path() +
                             "': no built TrackBuilder on the object; no props");
        return;
    }
    const std::vector<engine::TrackRing>& rings = track->rings();
    // Ring distances run along the track in ascending order, so the last one serves as the length;
    // the binary search below relies on that order.
    const float length = rings.back().distance;
    const float reach = track->shoulderWidth + kEmbankment;
    engine::PhysicsWorld* physics = engine().GetSubsystem<engine::PhysicsWorld>();
    // Rounds up so that no stretch is longer than asked for: 1000 m at 40 m gives 25 chunks, 1010
    // m gives 26. Chunk lengths under 10 m count as 10.
    const int chunks = std::max(1, static_cast<int>(std::ceil(length / std::max(10.0f, chunkLength))));

    engine::GameObject* root = engine().CreateObject("Props", gameObject());
    const glm::mat4 toRoot = root->transform.WorldToLocal();
    for (std::size_t k = 0; k < kinds.size(); ++k) {
        const TrackPropKind& kind = kinds[k];
        const std::vector<Part> parts = PrefabParts(engine(), kind.prefab, root);
        if (parts.empty()) {
            engine::Log::Error("TrackProps on '" + gameObject()->Path() + "': kinds[" + std::to_string(k) +
                               "]: prefab '" + kind.prefab + "' has nothing to draw");
            continue;
        }
        // One mesh per part and stretch of track.
        std::vector<engine::Mesh> merged(parts.size() * static_cast<std::size_t>(chunks));
        // Gives each kind its own sequence: seed 3 yields 393 for kinds[0] and 394 for kinds[1].
        // Reordering the kinds therefore moves their props.
        const auto id = static_cast<std::uint32_t>(seed) * 131u + static_cast<std::uint32_t>(k);
        for (int i = 0; i < kind.count; ++i) {
            for (int attempt = 0; attempt < kTriesPerProp; ++attempt) {
                // Each attempt has its own number: prop 2, attempt 3 is 2 * 6 + 3 = 15. Raising a
                // kind's count thus leaves its earlier props where they were.
                const auto n = static_cast<std::uint32_t>(i * kTriesPerProp + attempt);
                const float along = Hash01(id, n, 0) * length;
                const auto ring = std::lower_bound(rings.begin(), rings.end(), along,
                                                   [](const engine::TrackRing& r, float d) { return r.distance < d; });
                const engine::TrackRing& at = ring == rings.end() ? rings.back() : *ring;
                const float side = Hash01(id, n, 1) < 0.5f ? -1.0f : 1.0f;
                // Measured from the centre line. For a 12 m road with 4 m shoulders, reach is 5.5,
                // so offsets of 2 to 30 give 6 + 5.5 + 2 = 13.5 m up to 41.5 m.
                const float offset =
                    at.width * 0.5f + reach + glm::mix(kind.minOffset, kind.maxOffset, Hash01(id, n, 2));
                // The right vector is flattened and normalized again, or a banked road would tilt
                // the offset and shorten its plan distance.
                glm::vec3 spot = at.centre + glm::normalize(glm::vec3(at.right.x, 0.0f, at.right.z)) * (side * offset);
                // Other stretches of the loop may pass close by: keep off every road and shoulder.
                float clear = 0.0f;
                const engine::TrackRing& nearest = Nearest(rings, spot, clear);
                // Asks for half of minOffset only, as slack for bends where another ring is
                // slightly nearer than the chosen one: 12.5 m in the example above, against 13.5 m
                // for the closest draw.
                if (clear < nearest.width * 0.5f + reach + kind.minOffset * 0.5f) continue;
                engine::RaycastHit ground;
                // Starts 60 m above the road's height and reaches 100 m below it. The mask admits
                // shoulders and terrain but not the road, walls or bridges. A miss uses up the
                // attempt.
                if (!physics || !physics->Raycast(spot + glm::vec3(0, 60, 0), {0, -1, 0}, ground, 160.0f,
                                                  layers::Mask(layers::kOffRoad)))
                    continue;
                spot = ground.point;
                const float yaw = Hash01(id, n, 3) * 6.2831853f;
                const float scale = glm::mix(kind.minScale, kind.maxScale, Hash01(id, n, 4));
                // Read from right to left: scale and turn about the prefab's origin, move to the
                // ground point in world space, then convert to the space of the "Props" object.
                const glm::mat4 place =
                    toRoot *
                    glm::scale(glm::rotate(glm::translate(glm::mat4(1.0f), spot), yaw, {0, 1, 0}), glm::vec3(scale));
                // With 1000 m and 25 chunks, a prop at 410 m falls in chunk 10. The cap keeps
                // rounding at the very end of the track from indexing past the last chunk.
                const int chunk = std::min(chunks - 1, static_cast<int>(along / length * chunks));
                for (std::size_t p = 0; p < parts.size(); ++p)
                    engine::shapes::Append(merged[chunk * parts.size() + p], *parts[p].mesh, place);
                ++placed_;
                break;
            }
        }
        for (std::size_t m = 0; m < merged.size(); ++m) {
            if (merged[m].indices.empty()) continue;
            // Undoes the layout chunk * parts + part: with 3 parts, mesh 7 is chunk 2, part 1.
            const Part& part = parts[m % parts.size()];
            engine::GameObject* object = engine().CreateObject(kind.prefab + " " + std::to_string(m), root);
            auto* draw = object->AddComponent<engine::MeshRenderer>();
            draw->mesh = std::make_shared<const engine::Mesh>(std::move(merged[m]));
            draw->SetSharedMaterial(part.material);
            draw->castShadows = part.castShadows;
        }
    }
}

}  // namespace tricircuit
