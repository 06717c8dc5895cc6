#pragma once
// The physics layers of the game. Scene files write a layer by number ("layer": 6) or by its name in
// assets/layers.json ("layer": "Road"); a layer mask (such as a kart's drivableSurface) is the sum of
// 1 << layer (the road and the off-road ground together are 64 + 128 = 192) or a list of names
// (["Road", "OffRoad"]).
#include <cstdint>

namespace tricircuit::layers {

constexpr int kDefault = 0;
constexpr int kIgnoreRaycast = 2;
// The road surface: karts drive on it, dropped springs plant on it.
constexpr int kRoad = 6;
// Shoulders and terrain: solid ground that karts can drive on, off the road.
constexpr int kOffRoad = 7;
// Karts (their bodies and spheres).
constexpr int kKart = 8;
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
