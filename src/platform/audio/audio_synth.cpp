#include "platform/audio/audio_synth.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/math/hash.hpp"

namespace engine {
namespace {

constexpr double kTau = 6.283185307179586;

// A fixed noise waveform: an integer hash rather than the game's random generator, so that rendering a
// sound never shifts the random sequence the race depends on.
float Noise(std::uint32_t i) { return static_cast<float>(engine::Mix32(i) & 0xffffff) / 8388607.5f - 1.0f; }

double MidiHz(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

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

float Envelope(double t, double attack, double hold, double release) {
    if (t < 0.0) return 0.0f;
    if (t < attack) return static_cast<float>(t / attack);
    if (t < attack + hold) return 1.0f;
    const double r = t - attack - hold;
    return r < release ? static_cast<float>(1.0 - r / release) : 0.0f;
}

// Soft pad: a few sine partials, slightly detuned between the ears.
void Pad(Loop& loop, double start, double length, int note, float gain) {
    const double f = MidiHz(note);
    const double attack = 0.35, release = 0.6;
    const auto n = static_cast<std::size_t>((length + release) * loop.rate);
    const auto s0 = static_cast<std::size_t>(start * loop.rate);
    for (std::size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / loop.rate;
        const float e = gain * Envelope(t, attack, std::max(0.0, length - attack), release);
        if (e <= 0.0f) continue;
        const double pl = kTau * f * 0.998 * t, pr = kTau * f * 1.002 * t;
        const float l = static_cast<float>(std::sin(pl) + 0.35 * std::sin(2 * pl) + 0.12 * std::sin(3 * pl));
        const float r = static_cast<float>(std::sin(pr) + 0.35 * std::sin(2 * pr) + 0.12 * std::sin(3 * pr));
        loop.Add(s0 + i, e * l, -1.0f);
        loop.Add(s0 + i, e * r, 1.0f);
    }
}

// Plucked string (Karplus-Strong): a noise burst circulating in a damped delay line.
void Pluck(Loop& loop, double start, int note, float gain, float pan, double decay = 1.2) {
    const double f = MidiHz(note);
    const auto period = std::max<std::size_t>(2, static_cast<std::size_t>(loop.rate / f));
    std::vector<float> line(period);
    for (std::size_t i = 0; i < period; ++i) line[i] = Noise(static_cast<std::uint32_t>(note * 7919 + i));
    const auto n = static_cast<std::size_t>(decay * loop.rate);
    const auto s0 = static_cast<std::size_t>(start * loop.rate);
    std::size_t k = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t next = (k + 1) % period;
        const float out = line[k];
        line[k] = 0.996f * 0.5f * (line[k] + line[next]);
        k = next;
        const float fade = i > n - 2000 ? static_cast<float>(n - i) / 2000.0f : 1.0f;
        loop.Add(s0 + i, gain * out * fade, pan);
    }
}

// Round bass: a sine with a touch of third harmonic and a short decay.
void Bass(Loop& loop, double start, double length, int note, float gain) {
    const double f = MidiHz(note);
    const auto n = static_cast<std::size_t>((length + 0.05) * loop.rate);
    const auto s0 = static_cast<std::size_t>(start * loop.rate);
    for (std::size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / loop.rate;
        const float e = gain * Envelope(t, 0.008, length * 0.6, length * 0.4 + 0.05) *
                        static_cast<float>(0.6 + 0.4 * std::exp(-t * 6.0));
        const double p = kTau * f * t;
        loop.Add(s0 + i, e * static_cast<float>(std::sin(p) + 0.18 * std::sin(3 * p)), 0.0f);
    }
}

// Lead: a band-limited square with vibrato that comes in after the attack.
void Lead(Loop& loop, double start, double length, int note, float gain, float pan) {
    const double f = MidiHz(note);
    const auto n = static_cast<std::size_t>((length + 0.12) * loop.rate);
    const auto s0 = static_cast<std::size_t>(start * loop.rate);
    double phase = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / loop.rate;
        const float e = gain * Envelope(t, 0.02, std::max(0.0, length - 0.05), 0.15);
        const double vib = 1.0 + 0.004 * std::min(1.0, t * 3.0) * std::sin(kTau * 5.5 * t);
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

// Normalises the loop to a comfortable peak with a gentle saturation, interleaved.
ClipData Finish(const Loop& loop) {
    ClipData c;
    c.rate = loop.rate;
    c.channels = 2;
    c.frames = loop.frames;
    c.samples.resize(loop.frames * 2);
    float peak = 1e-6f;
    for (std::size_t i = 0; i < loop.frames; ++i) peak = std::max({peak, std::abs(loop.left[i]), std::abs(loop.right[i])});
    const float scale = 1.1f / peak;
    for (std::size_t i = 0; i < loop.frames; ++i) {
        c.samples[2 * i] = 0.75f * std::tanh(loop.left[i] * scale);
        c.samples[2 * i + 1] = 0.75f * std::tanh(loop.right[i] * scale);
    }
    return c;
}

struct Chord {
    int root;                // bass note
    std::array<int, 3> pad;  // chord tones
};

// Melody notes in eighths: {note or 0 for a rest, length in eighths}.
struct Note {
    int note;
    int eighths;
};

void Melody(Loop& loop, const std::vector<Note>& notes, double eighth, float gain, float pan) {
    double t = 0.0;
    for (const Note& n : notes) {
        if (n.note > 0) Lead(loop, t, n.eighths * eighth * 0.92, n.note, gain, pan);
        t += n.eighths * eighth;
    }
}

// Menu theme: a relaxed 96 bpm loop in C major, C G Am F C G F G.
ClipData MenuMusic(int rate) {
    const double beat = 60.0 / 96.0, bar = 4 * beat, eighth = beat / 2;
    Loop loop(rate, 8 * bar);
    const std::array<Chord, 8> chords{{{48, {60, 64, 67}}, {43, {59, 62, 67}}, {45, {60, 64, 69}}, {41, {60, 65, 69}},
                                       {48, {60, 64, 67}}, {43, {59, 62, 67}}, {41, {60, 65, 69}}, {43, {59, 62, 67}}}};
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
    Melody(loop,
           {{76, 2}, {79, 2}, {81, 2}, {79, 2}, {74, 4}, {71, 2}, {74, 2}, {72, 2}, {76, 2}, {81, 3}, {79, 1},
            {77, 2}, {76, 2}, {72, 4}, {76, 2}, {79, 2}, {84, 2}, {83, 1}, {81, 1}, {79, 4}, {74, 4},
            {81, 2}, {79, 2}, {77, 2}, {76, 2}, {74, 6}, {0, 2}},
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
           {{69, 2}, {72, 2}, {76, 2}, {74, 1}, {72, 1}, {72, 2}, {69, 2}, {65, 2}, {69, 2}, {67, 2}, {72, 2},
            {76, 3}, {74, 1}, {74, 2}, {71, 2}, {67, 4}, {81, 2}, {79, 1}, {76, 1}, {72, 2}, {76, 2}, {77, 3},
            {76, 1}, {72, 2}, {69, 2}, {67, 2}, {72, 2}, {76, 2}, {79, 2}, {71, 2}, {74, 2}, {79, 2}, {71, 1},
            {74, 1}},
           eighth, 0.09f, -0.3f);
    return Finish(loop);
}

ClipData Mono(int rate, double seconds) {
    ClipData c;
    c.rate = rate;
    c.channels = 1;
    c.frames = static_cast<std::size_t>(seconds * rate);
    c.samples.assign(c.frames, 0.0f);
    return c;
}

// Engine loop at pitch 1: a 72 Hz firing note with a rough edge. 72 whole cycles in the one-second
// loop, and noise that repeats with the loop, so it cycles without a seam.
ClipData EngineLoop(int rate) {
    ClipData c = Mono(rate, 1.0);
    const double f = 72.0;
    float rough = 0.0f;
    for (std::size_t i = 0; i < c.frames; ++i) {
        const double t = static_cast<double>(i) / c.frames;  // 0..1 over the loop
        const double p = kTau * f * t;
        const double firing = std::pow(0.5 + 0.5 * std::cos(p), 6.0);  // one pulse per cycle
        rough += 0.08f * (Noise(static_cast<std::uint32_t>(i)) - rough);
        const double tone = 0.55 * std::sin(p) + 0.3 * std::sin(2 * p + 0.5) + 0.18 * std::sin(3 * p + 1.1) +
                            0.1 * std::sin(5 * p);
        c.samples[i] = static_cast<float>(0.45 * tone + 0.5 * firing - 0.2 + 1.6 * rough * firing);
    }
    return c;
}

// Tyre squeal: a wavering tone near 1 kHz over a band of hiss; the waver has whole cycles per loop.
ClipData SkidLoop(int rate) {
    ClipData c = Mono(rate, 2.0);
    double phase = 0.0;
    float low = 0.0f, band = 0.0f;
    for (std::size_t i = 0; i < c.frames; ++i) {
        const double u = static_cast<double>(i) / c.frames;
        const double f = 1050.0 + 60.0 * std::sin(kTau * 3 * u) + 25.0 * std::sin(kTau * 7 * u + 1.0);
        phase += kTau * f / rate;
        const float noise = Noise(static_cast<std::uint32_t>(i + 4242));
        low += 0.25f * (noise - low);
        band += 0.5f * ((noise - low) - band);
        const double swell = 0.75 + 0.25 * std::sin(kTau * 2 * u);
        c.samples[i] = static_cast<float>(swell * (0.32 * std::sin(phase) + 0.1 * std::sin(2 * phase)) + 0.25 * band);
    }
    return c;
}

// Button click: a short bright tick with a soft body.
ClipData Click(int rate) {
    ClipData c = Mono(rate, 0.06);
    for (std::size_t i = 0; i < c.frames; ++i) {
        const double t = static_cast<double>(i) / rate;
        c.samples[i] = static_cast<float>(0.6 * std::sin(kTau * 1900.0 * t) * std::exp(-t / 0.006) +
                                          0.35 * std::sin(kTau * 620.0 * t) * std::exp(-t / 0.02));
    }
    return c;
}

struct Recipe {
    std::string_view name;
    double seconds;
    ClipData (*render)(int rate);
    int maxRate;  // frames per second the sound needs at most; the mixer resamples
};

constexpr double kMenuSeconds = 8 * 4 * 60.0 / 96.0;
constexpr double kRaceSeconds = 8 * 4 * 60.0 / 132.0;

constexpr std::array<Recipe, 5> kRecipes{{
    {"synth:engine", 1.0, EngineLoop, 48000},
    {"synth:skid", 2.0, SkidLoop, 48000},
    {"synth:click", 0.06, Click, 48000},
    // The music has nothing above 16 kHz worth the time and memory of a higher rate.
    {"synth:menu_music", kMenuSeconds, MenuMusic, 32000},
    {"synth:race_music", kRaceSeconds, RaceMusic, 32000},
}};

const Recipe* Find(std::string_view name) {
    for (const Recipe& r : kRecipes)
        if (r.name == name) return &r;
    return nullptr;
}

}  // namespace

std::optional<double> SynthLength(std::string_view name) {
    const Recipe* r = Find(name);
    return r ? std::optional<double>(r->seconds) : std::nullopt;
}

std::optional<ClipData> RenderSynth(std::string_view name, int rate) {
    const Recipe* r = Find(name);
    if (!r) return std::nullopt;
    return r->render(std::min(rate, r->maxRate));
}

}  // namespace engine
