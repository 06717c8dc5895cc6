#pragma once
// A camera: the renderer draws each frame from the enabled camera with the highest depth. Its view looks
// along the object's +Z with +X to the right of the image and +Y up.
#include <glm/glm.hpp>

#include "platform/render/render_frame.hpp"

namespace engine {

class Engine;

class Camera : public RenderComponent {
public:
    // Designer fields
    float fieldOfView = 60.0f;                            // degrees, vertical
    float nearClipPlane = 0.3f;                           // m
    float farClipPlane = 1000.0f;                         // m
    float depth = 0.0f;                                   // the enabled camera with the highest depth draws the frame
    glm::vec4 backgroundColor{0.45f, 0.65f, 0.9f, 1.0f};  // behind everything when the scene has no sky

    // World to view, in the GL convention the shaders use (looking down -Z).
    glm::mat4 ViewMatrix() const;
    glm::mat4 ProjectionMatrix(float aspect) const;

    // Screen points are pixels from the bottom-left corner; viewport points run 0..1 over the screen.
    glm::vec3 ScreenToViewportPoint(const glm::vec3& screen) const;
    glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
    // The camera's view and projection as they stand, for projecting many points in one frame: each
    // point lands where WorldToViewportPoint puts it.
    struct ViewportProjection {
        glm::mat4 view{1.0f}, projection{1.0f};
        glm::vec3 operator()(const glm::vec3& world) const;
    };
    ViewportProjection CurrentViewportProjection() const;
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    // The world point under a screen point (pixels) at a depth of screen.z metres in front of the camera.
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;

    // The camera tagged "MainCamera" (the first found), else the one that draws the frame; null when the
    // scenes have no enabled camera.
    static Camera* main(const Engine& engine);
    // The enabled camera with the highest depth (ties: the first found).
    static Camera* Drawing(const Engine& engine);

    void Gather(RenderFrame& frame) override { frame.cameras.push_back(this); }
    void DeclareFields(FieldSet& f) override {
        f("fieldOfView", fieldOfView)("nearClipPlane", nearClipPlane)("farClipPlane", farClipPlane)("depth", depth)(
            "backgroundColor", backgroundColor);
    }
};

// The size of the frame in pixels: the renderer's, or 1280 x 720 when the run has none.
glm::ivec2 ScreenSize(const Engine& engine);

}  // namespace engine
