/*
 * Turns an image's settings into painter calls. Paint fits the sprite into the laid-out rectangle,
 * then draws a partial fill, the whole texture or a plain shape, the first that applies. Hit works
 * on the laid-out rectangle, not the fitted one, and narrows it for a plain ellipse.
 */
#include "platform/ui/image.hpp"

#include <algorithm>

#include "platform/ui/ui_painter.hpp"

namespace engine {

UIRect Image::Fitted(const UIRect& rect) const {
    if (!preserveAspect || !sprite || sprite->height <= 0) return rect;
    const glm::vec2 size = rect.size();
    const float aspect = static_cast<float>(sprite->width) / sprite->height;
    glm::vec2 fit = size;
    // The side with room to spare shrinks: a 200x100 sprite in a 300x100 rectangle is drawn 200
    // wide, with 50 free on either side. The lower bound avoids dividing by a zero height.
    if (size.x / std::max(size.y, 1e-6f) > aspect) fit.x = size.y * aspect;
    else fit.y = size.x / aspect;
    const glm::vec2 lo = rect.center() - fit * 0.5f;
    return {lo, lo + fit};
}

void Image::Paint(UIPainter& painter, const UIRect& laidOut, float scale) {
    const glm::vec4 c = drawColor();
    if (c.a <= 0.0f) return;
    const UIRect r = Fitted(laidOut);
    const Texture* texture = sprite.get();
    if (imageType == Type::Filled) {
        const float amount = std::clamp(fillAmount, 0.0f, 1.0f);
        if (amount <= 0.0f) return;
        if (fillMethod == FillMethod::Radial360) {
            painter.Radial(r, amount, fillOrigin, fillClockwise, shape == Shape::Ellipse && !texture, c, texture);
            return;
        }
        UIRect part = r;
        glm::vec2 uvMin{0, 0}, uvMax{1, 1};
        if (fillMethod == FillMethod::Horizontal) {
            // Rectangle and texture range are cut together, so the sprite is revealed rather than
            // squeezed. A quarter of 400 from the right covers the last 100, with u from 0.75 to
            // 1.
            const float w = r.size().x * amount;
            if (fillOrigin == 1) {
                part.min.x = r.max.x - w;
                uvMin.x = 1.0f - amount;
            } else {
                part.max.x = r.min.x + w;
                uvMax.x = amount;
            }
        } else {
            // Here y runs up but v runs down, so a quarter filled from the bottom takes v from
            // 0.75 to 1.
            const float h = r.size().y * amount;
            if (fillOrigin == 1) {
                part.min.y = r.max.y - h;
                uvMax.y = amount;
            } else {
                part.max.y = r.min.y + h;
                uvMin.y = 1.0f - amount;
            }
        }
        painter.Rect(part, c, texture, uvMin, uvMax);
        return;
    }
    if (texture) {
        painter.Rect(r, c, texture);
        return;
    }
    switch (shape) {
        case Shape::Rect: painter.Rect(r, c); break;
        case Shape::RoundedRect: painter.RoundedRect(r, cornerRadius * scale, c); break;
        case Shape::Ellipse: painter.Ellipse(r, c); break;
        case Shape::Triangle: painter.Triangle(r, shapeAngle, c); break;
    }
}

bool Image::Hit(const UIRect& rect, glm::vec2 p) const {
    if (!rect.Contains(p)) return false;
    if (shape != Shape::Ellipse || sprite) return true;
    const glm::vec2 h = rect.size() * 0.5f;
    if (h.x <= 0.0f || h.y <= 0.0f) return false;
    // Scales the ellipse to a unit circle. In a 200x100 rectangle, a point 80 right and 40 up of
    // the centre gives 0.64 + 0.64 = 1.28, a miss.
    const glm::vec2 d = (p - rect.center()) / h;
    return glm::dot(d, d) <= 1.0f;
}

void Image::DeclareFields(FieldSet& f) {
    Graphic::DeclareFields(f);
    f("sprite", sprite)("shape", shape)("cornerRadius", cornerRadius)("shapeAngle", shapeAngle)("imageType", imageType)(
        "fillMethod", fillMethod)("fillOrigin", fillOrigin)("fillAmount", fillAmount)("fillClockwise", fillClockwise)(
        "preserveAspect", preserveAspect);
}

}  // namespace engine
