#pragma once
// Turns UI shapes in canvas units (y up) into triangles of the renderer's 2D draw list (screen pixels,
// y down). Round shapes get a one-pixel fading rim so their edges look smooth without multisampling.
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/draw_list.hpp"
#include "platform/ui/rect_transform.hpp"

namespace engine {

class UIPainter {
public:
    UIPainter(DrawList2D& list, glm::vec2 screenPixels) : list_(list), screen_(screenPixels) {}

    // Canvas units to pixels for the canvas being drawn.
    void SetCanvasScale(float pixelsPerUnit) { scale_ = pixelsPerUnit; }
    float canvasScale() const { return scale_; }
    glm::vec2 ToScreen(glm::vec2 canvasPoint) const {
        return {canvasPoint.x * scale_, screen_.y - canvasPoint.y * scale_};
    }

    void Rect(const UIRect& r, glm::vec4 color, const Texture* texture = nullptr, glm::vec2 uvMin = {0, 0},
              glm::vec2 uvMax = {1, 1});
    void RoundedRect(const UIRect& r, float radius, glm::vec4 color);
    void Ellipse(const UIRect& r, glm::vec4 color);
    // A triangle inside r, pointing at `degrees` (0 up, 90 right).
    void Triangle(const UIRect& r, float degrees, glm::vec4 color);
    // A pie of r from the origin angle over amount (0..1) of a turn; `ellipse` cuts it to the inscribed
    // ellipse. Origin angles: 0 bottom, 1 right, 2 top, 3 left.
    void Radial(const UIRect& r, float amount, int origin, bool clockwise, bool ellipse, glm::vec4 color,
                const Texture* texture);
    // A glyph or any textured quad given directly in screen pixels.
    void ScreenQuad(glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax, glm::vec4 color,
                    const Texture* texture);

    // Clipping to a canvas rectangle (scroll lists).
    void PushClip(const UIRect& r);
    void PopClip();

private:
    // A convex outline (canvas units) filled from its centre, with a fading rim.
    void FillConvex(const std::vector<glm::vec2>& outline, glm::vec2 centre, glm::vec4 color);

    DrawList2D& list_;
    glm::vec2 screen_;
    float scale_ = 1.0f;
    std::vector<glm::vec2> outline_;
    std::vector<Vertex2D> triangles_;
    std::vector<float> progress_;
};

}  // namespace engine
