#pragma once
// A UI image: a sprite (any texture) or a plain shape in a colour, drawn whole or filled in part
// (horizontally, vertically or radially, as power-up timers and loading rings do).
#include "platform/render/texture.hpp"
#include "platform/ui/graphic.hpp"

namespace engine {

class Image : public Graphic {
public:
    enum class Shape { Rect = 0, RoundedRect = 1, Ellipse = 2, Triangle = 3 };
    enum class Type { Simple = 0, Filled = 1 };
    enum class FillMethod { Horizontal = 0, Vertical = 1, Radial360 = 4 };

    // Designer fields
    TexturePtr sprite;  // none: the shape in plain colour
    Shape shape = Shape::Rect;
    float cornerRadius = 16.0f;     // canvas units, rounded rectangles
    float shapeAngle = 0.0f;        // degrees, where a triangle points (0 up, 90 right)
    Type imageType = Type::Simple;  // "type" names the component in scene files
    FillMethod fillMethod = FillMethod::Radial360;
    // Radial: 0 bottom, 1 right, 2 top, 3 left. Horizontal: 0 from the left, 1 from the right.
    // Vertical: 0 from the bottom, 1 from the top.
    int fillOrigin = 0;
    float fillAmount = 1.0f;  // 0..1
    bool fillClockwise = true;
    bool preserveAspect = false;  // sprites keep their width to height ratio inside the rectangle

    void Paint(UIPainter& painter, const UIRect& rect, float scale) override;
    bool Hit(const UIRect& rect, glm::vec2 point) const override;
    void DeclareFields(FieldSet& f) override;

private:
    UIRect Fitted(const UIRect& rect) const;
};

}  // namespace engine
