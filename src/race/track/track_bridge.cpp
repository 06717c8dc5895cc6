/*
 * Finds the stretches of road that lie over a river bed and appends a deck, piers and railings for
 * each to one vertex-coloured mesh. BuildBridgeMesh walks the closed ring list, measures each ring
 * against the river with OffsetFrom, and hands every run of rings to the three Append functions.
 * Deck and piers both take their lower corners from DeckFoot, so they meet at the same height.
 * Each part is appended first and then painted from the vertex count noted before it, so that
 * order must stay.
 */
#include "race/track/track_bridge.hpp"

#include <algorithm>
#include <cmath>

#include "platform/geometry/mesh_builder.hpp"
#include "platform/render/shapes.hpp"

namespace tricircuit {
namespace {

constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};
constexpr glm::vec4 kStone{0.8f, 0.77f, 0.7f, 1.0f};
constexpr glm::vec4 kDeck{0.5f, 0.38f, 0.27f, 1.0f};
constexpr glm::vec4 kRail{0.6f, 0.42f, 0.26f, 1.0f};

// Paints the vertices from `first` on (a grid or shape just appended) in one colour.
void Paint(engine::Mesh& mesh, std::size_t first, glm::vec4 colour) {
    // Keeps the colours parallel to the positions: vertices that have none yet become white before
    // the new part gets its own colour.
    mesh.colors.resize(mesh.positions.size(), glm::vec4(1.0f));
    std::fill(mesh.colors.begin() + static_cast<std::ptrdiff_t>(first), mesh.colors.end(), colour);
}

// A box from a to b with the given cross-section, its width along `across` (made square to a-b).
void AppendBeam(engine::Mesh& mesh, glm::vec3 a, glm::vec3 b, glm::vec2 section, glm::vec3 across, glm::vec4 colour) {
    const glm::vec3 along = b - a;
    const float length = glm::length(along);
    // A beam this short has no usable direction, and the division below would blow up.
    if (length < 1e-3f) return;
    const glm::vec3 z = along / length;
    // Removes the part of across that runs along the beam, leaving a direction square to it. If
    // across is parallel to the beam, nothing is left and no beam is added.
    glm::vec3 x = across - z * glm::dot(across, z);
    if (glm::length(x) < 1e-4f) return;
    x = glm::normalize(x);
    // The order of the factors gives a right-handed frame; swapping them would mirror the box and
    // turn its faces inside out.
    const glm::vec3 y = glm::cross(z, x);
    const glm::mat4 placement(glm::vec4(x, 0.0f), glm::vec4(y, 0.0f), glm::vec4(z, 0.0f),
                              glm::vec4((a + b) * 0.5f, 1.0f));
    const std::size_t first = mesh.positions.size();
    engine::shapes::Append(mesh, engine::shapes::Box({section.x, section.y, length}), placement);
    Paint(mesh, first, colour);
}

// Where a ring sits against the river: its distance from the bed's line and its side of it (signed).
struct RiverOffset {
    float distance;
    float signedDistance;
};

RiverOffset OffsetFrom(const engine::TerrainChannel& river, glm::vec3 point) {
    const glm::vec2 p(point.x, point.z);
    const glm::vec2 ab = river.to - river.from;
    // Clamping makes the distance count from the nearer end once the point is past the bed, while
    // the signed distance uses the endless line. For a bed from (0, 0) to (10, 0) and a point at
    // (13, 4), t is 1, the distance 5 and the signed distance 4. The lower bound avoids dividing
    // by zero when both ends coincide.
    const float t = glm::clamp(glm::dot(p - river.from, ab) / std::max(glm::dot(ab, ab), 1e-6f), 0.0f, 1.0f);
    // The tiny offset gives a bed of zero length the normal (0, 1) instead of a division by zero.
    const glm::vec2 normal = glm::normalize(glm::vec2(-ab.y, ab.x) + glm::vec2(0.0f, 1e-9f));
    return {glm::length(p - (river.from + ab * t)), glm::dot(p - river.from, normal)};
}

// The bottom outer corner of the barrier (or of the shoulder without barriers) on one side.
glm::vec3 DeckFoot(const engine::TrackShape& track, const engine::TrackRing& ring, float side) {
    // Without barriers the foot lies straight below the shoulder's edge. side is 1 for the right
    // and -1 for the left.
    const float wall = track.barrierHeight > 0.0f ? track.barrierThickness : 0.0f;
    return engine::ShoulderOuterEdge(track, ring, side) + engine::LevelRight(ring) * (side * wall) -
           kUp * engine::kBarrierFooting;
}

void AppendDeck(engine::Mesh& mesh, const engine::TrackShape& track, const std::vector<engine::TrackRing>& span) {
    // The underside (columns right to left face down) and, without barriers to hide the deck's edge,
    // its two sides.
    const int faces = track.barrierHeight > 0.0f ? 1 : 3;
    for (int f = 0; f < faces; ++f) {
        engine::MeshGrid grid;
        grid.rows = static_cast<int>(span.size());
        grid.cols = 2;
        for (const engine::TrackRing& ring : span) {
            const glm::vec3 right = DeckFoot(track, ring, 1.0f), left = DeckFoot(track, ring, -1.0f);
            const glm::vec3 rightTop = engine::ShoulderOuterEdge(track, ring, 1.0f);
            const glm::vec3 leftTop = engine::ShoulderOuterEdge(track, ring, -1.0f);
            // One row per face: underside, right side, left side. The order within a row decides
            // which way the face looks, so swapping a pair turns it inwards.
            const glm::vec3 columns[3][2] = {{right, left}, {rightTop, right}, {left, leftTop}};
            for (int c = 0; c < 2; ++c) {
                grid.positions.push_back(columns[f][c]);
                // The texture repeats twice across a face and once every 4 m along the road.
                grid.uvs.emplace_back(static_cast<float>(c) * 2.0f, ring.distance * 0.25f);
            }
        }
        const std::size_t first = mesh.positions.size();
        engine::AppendGrid(mesh, grid);
        Paint(mesh, first, kDeck);
    }
}

void AppendPiers(engine::Mesh& mesh, const engine::TerrainChannel& river, const BridgeShape& bridge,
                 const engine::TrackShape& track, const std::vector<engine::TrackRing>& span) {
    // Piers stand up to three quarters of the width to either side of the centre line. A width of
    // 20 with 9 m spacing gives 15 / 9, so reach is 1 and the targets are -9, 0 and 9.
    const int reach = static_cast<int>(std::floor(river.width * 0.75f / bridge.pierSpacing));
    int last = -1;
    for (int k = -reach; k <= reach; ++k) {
        const float target = static_cast<float>(k) * bridge.pierSpacing;
        int best = -1;
        // A ring must lie within half a spacing of the target; when the run has none that near,
        // this pier is left out.
        float bestMiss = bridge.pierSpacing * 0.5f;
        for (int i = 0; i < static_cast<int>(span.size()); ++i) {
            const float miss = std::abs(OffsetFrom(river, span[i].centre).signedDistance - target);
            if (miss < bestMiss) best = i, bestMiss = miss;
        }
        if (best < 0 || best == last) continue;
        last = best;
        const engine::TrackRing& ring = span[best];
        const glm::vec3 right = DeckFoot(track, ring, 1.0f), left = DeckFoot(track, ring, -1.0f);
        const glm::vec3 across = engine::LevelRight(ring);
        // The pier is 0.6 m narrower than the deck, which the cap's extra 0.6 m makes up again,
        // but never narrower than 1 m.
        const float width = std::max(1.0f, glm::length(right - left) - 0.6f);
        glm::vec3 top = (right + left) * 0.5f;
        // On a banked road the two feet differ in height, so the pier ends at the lower one, 5 cm
        // into the deck to leave no gap.
        top.y = std::min(right.y, left.y) + 0.05f;
        // Taking the lower of bed and top keeps the pier upright, at least its footing long, even
        // where the bed is higher than the deck.
        const glm::vec3 bottom(top.x, std::min(river.bottom, top.y) - bridge.pierFooting, top.z);
        AppendBeam(mesh, bottom, top, {width, bridge.pierThickness}, across, kStone);
        // A cap a little wider than the pier carries the deck.
        AppendBeam(mesh, top - kUp * 0.5f, top, {width + 0.6f, bridge.pierThickness + 0.6f}, across, kStone);
    }
}

void AppendRailings(engine::Mesh& mesh, const engine::TrackShape& track, const BridgeShape& bridge,
                    const std::vector<engine::TrackRing>& span) {
    const float wall = track.barrierHeight > 0.0f ? track.barrierThickness : 0.0f;
    for (float side : {-1.0f, 1.0f}) {
        glm::vec3 previous(0.0f);
        for (std::size_t i = 0; i < span.size(); ++i) {
            const engine::TrackRing& ring = span[i];
            const glm::vec3 across = engine::LevelRight(ring);
            // Posts stand on the middle of the barrier's top. Without barriers both the thickness
            // and the height drop out, and they stand on the shoulder's edge.
            const glm::vec3 foot = engine::ShoulderOuterEdge(track, ring, side) + across * (side * wall * 0.5f) +
                                   kUp * std::max(track.barrierHeight, 0.0f);
            const glm::vec3 top = foot + kUp * bridge.railHeight;
            AppendBeam(mesh, foot, top + kUp * 0.05f, {0.16f, 0.16f}, across, kRail);
            // Rails join a post to the one before it, so the first ring of a run gets a post
            // alone.
            if (i > 0) {
                AppendBeam(mesh, previous, top, {0.14f, 0.1f}, across, kRail);
                const glm::vec3 drop = kUp * (bridge.railHeight * 0.5f);
                AppendBeam(mesh, previous - drop, top - drop, {0.08f, 0.08f}, across, kRail);
            }
            previous = top;
        }
    }
}

}  // namespace

engine::Mesh BuildBridgeMesh(const engine::TrackShape& track, const std::vector<engine::TrackRing>& rings,
                             const engine::TerrainChannel& river, const BridgeShape& bridge) {
    engine::Mesh mesh;
    mesh.name = "bridge";
    if (rings.size() < 2) return mesh;
    // Runs of cross-sections over the bed (where its banks start to fall), each with one more on either
    // side so the deck reaches onto the banks. The last ring repeats the first.
    const int count = static_cast<int>(rings.size()) - 1;
    int i = 0;
    while (i < count) {
        if (OffsetFrom(river, rings[i].centre).distance >= river.width) {
            ++i;
            continue;
        }
        int end = i;
        while (end + 1 < count && OffsetFrom(river, rings[end + 1].centre).distance < river.width) ++end;
        // If rings 10 to 14 lie over the bed, the span is 9 to 15. At the seam it may reach the
        // repeated last ring, so a bridge split there ends exactly where the run from ring 0
        // begins.
        const std::vector<engine::TrackRing> span(rings.begin() + std::max(0, i - 1),
                                                  rings.begin() + std::min(count, end + 1) + 1);
        AppendDeck(mesh, track, span);
        AppendPiers(mesh, river, bridge, track, span);
        AppendRailings(mesh, track, bridge, span);
        i = end + 1;
    }
    return mesh;
}

}  // namespace tricircuit
