/*
 * Turns a UTF-8 string into glyph quads inside a rectangle. Paint loads the font when its name
 * changes, decodes and breaks the text into cached lines, then places each line by the alignment
 * and draws its effect before its letters. Three units meet here: atlas pixels for glyph metrics
 * and line breaking, canvas units for the rectangle, and screen pixels for the quads; units and px
 * convert between them.
 */
#include "platform/ui/text.hpp"

#include <algorithm>

#include "platform/ui/font.hpp"
#include "platform/ui/ui_painter.hpp"

namespace engine {
namespace {

// Splits at line breaks and, when wrapping, at the last space that keeps a line within maxWidth.
void BreakLines(const std::u32string& text, const Font& font, float maxWidth, bool wrap,
                std::vector<std::u32string>& lines) {
    lines.clear();
    std::u32string line;
    std::size_t lastSpace = std::u32string::npos;
    float width = 0.0f;
    for (char32_t c : text) {
        if (c == U'\n') {
            lines.push_back(line);
            line.clear();
            width = 0.0f;
            lastSpace = std::u32string::npos;
            continue;
        }
        const float advance = font.Find(c).advance;
        // The empty-line test lets a glyph wider than the whole room still be placed, instead of
        // producing blank lines.
        if (wrap && width + advance > maxWidth && !line.empty()) {
            // A space that does not fit becomes the break itself and is dropped, so the next line
            // does not start with it.
            if (c == U' ') {
                lines.push_back(line);
                line.clear();
                width = 0.0f;
                lastSpace = std::u32string::npos;
                continue;
            }
            // The unfinished word moves down and is measured again. With advances of 10 and a room
            // of 40, "aa bb" overflows at the last b: "aa" is stored and the line goes on as "b",
            // width 10. A word without an earlier space simply runs past the width.
            if (lastSpace != std::u32string::npos) {
                lines.push_back(line.substr(0, lastSpace));
                line = line.substr(lastSpace + 1);
                width = font.Measure(line);
                lastSpace = std::u32string::npos;
            }
        }
        if (c == U' ') lastSpace = line.size();
        line.push_back(c);
        width += advance;
    }
    // Pushed even when empty, so a trailing line break adds a blank line to the block's height.
    lines.push_back(line);
}

}  // namespace

void Text::Paint(UIPainter& painter, const UIRect& rect, float scale) {
    if (text.empty() || fontSize <= 0.0f) return;
    if (!loaded_ || loadedFace_ != font) {
        loaded_ = Font::Get(font);
        loadedFace_ = font;
        // The text is not empty at this point, so clearing this makes the comparison below fail
        // and the lines are broken again with the new font's advances.
        decodedFrom_.clear();
        lines_.clear();
    }
    if (!loaded_) return;
    const Font& f = *loaded_;
    // Canvas units per atlas pixel, and screen pixels per canvas unit.
    const float units = fontSize * scale / Font::kBakeSize;
    const float k = painter.canvasScale();
    // The room is expressed in atlas pixels because advances are: at 0.5 units per pixel a
    // 200-wide rectangle holds 400. The lower bound avoids dividing by zero at zero scale.
    const float maxWidth = rect.size().x / std::max(units, 1e-6f);
    // Lines are broken again only when the text or its room changes, not every frame.
    if (decodedFrom_ != text || (wrap && maxWidth != brokenWidth_)) {
        decoded_ = Font::Decode(text);
        decodedFrom_ = text;
        brokenWidth_ = maxWidth;
        BreakLines(decoded_, f, maxWidth, wrap, lines_);
    }

    // The enum runs row by row, three to a row: MiddleRight is 5, giving column 2 (right) and row
    // 1 (middle).
    const int column = static_cast<int>(alignment) % 3, row = static_cast<int>(alignment) / 3;
    const float lineHeight = f.lineHeight() * units;
    const float blockHeight = lineHeight * static_cast<float>(lines_.size());
    // Top of the text block, canvas units (y up).
    float top = row == 0 ? rect.max.y : row == 1 ? rect.center().y + blockHeight * 0.5f : rect.min.y + blockHeight;

    const glm::vec4 main = drawColor();
    // Multiplied by the label's own alpha so the effect fades with the letters.
    const glm::vec4 fx{effectColor.r, effectColor.g, effectColor.b, effectColor.a * main.a};
    const glm::vec2 d = effectDistance * scale * k;
    glm::vec2 outlineOffsets[8];
    OutlineAtlas::Offsets(d, outlineOffsets);
    const float px = units * k;  // screen pixels per atlas pixel
    // The outline as one ring quad per glyph, from the image made for this label's reach and opacity; a
    // fading label scales the ring's opacity instead of asking for a new image every frame.
    OutlineAtlas* rings =
        effect == Effect::Outline && fx.a > 0.0f && px > 0.0f ? f.Outline(d / px, effectColor.a, px) : nullptr;
    // Only the label's alpha is used here, since effectColor.a already went into the ring image;
    // using fx.a would apply it twice.
    const glm::vec4 ringColor{fx.r, fx.g, fx.b, main.a};

    for (const std::u32string& line : lines_) {
        const float width = f.Measure(line) * units;
        const float left = column == 0 ? rect.min.x : column == 1 ? rect.center().x - width * 0.5f : rect.max.x - width;
        // The pen sits on the baseline, one ascent below the top of the line.
        const glm::vec2 pen0 = painter.ToScreen({left, top - f.ascent() * units});
        // Draws the whole line shifted by an offset in screen pixels; the shadow, the outline
        // without rings and the letters share it.
        auto drawLine = [&](glm::vec2 offset, glm::vec4 color) {
            glm::vec2 pen = pen0 + offset;
            for (char32_t c : line) {
                const Font::Glyph& g = f.Find(c);
                if (c != U' ')
                    painter.ScreenQuad(pen + g.offsetMin * px, pen + g.offsetMax * px, g.uvMin, g.uvMax, color,
                                       f.atlas());
                // Spaces draw no quad but must still move the pen.
                pen.x += g.advance * px;
            }
        };
        if (rings) {
            glm::vec2 pen = pen0;
            for (char32_t c : line) {
                const Font::Glyph& g = f.Find(c);
                if (c != U' ') {
                    // A glyph without a ring gets eight offset copies in the effect colour
                    // instead, so its outline is not lost.
                    if (const OutlineAtlas::Ring* r = rings->Find(c)) {
                        painter.ScreenQuad(pen + r->offsetMin * px, pen + r->offsetMax * px, r->uvMin, r->uvMax,
                                           ringColor, rings->texture());
                    } else {
                        for (glm::vec2 o : outlineOffsets)
                            painter.ScreenQuad(pen + o + g.offsetMin * px, pen + o + g.offsetMax * px, g.uvMin, g.uvMax,
                                               fx, f.atlas());
                    }
                }
                pen.x += g.advance * px;
            }
        } else if (effect == Effect::Outline && fx.a > 0.0f) {
            for (glm::vec2 o : outlineOffsets) drawLine(o, fx);
        } else if (effect == Effect::Shadow && fx.a > 0.0f) {
            drawLine({d.x, d.y}, fx);
        }
        // Drawn after the line's effect so that the letters lie on top of it.
        drawLine({0, 0}, main);
        top -= lineHeight;
    }
}

void Text::DeclareFields(FieldSet& f) {
    Graphic::DeclareFields(f);
    f("text", text)("fontSize", fontSize)("font", font)("alignment", alignment)("wrap", wrap)("effect", effect)(
        "effectColor", effectColor)("effectDistance", effectDistance);
}

}  // namespace engine
