#pragma once
// A ribbon left behind a moving object (skid marks, rocket smoke): while emitting, a point is recorded
// whenever the object has moved `minVertexDistance`; each point lives `time` seconds. The ribbon is
// `startWidth` wide at the object and `endWidth` at its oldest end, and fades from startColor to endColor.
// Turning emission off and on again starts a new ribbon instead of bridging the gap.
#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/material.hpp"
#include "platform/render/render_frame.hpp"

namespace engine {

enum class TrailAlignment {
    View = 0,  // the ribbon turns to face the camera
    Flat = 1,  // the ribbon lies flat across the object's up axis (marks on the ground)
};

struct TrailPoint {
    glm::vec3 position;  // world, m
    glm::vec3 up;        // the object's up when recorded
    double time;         // s of game time when recorded
    bool startsRibbon;   // not joined to the point before
};

class TrailRenderer : public RenderComponent {
public:
    // Designer fields
    float time = 5.0f;               // s each point lives
    float startWidth = 1.0f;         // m at the newest end
    float endWidth = 1.0f;           // m at the oldest end
    float minVertexDistance = 0.2f;  // m between recorded points
    glm::vec4 startColor{1.0f};
    glm::vec4 endColor{1.0f, 1.0f, 1.0f, 0.0f};
    bool emitting = true;
    TrailAlignment alignment = TrailAlignment::View;
    float groundOffset = 0.02f;  // m lifted along up (Flat ribbons), so marks do not flicker in the road
    MaterialPtr material;        // default: plain white, alpha blended

    // Run-time state (read by the renderer)
    std::span<const TrailPoint> points() const { return std::span(points_).subspan(first_); }
    int positionCount() const { return static_cast<int>(points_.size() - first_); }
    void Clear();

    void Prepare() override { Awake(); }  // its material and point store at load; Awake repeats nothing
    void Awake() override;
    void LateUpdate() override;
    void Gather(RenderFrame& frame) override;
    void DeclareFields(FieldSet& f) override {
        f("time", time)("startWidth", startWidth)("endWidth", endWidth)("minVertexDistance", minVertexDistance)(
            "startColor", startColor)("endColor", endColor)("emitting", emitting)("alignment", alignment)(
            "groundOffset", groundOffset)("material", material);
    }

private:
    std::vector<TrailPoint> points_;  // the live points start at first_; older ones wait to be dropped
    std::size_t first_ = 0;
    bool wasEmitting_ = false;
};

}  // namespace engine
