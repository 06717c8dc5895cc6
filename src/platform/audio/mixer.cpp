/*
 * Plays clips through a fixed array of voices and sums them into one stereo buffer, resampling
 * each from its own rate. Start takes a slot, SetGroup gives it gain, pitch and pan, Mix moves it
 * forward, and Reap frees it after its end. The id and group arrays mirror the voices, so a slot
 * must be filled and cleared in all three together. Gain and pan changes are only targets, which
 * the next mixed buffer reaches.
 */
#include "platform/audio/mixer.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

// A new voice has a target gain of 0 and stays silent until SetGroup runs, so the audio system
// calls both under one lock. With all slots busy the sound is dropped; no playing voice is cut off
// for it.
std::uint32_t Mixer::Start(std::shared_ptr<const ClipData> clip, std::uint32_t group, bool loop, float scale) {
    if (!clip || clip->frames == 0) return 0;
    for (std::size_t i = 0; i < voices_.size(); ++i) {
        if (ids_[i] != 0) continue;
        Voice& v = voices_[i];
        v = Voice{};
        v.id = nextId_++;
        // Id 0 means a free slot or no voice, so the counter skips it when it wraps.
        if (nextId_ == 0) nextId_ = 1;
        v.group = group;
        v.clip = std::move(clip);
        v.loop = loop;
        v.scale = scale;
        ids_[i] = v.id;
        groups_[i] = group;
        used_ = std::max(used_, i + 1);
        return v.id;
    }
    return 0;
}

// Resetting the voice also drops its hold on the clip. used_ then shrinks past free slots at the
// end: with slots 0 to 2 busy, freeing 1 leaves it at 3, and freeing 2 after that brings it to 1.
// Loops that call this may end early, since only free slots are cut off.
void Mixer::Free(std::size_t slot) {
    voices_[slot] = Voice{};
    ids_[slot] = groups_[slot] = 0;
    while (used_ > 0 && ids_[used_ - 1] == 0) --used_;
}

Mixer::Voice* Mixer::Find(std::uint32_t voice) {
    if (voice == 0) return nullptr;
    for (std::size_t i = 0; i < used_; ++i)
        if (ids_[i] == voice) return &voices_[i];
    return nullptr;
}

const Mixer::Voice* Mixer::Find(std::uint32_t voice) const { return const_cast<Mixer*>(this)->Find(voice); }

void Mixer::Stop(std::uint32_t voice) {
    if (voice == 0) return;
    for (std::size_t i = 0; i < used_; ++i)
        if (ids_[i] == voice) return Free(i);
}

void Mixer::StopGroup(std::uint32_t group) {
    for (std::size_t i = 0; i < used_; ++i)
        if (groups_[i] == group && ids_[i] != 0) Free(i);
}

void Mixer::SetGroup(std::uint32_t group, float gain, float pitch, float pan) {
    for (std::size_t i = 0; i < used_; ++i) {
        // Most voices belong to other groups: that test comes first.
        if (groups_[i] != group || ids_[i] == 0) continue;
        Voice& v = voices_[i];
        // A one-shot's scale can lift it above the group's range: gain 0.5 with scale 3 gives 1.5.
        v.targetGain = std::clamp(gain * v.scale, 0.0f, 4.0f);
        v.pitch = std::clamp(pitch, 0.0f, 3.0f);
        v.targetPan = std::clamp(pan, -1.0f, 1.0f);
        if (v.fresh) {
            v.gain = v.targetGain;
            v.pan = v.targetPan;
        }
    }
}

void Mixer::SetLoop(std::uint32_t voice, bool loop) {
    if (Voice* v = Find(voice)) v->loop = loop;
}

void Mixer::SetPaused(std::uint32_t voice, bool paused) {
    if (Voice* v = Find(voice)) v->paused = paused;
}

// An ended voice keeps its slot until Reap but already counts as inactive, which lets the audio
// system notice the end before the id disappears.
bool Mixer::IsActive(std::uint32_t voice) const {
    const Voice* v = Find(voice);
    return v && !v->ended;
}

double Mixer::Position(std::uint32_t voice) const {
    const Voice* v = Find(voice);
    return v && v->clip->rate > 0 ? v->position / v->clip->rate : 0.0;
}

void Mixer::Reap() {
    for (std::size_t i = 0; i < used_; ++i)
        if (ids_[i] != 0 && voices_[i].ended) Free(i);
}

int Mixer::activeVoices() const {
    return static_cast<int>(
        std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.id && !v.ended; }));
}

void Mixer::Mix(float* stereo, int frames) {
    if (stereo) std::fill(stereo, stereo + 2 * frames, 0.0f);
    for (std::size_t i = 0; i < used_; ++i)
        if (Voice& v = voices_[i]; v.id != 0 && !v.ended && !v.paused) MixVoice(v, stereo, frames);
}

void Mixer::MixVoice(Voice& v, float* stereo, int frames) {
    const ClipData& c = *v.clip;
    // Clip frames per output frame: a 44100 Hz clip at pitch 1 into 48000 Hz moves 0.91875 each
    // time, and pitch 0 stands still.
    const double step = static_cast<double>(v.pitch) * c.rate / outputRate_;
    const double length = static_cast<double>(c.frames);
    // The gain ramps across the buffer so that mute and volume changes do not click.
    const float gainStart = v.gain;
    const float gainStep = (v.targetGain - v.gain) / static_cast<float>(frames);
    // Panned, the far ear hears less; the near one keeps the full gain.
    const float panStart = v.pan;
    const float panStep = (v.targetPan - v.pan) / static_cast<float>(frames);
    v.fresh = false;
    // A muted voice, or one without samples, takes the short path: its position jumps by the whole
    // buffer, so it still ends or loops on time.
    const bool audible = stereo && !c.samples.empty() && (gainStart > 0.0f || v.targetGain > 0.0f);
    if (!audible) {
        v.position += step * frames;
        v.gain = v.targetGain;
        v.pan = v.targetPan;
    } else {
        const float* s = c.samples.data();
        for (int i = 0; i < frames; ++i) {
            if (v.position >= length) {
                if (!v.loop) break;
                // The overshoot is kept so the loop does not drift: position 100.5 in a clip of
                // 100 frames becomes 0.5.
                v.position = std::fmod(v.position, length);
            }
            const std::size_t i0 = static_cast<std::size_t>(v.position);
            std::size_t i1 = i0 + 1;
            // The last frame blends into the first when looping, and into itself otherwise, so
            // nothing is read past the end.
            if (i1 >= c.frames) i1 = v.loop ? 0 : i0;
            const float t = static_cast<float>(v.position - static_cast<double>(i0));
            const float g = gainStart + gainStep * static_cast<float>(i);
            const float pan = panStart + panStep * static_cast<float>(i);
            // Pan 0.5 gives the left ear half the gain and the right ear all of it.
            const float gl = g * std::min(1.0f, 1.0f - pan), gr = g * std::min(1.0f, 1.0f + pan);
            if (c.channels == 2) {
                stereo[2 * i] += gl * (s[2 * i0] + (s[2 * i1] - s[2 * i0]) * t);
                stereo[2 * i + 1] += gr * (s[2 * i0 + 1] + (s[2 * i1 + 1] - s[2 * i0 + 1]) * t);
            } else {
                const float m = s[i0] + (s[i1] - s[i0]) * t;
                stereo[2 * i] += gl * m;
                stereo[2 * i + 1] += gr * m;
            }
            v.position += step;
        }
        v.gain = v.targetGain;
        v.pan = v.targetPan;
    }
    // Both paths can leave the position at or past the end, so wrapping or ending is settled here
    // before anyone asks for it.
    if (v.position >= length) {
        if (v.loop) v.position = std::fmod(v.position, length);
        else v.ended = true;
    }
}

}  // namespace engine
