#pragma once
// The game's two music loops, composed from the engine's synthesiser voices: "synth:menu_music" (a relaxed
// 96 bpm loop in C major) and "synth:race_music" (a driving 132 bpm loop in A minor).

namespace tricircuit {

// Adds both loops to the synthesiser; scenes and prefabs then name them as clips.
void RegisterMusic();

}  // namespace tricircuit
