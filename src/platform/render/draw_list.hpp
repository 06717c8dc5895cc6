#pragma once
// The 2D layer of a frame: textured, coloured triangles in screen pixels (origin at the top-left corner,
// y down), drawn in order over the 3D image with alpha blending. The UI layer fills it every frame after
// the 3D pass (Renderer::overlay()); the renderer draws it at the end of the frame and empties it.
//
// Textures are engine::Texture images held by the caller for the frame; the renderer uploads each one the
// first time it is drawn and again when its version changes. No texture means plain colour.
#include <array>
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/texture.hpp"

namespace engine {

struct Vertex2D {
    glm::vec2 position;  // pixels
    glm::vec2 uv;
    glm::vec4 color;
};

struct DrawCommand2D {
    const Texture* texture = nullptr;  // null: white
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
    bool scissored = false;
    glm::ivec4 scissor{0};  // x, y, width, height in pixels from the top-left
    bool quads = true;      // nothing but quads (six indices each): no triangle list was added
};

class DrawList2D {
public:
    void Clear();

    // An axis-aligned rectangle from min (top-left) to max (bottom-right).
    void AddRect(glm::vec2 min, glm::vec2 max, glm::vec4 color, const Texture* texture = nullptr,
                 glm::vec2 uvMin = {0, 0}, glm::vec2 uvMax = {1, 1});
    // Any quad, corners in order around it (rotated images, slanted bars).
    void AddQuad(const std::array<glm::vec2, 4>& corners, const std::array<glm::vec2, 4>& uvs, glm::vec4 color,
                 const Texture* texture = nullptr);
    // A triangle list (three vertices per triangle): radial fills, rounded corners.
    void AddTriangles(const Vertex2D* vertices, std::size_t count, const Texture* texture = nullptr);

    // Clips what follows to a rectangle (x, y, width, height from the top-left), within the current clip.
    void PushScissor(glm::ivec4 rect);
    void PopScissor();

    const std::vector<Vertex2D>& vertices() const { return vertices_; }
    const std::vector<std::uint32_t>& indices() const { return indices_; }
    const std::vector<DrawCommand2D>& commands() const { return commands_; }
    bool empty() const { return commands_.empty(); }

private:
    DrawCommand2D& CommandFor(const Texture* texture);

    std::vector<Vertex2D> vertices_;
    std::vector<std::uint32_t> indices_;
    std::vector<DrawCommand2D> commands_;
    std::vector<glm::ivec4> scissors_;
};

}  // namespace engine
