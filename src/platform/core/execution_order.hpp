#pragma once
// Every execution order in use, in one table. Lower runs first in every lifecycle moment (Awake, Start and
// the updates); components registered without an order run at kDefault, in the order they were created.

namespace engine::order {

// The service gateways wake before anything of their scene can report to them.
inline constexpr int kServices = -200;
// State every other component reads when it wakes: the save profile, the event hub, the race flow.
inline constexpr int kFirst = -100;
// Bodies, shapes and the ground they stand on exist before the other components of their objects wake.
inline constexpr int kWorld = -50;
// A screen's state holder restores what it shows before the panels and buttons read it.
inline constexpr int kScreenState = -20;
// Groups make their state valid before their members' first frame.
inline constexpr int kGroups = -10;
inline constexpr int kDefault = 0;
// Camera rigs move after everything they watch has moved this frame.
inline constexpr int kCameraRigs = 800;
// The virtual camera places the camera after every rig has moved.
inline constexpr int kCamera = 900;
// Effects sample where their objects ended up after all frame updates.
inline constexpr int kEffects = 950;

}  // namespace engine::order
