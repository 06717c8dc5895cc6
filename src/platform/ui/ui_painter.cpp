/*
 * Builds rectangles, rounded shapes, triangles and pies out of the draw list's rectangles and
 * triangles. Outlined shapes are traced in canvas units and go to one fan filler, which converts
 * them to pixels and adds the fading rim; pies build their own fan, with texture coordinates and
 * no rim. The outline, triangle and progress buffers are members refilled by each shape that needs
 * them, so their storage is reused and one shape must be finished before the next starts.
 */
#include "platform/ui/ui_painter.hpp"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
constexpr float kPi = 3.14159265358979f;

// The base count for curves: a radius of 50 pixels gives 30, which becomes 60 points around an
// ellipse or 7 steps per rounded corner. The limits keep tiny shapes round and huge ones
// affordable.
int Segments(float radiusPixels) { return std::clamp(static_cast<int>(radiusPixels * 0.6f), 8, 64); }
}  // namespace

void UIPainter::Rect(const UIRect& r, glm::vec4 color, const Texture* texture, glm::vec2 uvMin, glm::vec2 uvMax) {
    // The y axis flips on the way to pixels, so min x with max y becomes the smallest screen
    // point.
    const glm::vec2 a = ToScreen({r.min.x, r.max.y}), b = ToScreen({r.max.x, r.min.y});
    list_.AddRect(a, b, color, texture, uvMin, uvMax);
}

void UIPainter::ScreenQuad(glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax, glm::vec4 color,
                           const Texture* texture) {
    list_.AddRect(min, max, color, texture, uvMin, uvMax);
}

// Each outline edge gives three triangles: one from the centre to the solid edge and two for the
// rim, so 60 points make 540 vertices. The centre must lie inside the outline, because the rim is
// offset along the lines from it.
void UIPainter::FillConvex(const std::vector<glm::vec2>& outline, glm::vec2 centre, glm::vec4 color) {
    triangles_.clear();
    const glm::vec2 c = ToScreen(centre);
    const std::size_t n = outline.size();
    // Keeps the shape's own colour at zero alpha, so only the opacity changes across the rim.
    const glm::vec4 clear{color.r, color.g, color.b, 0.0f};
    for (std::size_t i = 0; i < n; ++i) {
        const glm::vec2 p0 = ToScreen(outline[i]), p1 = ToScreen(outline[(i + 1) % n]);
        // The solid part stops half a pixel inside the edge and the rim fades over the next pixel.
        auto inset = [&](glm::vec2 p, float by) {
            const glm::vec2 d = p - c;
            const float len = glm::length(d);
            // A point on the centre has no direction to move in, and dividing by its length would
            // give no usable position.
            return len > 1e-3f ? p + d / len * by : p;
        };
        const glm::vec2 i0 = inset(p0, -0.5f), i1 = inset(p1, -0.5f), o0 = inset(p0, 0.5f), o1 = inset(p1, 0.5f);
        triangles_.push_back({c, {0, 0}, color});
        triangles_.push_back({i0, {0, 0}, color});
        triangles_.push_back({i1, {0, 0}, color});
        triangles_.push_back({i0, {0, 0}, color});
        triangles_.push_back({o0, {0, 0}, clear});
        triangles_.push_back({o1, {0, 0}, clear});
        triangles_.push_back({i0, {0, 0}, color});
        triangles_.push_back({o1, {0, 0}, clear});
        triangles_.push_back({i1, {0, 0}, color});
    }
    list_.AddTriangles(triangles_.data(), triangles_.size());
}

void UIPainter::RoundedRect(const UIRect& r, float radius, glm::vec4 color) {
    const glm::vec2 size = r.size();
    // A radius over half the shorter side would make the corner arcs overlap: a 40 by 20 rectangle
    // asked for 15 gets 10.
    radius = std::clamp(radius, 0.0f, std::min(size.x, size.y) * 0.5f);
    if (radius * scale_ < 0.5f) {
        Rect(r, color);
        return;
    }
    outline_.clear();
    const int steps = std::max(2, Segments(radius * scale_) / 4);
    const glm::vec2 corners[4] = {{r.max.x - radius, r.max.y - radius},
                                  {r.max.x - radius, r.min.y + radius},
                                  {r.min.x + radius, r.min.y + radius},
                                  {r.min.x + radius, r.max.y - radius}};
    for (int k = 0; k < 4; ++k) {
        const float start = kPi * 0.5f - k * kPi * 0.5f;  // clockwise from the top-right corner
        // Both ends of the arc are included; the straight sides appear where the last point of one
        // corner joins the first of the next. Seven steps make 32 points in all.
        for (int s = 0; s <= steps; ++s) {
            const float a = start - (kPi * 0.5f) * s / steps;
            outline_.push_back(corners[k] + radius * glm::vec2(std::cos(a), std::sin(a)));
        }
    }
    FillConvex(outline_, r.center(), color);
}

void UIPainter::Ellipse(const UIRect& r, glm::vec4 color) {
    const glm::vec2 h = r.size() * 0.5f, c = r.center();
    const int n = Segments(std::max(h.x, h.y) * scale_) * 2;
    outline_.clear();
    for (int i = 0; i < n; ++i) {
        const float a = 2.0f * kPi * i / n;
        outline_.push_back(c + h * glm::vec2(std::cos(a), std::sin(a)));
    }
    FillConvex(outline_, c, color);
}

void UIPainter::Triangle(const UIRect& r, float degrees, glm::vec4 color) {
    const glm::vec2 h = r.size() * 0.5f, c = r.center();
    const float a = glm::radians(degrees);
    const glm::vec2 dir{std::sin(a), std::cos(a)}, side{dir.y, -dir.x};
    const float reach = std::min(h.x, h.y);
    // With half sides of 10 and 20 the reach is 10: the tip lies 10 ahead of the middle, the back
    // corners 7.5 behind it and 9 to either side.
    outline_ = {c + dir * reach, c - dir * reach * 0.75f + side * reach * 0.9f,
                c - dir * reach * 0.75f - side * reach * 0.9f};
    FillConvex(outline_, c - dir * reach * 0.1f, color);
}

void UIPainter::Radial(const UIRect& r, float amount, int origin, bool clockwise, bool ellipse, glm::vec4 color,
                       const Texture* texture) {
    amount = std::clamp(amount, 0.0f, 1.0f);
    if (amount <= 0.0f) return;
    const glm::vec2 c = r.center(), h = r.size() * 0.5f;
    if (h.x <= 0.0f || h.y <= 0.0f) return;
    // Angles in the unit square around the centre: bottom, right, top, left.
    const float startAngles[4] = {-kPi * 0.5f, 0.0f, kPi * 0.5f, kPi};
    const float start = startAngles[std::clamp(origin, 0, 3)];
    // Angles grow counterclockwise with y up, so a clockwise sweep is negative: origin 2 with
    // amount 0.25 runs clockwise from 90 degrees to 0, the top right quarter.
    const float sweep = 2.0f * kPi * amount * (clockwise ? -1.0f : 1.0f);
    auto pointAt = [&](float a) {
        const glm::vec2 d{std::cos(a), std::sin(a)};
        if (ellipse) return c + h * d;
        // The ray from the centre to the edge of the square [-1, 1]^2, then stretched to the rectangle.
        const float t = 1.0f / std::max(std::abs(d.x), std::abs(d.y));
        return c + h * d * t;
    };
    // Progress points along the sweep: many for an ellipse; for a rectangle its edges are straight, so
    // the two ends and the corners the sweep passes are enough and exact.
    progress_.clear();
    progress_.push_back(0.0f);
    progress_.push_back(1.0f);
    if (ellipse) {
        const int n = std::max(4, static_cast<int>(Segments(std::max(h.x, h.y) * scale_) * 2 * amount));
        for (int i = 1; i < n; ++i) progress_.push_back(static_cast<float>(i) / n);
    } else {
        for (int k = 0; k < 4; ++k) {
            // How far the sweep travels before it meets this corner, wrapped to 0..360 degrees.
            // Clockwise from the bottom over half a turn, the bottom left corner comes at 45 and
            // the top left at 135, giving progress 0.25 and 0.75; the other two lie past 180 and
            // are dropped.
            float d = kPi * 0.25f + kPi * 0.5f * k - start;
            if (clockwise) d = -d;
            d = std::fmod(std::fmod(d, 2 * kPi) + 2 * kPi, 2 * kPi);
            if (d < std::abs(sweep)) progress_.push_back(d / std::abs(sweep));
        }
    }
    // The ends went in first and the corners in a fixed order; the fan below needs neighbours
    // along the sweep next to each other.
    std::sort(progress_.begin(), progress_.end());
    triangles_.clear();
    auto vertex = [&](glm::vec2 p) {
        // Texture coordinates follow the place in the whole rectangle, so a smaller amount
        // uncovers less of the picture instead of squeezing it.
        const glm::vec2 uv{(p.x - r.min.x) / (2 * h.x), 1.0f - (p.y - r.min.y) / (2 * h.y)};
        return Vertex2D{ToScreen(p), uv, color};
    };
    for (std::size_t i = 1; i < progress_.size(); ++i) {
        triangles_.push_back(vertex(c));
        triangles_.push_back(vertex(pointAt(start + sweep * progress_[i - 1])));
        triangles_.push_back(vertex(pointAt(start + sweep * progress_[i])));
    }
    list_.AddTriangles(triangles_.data(), triangles_.size(), texture);
}

void UIPainter::PushClip(const UIRect& r) {
    const glm::vec2 a = ToScreen({r.min.x, r.max.y}), b = ToScreen({r.max.x, r.min.y});
    list_.PushScissor({static_cast<int>(std::floor(a.x)), static_cast<int>(std::floor(a.y)),
                       static_cast<int>(std::ceil(b.x - a.x)), static_cast<int>(std::ceil(b.y - a.y))});
}

void UIPainter::PopClip() { list_.PopScissor(); }

}  // namespace engine
