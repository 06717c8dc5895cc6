#pragma once
// The game's sound effects, synthesised: "synth:coin" (a pickup), "synth:crash" (a barrier hit),
// "synth:fire" (a power-up fired), "synth:hit" (hit by a power-up), "synth:beep" (a countdown number)
// and "synth:go" (the start).

namespace tricircuit {

// Adds them to the synthesiser; scenes and prefabs then name them as clips.
void RegisterSoundEffects();

}  // namespace tricircuit
