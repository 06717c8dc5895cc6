/*
 * Renders notes and drum hits sample by sample into a shared Loop, then turns that Loop into a
 * stereo clip. Each voice changes its start time into a frame number, shapes a waveform with a
 * fading envelope and passes every sample to loop.Add with a pan. Tails can run past the note's
 * length, and the voices do not check the frame against the loop's end; that is left to loop.Add.
 * Finish comes last, because it scales by the peak of everything added before it.
 */
#include "platform/audio/synth_voices.hpp"

#include <algorithm>
#include <cmath>

#include "platform/base/hash.hpp"

namespace engine::synth {
namespace {

// Rises in a line from 0 to 1, holds, then falls in a line to 0; times are in seconds. With attack
// 0.35, hold 1.65 and release 0.6, t = 2.3 is halfway down and gives 0.5.
float Envelope(double t, double attack, double hold, double release) {
    if (t < 0.0) return 0.0f;
    if (t < attack) return static_cast<float>(t / attack);
    if (t < attack + hold) return 1.0f;
    const double r = t - attack - hold;
    return r < release ? static_cast<float>(1.0 - r / release) : 0.0f;
}

}  // namespace

// The mask leaves 0 to 16777215, which the division and subtraction map onto -1 to 1. The index is
// the only input, so a sound rendered twice comes out the same.
float Noise(std::uint32_t i) { return static_cast<float>(engine::Mix32(i) & 0xffffff) / 8388607.5f - 1.0f; }

// Equal temperament around note 69 at 440 Hz: twelve notes up doubles it, so 81 gives 880 and 57
// gives 220.
double MidiHz(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

void Pad(Loop& loop, double start, double length, int note, float gain) {
    const double f = MidiHz(note);
    const double attack = 0.35, release = 0.6;
    const auto n = static_cast<std::size_t>((length + release) * loop.rate);
    const auto s0 = static_cast<std::size_t>(start * loop.rate);
    for (std::size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / loop.rate;
        const float e = gain * Envelope(t, attack, std::max(0.0, length - attack), release);
        if (e <= 0.0f) continue;
        // The two sides are detuned by 0.2 percent each way, 439.12 and 440.88 Hz for note 69, and
        // the slow drift between them makes the pad sound wide.
        const double pl = kTau * f * 0.998 * t, pr = kTau * f * 1.002 * t;
        const float l = static_cast<float>(std::sin(pl) + 0.35 * std::sin(2 * pl) + 0.12 * std::sin(3 * pl));
        const float r = static_cast<float>(std::sin(pr) + 0.35 * std::sin(2 * pr) + 0.12 * std::sin(3 * pr));
        loop.Add(s0 + i, e * l, -1.0f);
        loop.Add(s0 + i, e * r, 1.0f);
    }
}

// Karplus-Strong string: a burst of noise goes round a delay line one period long and is smoothed
// on each pass. decay is the rendered length in seconds, not a rate of fading.
void Pluck(Loop& loop, double start, int note, float gain, float pan, double decay) {
    const double f = MidiHz(note);
    // The period is cut to whole samples, 109 for 440 Hz at 48000. At least two are needed so that
    // a sample has a neighbour to be averaged with.
    const auto period = std::max<std::size_t>(2, static_cast<std::size_t>(loop.rate / f));
    std::vector<float> line(period);
    for (std::size_t i = 0; i < period; ++i) line[i] = Noise(static_cast<std::uint32_t>(note * 7919 + i));
    const auto n = static_cast<std::size_t>(decay * loop.rate);
    const auto s0 = static_cast<std::size_t>(start * loop.rate);
    std::size_t k = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t next = (k + 1) % period;
        const float out = line[k];
        // Averaging neighbours wears down high partials fastest, so the tone starts bright and
        // turns dull; 0.996 makes the low ones die away too.
        line[k] = 0.996f * 0.5f * (line[k] + line[next]);
        k = next;
        const float fade = i > n - 2000 ? static_cast<float>(n - i) / 2000.0f : 1.0f;
        loop.Add(s0 + i, gain * out * fade, pan);
    }
}

void Bass(Loop& loop, double start, double length, int note, float gain) {
    const double f = MidiHz(note);
    const auto n = static_cast<std::size_t>((length + 0.05) * loop.rate);
    const auto s0 = static_cast<std::size_t>(start * loop.rate);
    for (std::size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / loop.rate;
        // The second factor adds an accent on top of the envelope, falling from 1 towards 0.6 as
        // the note goes on.
        const float e = gain * Envelope(t, 0.008, length * 0.6, length * 0.4 + 0.05) *
                        static_cast<float>(0.6 + 0.4 * std::exp(-t * 6.0));
        const double p = kTau * f * t;
        loop.Add(s0 + i, e * static_cast<float>(std::sin(p) + 0.18 * std::sin(3 * p)), 0.0f);
    }
}

void Lead(Loop& loop, double start, double length, int note, float gain, float pan) {
    const double f = MidiHz(note);
    const auto n = static_cast<std::size_t>((length + 0.12) * loop.rate);
    const auto s0 = static_cast<std::size_t>(start * loop.rate);
    double phase = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / loop.rate;
        const float e = gain * Envelope(t, 0.02, std::max(0.0, length - 0.05), 0.15);
        // Vibrato at 5.5 Hz grows over the first third of a second to 0.4 percent either way, so
        // short notes stay almost straight.
        const double vib = 1.0 + 0.004 * std::min(1.0, t * 3.0) * std::sin(kTau * 5.5 * t);
        // The frequency changes from sample to sample, so the phase is summed; multiplying the
        // current frequency by t would make the pitch swing wider as the note goes on.
        phase += kTau * f * vib / loop.rate;
        const float v = static_cast<float>(std::sin(phase) + std::sin(3 * phase) / 5.0 + std::sin(5 * phase) / 12.0);
        loop.Add(s0 + i, e * v, pan);
    }
}

void Kick(Loop& loop, double start, float gain) {
    const auto n = static_cast<std::size_t>(0.35 * loop.rate);
    const auto s0 = static_cast<std::size_t>(start * loop.rate);
    double phase = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / loop.rate;
        // The pitch drops from 155 Hz towards 45, reaching about 50 after 0.1 s, and that fall
        // gives the drum its thump.
        phase += kTau * (45.0 + 110.0 * std::exp(-t * 30.0)) / loop.rate;
        loop.Add(s0 + i, gain * static_cast<float>(std::sin(phase) * std::exp(-t * 9.0)), 0.0f);
    }
}

void Snare(Loop& loop, double start, float gain) {
    const auto n = static_cast<std::size_t>(0.22 * loop.rate);
    const auto s0 = static_cast<std::size_t>(start * loop.rate);
    float low = 0.0f;
    for (std::size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / loop.rate;
        const float noise = Noise(static_cast<std::uint32_t>(i + 99991));
        // low follows the slow part of the noise, so noise - low keeps the bright rattle. The 185
        // Hz body under it dies away faster.
        low += 0.35f * (noise - low);
        const float body = static_cast<float>(std::sin(kTau * 185.0 * t) * std::exp(-t * 25.0));
        loop.Add(s0 + i, gain * ((noise - low) * static_cast<float>(std::exp(-t * 18.0)) * 0.8f + body * 0.5f), 0.1f);
    }
}

void Hat(Loop& loop, double start, float gain) {
    const auto n = static_cast<std::size_t>(0.05 * loop.rate);
    const auto s0 = static_cast<std::size_t>(start * loop.rate);
    float previous = 0.0f;
    for (std::size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / loop.rate;
        const float noise = Noise(static_cast<std::uint32_t>(i * 3 + 12345));
        const float high = noise - previous;  // first difference: only the hiss is left
        previous = noise;
        loop.Add(s0 + i, gain * high * static_cast<float>(std::exp(-t * 70.0)), 0.3f);
    }
}

ClipData Finish(const Loop& loop) {
    ClipData c;
    c.rate = loop.rate;
    c.channels = 2;
    c.frames = loop.frames;
    c.samples.resize(loop.frames * 2);
    // The small floor keeps the division below finite when the loop is silent.
    float peak = 1e-6f;
    for (std::size_t i = 0; i < loop.frames; ++i)
        peak = std::max({peak, std::abs(loop.left[i]), std::abs(loop.right[i])});
    // The loudest sample becomes 1.1, and tanh then bends it to 0.8, so the clip peaks near 0.6
    // after the 0.75 factor. Quiet parts pass almost unbent.
    const float scale = 1.1f / peak;
    for (std::size_t i = 0; i < loop.frames; ++i) {
        c.samples[2 * i] = 0.75f * std::tanh(loop.left[i] * scale);
        c.samples[2 * i + 1] = 0.75f * std::tanh(loop.right[i] * scale);
    }
    return c;
}

void Melody(Loop& loop, const std::vector<Note>& notes, double eighth, float gain, float pan) {
    double t = 0.0;
    for (const Note& n : notes) {
        // A note of 0 or less is a rest and only moves time on. With an eighth of 0.25 s, a
        // two-eighth note gets length 0.46 and the next starts at 0.5, while the first one's tail
        // fades out.
        if (n.note > 0) Lead(loop, t, n.eighths * eighth * 0.92, n.note, gain, pan);
        t += n.eighths * eighth;
    }
}

}  // namespace engine::synth
