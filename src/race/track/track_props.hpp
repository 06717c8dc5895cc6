#pragma once
// Scenery along a track (cacti, rocks, palms, chess pieces), scattered from a few designer numbers: for
// each kind a prefab of procedural parts, how many, and how far beside the road. The same seed always
// gives the same scene. Sits on a track object next to its TrackBuilder and places its props before the
// first frame. The copies are merged into one mesh per part and stretch of track, so a hundred props
// cost a handful of draws and stretches out of view are skipped whole. Runs that draw nothing (headless)
// place nothing: props have no colliders and no say in the race.
//
//   {"type": "TrackProps", "seed": 3, "kinds": [
//     {"prefab": "props/cactus", "count": 40, "minOffset": 2, "maxOffset": 40, "minScale": 0.8, "maxScale": 1.4}]}
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/component.hpp"
#include "platform/core/fields.hpp"

namespace tricircuit {

struct TrackPropKind {
    std::string prefab;  // assets/prefabs/<prefab>.json: parts with MeshRenderers, origin on the ground
    int count = 20;
    float minOffset = 2.0f;   // m beyond the outer edge of the shoulders
    float maxOffset = 30.0f;  // m
    float minScale = 0.8f;
    float maxScale = 1.3f;

    void DeclareFields(engine::FieldSet& f) {
        f("prefab", prefab)("count", count)("minOffset", minOffset)("maxOffset", maxOffset)("minScale", minScale)(
            "maxScale", maxScale);
    }
};

class TrackProps : public engine::Component {
public:
    // Designer fields
    int seed = 1;
    std::vector<TrackPropKind> kinds;
    float chunkLength = 40.0f;  // m of track whose props share one mesh per part

    void Start() override;
    void DeclareFields(engine::FieldSet& f) override { f("seed", seed)("kinds", kinds)("chunkLength", chunkLength); }

    // Run-time state
    int placedCount() const { return placed_; }

private:
    int placed_ = 0;
};

}  // namespace tricircuit
