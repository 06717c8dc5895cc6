/*
 * Collects 2D triangles in shared vertex and index arrays and cuts them into commands, each a run
 * of indices with one texture and one clip rectangle. Shapes ask CommandFor for the command to
 * extend, append their data and raise its index count. Only the newest command can grow, which
 * keeps the draw order while neighbours with equal state share a draw.
 */
#include "platform/render/draw_list.hpp"

#include <algorithm>

namespace engine {

void DrawList2D::Clear() {
    vertices_.clear();
    indices_.clear();
    commands_.clear();
    scissors_.clear();
}

DrawCommand2D& DrawList2D::CommandFor(const Texture* texture) {
    const bool scissored = !scissors_.empty();
    const glm::ivec4 rect = scissored ? scissors_.back() : glm::ivec4(0);
    if (!commands_.empty()) {
        DrawCommand2D& last = commands_.back();
        if (last.texture == texture && last.scissored == scissored && (!scissored || last.scissor == rect)) return last;
    }
    // The run starts at the present end of the indices, so a shape must ask for its command before
    // appending its own. The returned reference holds only until another command is pushed.
    commands_.push_back({texture, static_cast<std::uint32_t>(indices_.size()), 0, scissored, rect});
    return commands_.back();
}

void DrawList2D::AddRect(glm::vec2 min, glm::vec2 max, glm::vec4 color, const Texture* texture, glm::vec2 uvMin,
                         glm::vec2 uvMax) {
    AddQuad({min, glm::vec2(max.x, min.y), max, glm::vec2(min.x, max.y)},
            {uvMin, glm::vec2(uvMax.x, uvMin.y), uvMax, glm::vec2(uvMin.x, uvMax.y)}, color, texture);
}

void DrawList2D::AddQuad(const std::array<glm::vec2, 4>& corners, const std::array<glm::vec2, 4>& uvs, glm::vec4 color,
                         const Texture* texture) {
    DrawCommand2D& cmd = CommandFor(texture);
    const auto base = static_cast<std::uint32_t>(vertices_.size());
    for (int i = 0; i < 4; ++i) vertices_.push_back({corners[i], uvs[i], color});
    for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices_.push_back(base + i);
    cmd.indexCount += 6;
}

void DrawList2D::AddTriangles(const Vertex2D* vertices, std::size_t count, const Texture* texture) {
    // Drops a trailing partial triangle: 8 vertices become 6, and fewer than 3 add nothing, not
    // even a command.
    count -= count % 3;
    if (count == 0) return;
    DrawCommand2D& cmd = CommandFor(texture);
    cmd.quads = false;
    const auto base = static_cast<std::uint32_t>(vertices_.size());
    vertices_.insert(vertices_.end(), vertices, vertices + count);
    for (std::uint32_t i = 0; i < count; ++i) indices_.push_back(base + i);
    cmd.indexCount += static_cast<std::uint32_t>(count);
}

void DrawList2D::PushScissor(glm::ivec4 rect) {
    if (!scissors_.empty()) {
        const glm::ivec4 outer = scissors_.back();
        const int x0 = std::max(rect.x, outer.x), y0 = std::max(rect.y, outer.y);
        const int x1 = std::min(rect.x + rect.z, outer.x + outer.z), y1 = std::min(rect.y + rect.w, outer.y + outer.w);
        // Rectangles that do not overlap give an empty clip rather than a negative size: x 0 to 10
        // within 20 to 30 gives x0 20, x1 10 and width 0.
        rect = {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    }
    scissors_.push_back(rect);
}

void DrawList2D::PopScissor() {
    if (!scissors_.empty()) scissors_.pop_back();
}

}  // namespace engine
