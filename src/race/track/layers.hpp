#pragma once
// The physics layers of the game, by number as scene files write them ("layer": 6). Layer masks (such
// as a kart's drivableSurface) are sums of 1 << layer: the road and the off-road ground together are
// 64 + 128 = 192.
#include <cstdint>

namespace tricircuit::layers {

constexpr int kDefault = 0;
constexpr int kIgnoreRaycast = 2;
// The road surface: karts drive on it, dropped springs plant on it.
constexpr int kRoad = 6;
// Shoulders and terrain: solid ground that karts can drive on, off the road.
constexpr int kOffRoad = 7;
// Power-up projectiles (rockets, balls).
constexpr int kProjectile = 9;
// Barriers and walls: karts bounce off them, rockets explode on them.
constexpr int kWall = 11;
// Trigger volumes that tell a kart which surface it is on; never ground, never hit by ground rays.
constexpr int kSurfaceTrigger = 12;

constexpr std::uint32_t Mask(int layer) { return std::uint32_t{1} << layer; }
// What a kart counts as ground.
constexpr std::uint32_t kDrivableMask = Mask(kRoad) | Mask(kOffRoad);

}  // namespace tricircuit::layers
