#pragma once
// Pattern textures for decals and fabrics, drawn in code like the ground textures:
//   decals (white on transparent, tinted by their material): "flames", "stars", "dots", "zigzag",
//          "bands", "roundel", "blank" (fully transparent)
//   fabrics and skin (opaque, light, tinted by a suffix): "cloth", "denim", "plaid", "knit", "floral",
//          "camo", "leather", "skin", "hairstrands", "rubber"
// Any procedural name may end in "@RRGGBB": the pattern multiplied by that colour ("plaid@C03030").
#include <string>

#include "platform/render/texture.hpp"

namespace engine {

// The pattern of that name (without a tint suffix), or nullptr when there is none.
TexturePtr MakePatternTexture(const std::string& name);

}  // namespace engine
