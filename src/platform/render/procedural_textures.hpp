#pragma once
// Textures drawn in code, so tracks need no image files. By name:
//   "road"     asphalt across u (0 left edge .. 1 right edge), red and white kerbs at both edges, a dashed
//              white centre line; v runs along the road, one tile per texture repeat
//   "asphalt"  the same asphalt without markings
//   "sand", "grass", "mud", "rock", "wood"   tiling ground and prop surfaces
//   "checker"  8 x 8 black and white squares, crisp at any distance (finish banners, flags)
//   "chessboard" 2 x 2 squares of light and dark stone, mipmapped for ground seen far off
//   "particle" a soft round dot for smoke and dust
//   "skidmark" a rubber streak, darker in the middle, for trail renderers
//   "stripes"  white diagonal stripes on transparent, for scrolling arrows and signs
#include <functional>
#include <string>

#include <glm/glm.hpp>

#include "platform/render/texture.hpp"

namespace engine {

using TexturePainter = std::function<glm::vec4(float u, float v)>;

// A texture whose every texel is the painter's colour at the texel's centre (u, v in 0..1, v down).
TexturePtr PaintTexture(const std::string& name, int width, int height, const TexturePainter& painter);

// The texture of that name, or nullptr when no generator has the name.
TexturePtr MakeProceduralTexture(const std::string& name);

}  // namespace engine
