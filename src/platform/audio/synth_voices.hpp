#pragma once
// Instruments for composing music loops from code: a stereo loop that notes are written into, and voices
// (pad, plucked string, bass, lead, drums) that write one note each. A game composes its loops from them
// and adds them to the synthesiser under a "synth:<name>" (see AddSynth).
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/audio/mixer.hpp"

namespace engine::synth {

inline constexpr double kTau = 6.283185307179586;

// A fixed noise waveform in -1..1: an integer hash rather than the game's random generator, so that
// rendering a sound never shifts the random sequence a run depends on.
float Noise(std::uint32_t i);
double MidiHz(int note);

// A silent mono clip of the given length, ready for a sound to be written into.
inline ClipData Mono(int rate, double seconds) {
    ClipData c;
    c.rate = rate;
    c.channels = 1;
    c.frames = static_cast<std::size_t>(seconds * rate);
    c.samples.assign(c.frames, 0.0f);
    return c;
}

// A stereo loop that notes are written into; note tails wrap around the end so the loop is seamless.
struct Loop {
    int rate;
    std::size_t frames;
    std::vector<float> left, right;
    Loop(int r, double seconds)
        : rate(r), frames(static_cast<std::size_t>(seconds * r)), left(frames, 0.0f), right(frames, 0.0f) {}
    void Add(std::size_t frame, float value, float pan) {  // pan -1 left .. 1 right
        const std::size_t k = frame % frames;
        left[k] += value * (1.0f - std::max(0.0f, pan));
        right[k] += value * (1.0f + std::min(0.0f, pan));
    }
};

// Soft pad: a few sine partials, slightly detuned between the ears.
void Pad(Loop& loop, double start, double length, int note, float gain);
// Plucked string (Karplus-Strong): a noise burst circulating in a damped delay line.
void Pluck(Loop& loop, double start, int note, float gain, float pan, double decay = 1.2);
// Round bass: a sine with a touch of third harmonic and a short decay.
void Bass(Loop& loop, double start, double length, int note, float gain);
// Lead: a band-limited square with vibrato that comes in after the attack.
void Lead(Loop& loop, double start, double length, int note, float gain, float pan);
void Kick(Loop& loop, double start, float gain);
void Snare(Loop& loop, double start, float gain);
void Hat(Loop& loop, double start, float gain);
// Normalises the loop to a comfortable peak with a gentle saturation, interleaved.
ClipData Finish(const Loop& loop);

struct Chord {
    int root;                // bass note
    std::array<int, 3> pad;  // chord tones
};

// Melody notes in eighths: {note or 0 for a rest, length in eighths}.
struct Note {
    int note;
    int eighths;
};

// Lead notes one after another from the loop's start.
void Melody(Loop& loop, const std::vector<Note>& notes, double eighth, float gain, float pan);

}  // namespace engine::synth
