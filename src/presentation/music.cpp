#include "presentation/music.hpp"

#include <array>

#include "platform/audio/audio_synth.hpp"
#include "platform/audio/synth_voices.hpp"

namespace tricircuit {
namespace {

using engine::ClipData;
using namespace engine::synth;

// Menu theme: a relaxed 96 bpm loop in C major, C G Am F C G F G.
ClipData MenuMusic(int rate) {
    const double beat = 60.0 / 96.0, bar = 4 * beat, eighth = beat / 2;
    Loop loop(rate, 8 * bar);
    const std::array<Chord, 8> chords{{{48, {60, 64, 67}},
                                       {43, {59, 62, 67}},
                                       {45, {60, 64, 69}},
                                       {41, {60, 65, 69}},
                                       {48, {60, 64, 67}},
                                       {43, {59, 62, 67}},
                                       {41, {60, 65, 69}},
                                       {43, {59, 62, 67}}}};
    const std::array<int, 8> arp{0, 1, 2, 1, 0, 2, 1, 2};
    for (int b = 0; b < 8; ++b) {
        const Chord& c = chords[b];
        const double t0 = b * bar;
        for (int note : c.pad) Pad(loop, t0, bar, note, 0.07f);
        Bass(loop, t0, beat * 1.5, c.root, 0.32f);
        Bass(loop, t0 + 2 * beat, beat * 1.5, c.root, 0.26f);
        for (int e = 0; e < 8; ++e) Pluck(loop, t0 + e * eighth, c.pad[arp[e]] + 12, 0.16f, 0.35f, 0.9);
        Kick(loop, t0, 0.35f);
        Kick(loop, t0 + 2 * beat, 0.3f);
        for (int e = 1; e < 8; e += 2) Hat(loop, t0 + e * eighth, 0.05f);
    }
    Melody(loop, {{76, 2}, {79, 2}, {81, 2}, {79, 2}, {74, 4}, {71, 2}, {74, 2}, {72, 2}, {76, 2},
                  {81, 3}, {79, 1}, {77, 2}, {76, 2}, {72, 4}, {76, 2}, {79, 2}, {84, 2}, {83, 1},
                  {81, 1}, {79, 4}, {74, 4}, {81, 2}, {79, 2}, {77, 2}, {76, 2}, {74, 6}, {0, 2}},
           eighth, 0.11f, -0.25f);
    return Finish(loop);
}

// Race theme: a driving 132 bpm loop in A minor, Am F C G twice, with four-on-the-floor drums.
ClipData RaceMusic(int rate) {
    const double beat = 60.0 / 132.0, bar = 4 * beat, eighth = beat / 2, sixteenth = beat / 4;
    Loop loop(rate, 8 * bar);
    const std::array<Chord, 4> chords{{{45, {57, 60, 64}}, {41, {57, 60, 65}}, {48, {55, 60, 64}}, {43, {55, 59, 62}}}};
    const std::array<int, 16> arp{0, 1, 2, 1, 0, 2, 1, 2, 0, 1, 2, 1, 2, 1, 0, 1};
    for (int b = 0; b < 8; ++b) {
        const Chord& c = chords[b % 4];
        const double t0 = b * bar;
        for (int note : c.pad) Pad(loop, t0, bar, note, 0.045f);
        for (int e = 0; e < 8; ++e) Bass(loop, t0 + e * eighth, eighth * 0.8, c.root + (e % 2 ? 12 : 0), 0.26f);
        for (int s = 0; s < 16; ++s) Pluck(loop, t0 + s * sixteenth, c.pad[arp[s]] + 12, 0.1f, 0.4f, 0.5);
        for (int k = 0; k < 4; ++k) Kick(loop, t0 + k * beat, 0.5f);
        Snare(loop, t0 + beat, 0.3f);
        Snare(loop, t0 + 3 * beat, 0.3f);
        for (int e = 0; e < 8; ++e) Hat(loop, t0 + e * eighth + (e % 2 ? 0.0 : sixteenth), e % 2 ? 0.08f : 0.04f);
    }
    Melody(loop,
           {{69, 2}, {72, 2}, {76, 2}, {74, 1}, {72, 1}, {72, 2}, {69, 2}, {65, 2}, {69, 2}, {67, 2}, {72, 2}, {76, 3},
            {74, 1}, {74, 2}, {71, 2}, {67, 4}, {81, 2}, {79, 1}, {76, 1}, {72, 2}, {76, 2}, {77, 3}, {76, 1}, {72, 2},
            {69, 2}, {67, 2}, {72, 2}, {76, 2}, {79, 2}, {71, 2}, {74, 2}, {79, 2}, {71, 1}, {74, 1}},
           eighth, 0.09f, -0.3f);
    return Finish(loop);
}

constexpr double kMenuSeconds = 8 * 4 * 60.0 / 96.0;
constexpr double kRaceSeconds = 8 * 4 * 60.0 / 132.0;

}  // namespace

void RegisterMusic() {
    // The music has nothing above 16 kHz worth the time and memory of a higher rate. The loops take a
    // moment to render, so an audio device renders them ahead, while the first scene loads.
    engine::AddSynth({"synth:menu_music", kMenuSeconds, MenuMusic, 32000, true});
    engine::AddSynth({"synth:race_music", kRaceSeconds, RaceMusic, 32000, true});
}

}  // namespace tricircuit
