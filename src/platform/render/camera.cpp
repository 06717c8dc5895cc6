/*
 * Converts points between world, viewport and screen pixels, and picks the camera that stands for
 * the scene. The way forward runs from ViewMatrix and ProjectionMatrix through ViewportProjection
 * to WorldToScreenPoint, and ScreenToWorldPoint goes back. Both directions carry the distance in
 * front of the camera as z, so a point in front survives the round trip. Pixel sizes and the
 * aspect ratio come from ScreenSize.
 */
#include "platform/render/camera.hpp"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/engine.hpp"
#include "platform/render/renderer.hpp"

namespace engine {

glm::mat4 Camera::ViewMatrix() const {
    // The engine is left-handed; mirroring Z gives GL's right-handed view space without changing what
    // lands left or right on screen.
    return glm::scale(glm::mat4(1.0f), glm::vec3(1, 1, -1)) * transform().WorldToLocal();
}

glm::mat4 Camera::ProjectionMatrix(float aspect) const {
    return glm::perspective(glm::radians(fieldOfView), aspect, nearClipPlane, farClipPlane);
}

glm::vec3 Camera::ScreenToViewportPoint(const glm::vec3& screen) const {
    const glm::vec2 size = ScreenSize(engine());
    return {screen.x / size.x, screen.y / size.y, screen.z};
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const { return CurrentViewportProjection()(world); }

Camera::ViewportProjection Camera::CurrentViewportProjection() const {
    const glm::vec2 size = ScreenSize(engine());
    return {ViewMatrix(), ProjectionMatrix(size.x / size.y)};
}

glm::vec3 Camera::ViewportProjection::operator()(const glm::vec3& world) const {
    const glm::vec4 inView = view * glm::vec4(world, 1.0f);
    const glm::vec4 clip = projection * inView;
    // A point level with the camera has w 0; dividing by 1 instead keeps the result finite. A
    // point behind the camera still gets an x and y, so its negative z is what tells it apart.
    const glm::vec3 ndc = glm::vec3(clip) / (clip.w != 0.0f ? clip.w : 1.0f);
    return {ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, -inView.z};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    const glm::vec2 size = ScreenSize(engine());
    const glm::vec3 v = WorldToViewportPoint(world);
    return {v.x * size.x, v.y * size.y, v.z};
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
    const glm::vec2 size = ScreenSize(engine());
    const glm::mat4 projection = ProjectionMatrix(size.x / size.y);
    const glm::vec2 ndc(screen.x / size.x * 2.0f - 1.0f, screen.y / size.y * 2.0f - 1.0f);
    // Undoes the perspective division: with a 90 degree field of view projection[1][1] is 1, so
    // ndc.y 0.5 at depth 10 gives a view height of 5. The view looks down -Z, hence the minus on
    // the depth.
    const glm::vec4 view(ndc.x / projection[0][0] * screen.z, ndc.y / projection[1][1] * screen.z, -screen.z, 1.0f);
    return glm::vec3(glm::inverse(ViewMatrix()) * view);
}

Camera* Camera::main(const Engine& engine) {
    for (Camera* c : engine.FindObjectsOfType<Camera>())
        if (c->gameObject()->CompareTag("MainCamera")) return c;
    return Drawing(engine);
}

Camera* Camera::Drawing(const Engine& engine) {
    Camera* best = nullptr;
    for (Camera* c : engine.FindObjectsOfType<Camera>())
        if (!best || c->depth > best->depth) best = c;
    return best;
}

glm::ivec2 ScreenSize(const Engine& engine) {
    if (const Renderer* r = engine.GetSubsystem<Renderer>()) return r->screenSize();
    return {1280, 720};
}

}  // namespace engine
