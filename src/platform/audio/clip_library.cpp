/*
 * Turns a clip name into shared sample data, made by the synthesiser or read from a WAV or Ogg
 * file, and keeps it for the next caller. Get is the way in: it looks in the cache, then among the
 * renders Prefetch has started, and only then calls Load. The two maps have no lock, so calls must
 * not overlap; the render workers touch neither map.
 */
#include "platform/audio/clip_library.hpp"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdlib>

#include "platform/audio/audio_synth.hpp"
#include "platform/base/log.hpp"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#pragma GCC diagnostic ignored "-Wpedantic"
#pragma GCC diagnostic ignored "-Wunused-value"
#pragma GCC diagnostic ignored "-Wmisleading-indentation"
#include <stb/stb_vorbis.h>
#pragma GCC diagnostic pop

namespace engine {

std::shared_ptr<const ClipData> ClipLibrary::Get(const std::string& name) {
    if (name.empty()) return nullptr;
    auto it = clips_.find(name);
    if (it != clips_.end()) return it->second;
    std::shared_ptr<const ClipData> clip;
    if (auto p = pending_.find(name); p != pending_.end()) {
        // Blocks until the worker is done. A future gives its value only once, so the entry is
        // dropped and the clip lives in the cache from here on.
        clip = p->second.get();
        pending_.erase(p);
    } else {
        clip = Load(name);
    }
    // A null result is stored too, so a name that failed is not tried again on every play.
    clips_[name] = clip;
    return clip;
}

void ClipLibrary::Prefetch(const std::string& name) {
    // A name SynthLength does not know is turned away, so with decoding on a sound file is read at
    // its first Get.
    if (!decode_ || clips_.count(name) || pending_.count(name) || !SynthLength(name)) return;
    const int rate = rate_;
    // The task holds its own copies of name and rate and so needs nothing from the library object
    // while it runs.
    pending_[name] = std::async(std::launch::async, [name, rate]() -> std::shared_ptr<const ClipData> {
        auto clip = RenderSynth(name, rate);
        return clip ? std::make_shared<ClipData>(std::move(*clip)) : nullptr;
    });
}

void ClipLibrary::Preload(const std::string& name) {
    if (name.empty() || clips_.count(name)) return;
    if (decode_) {
        Prefetch(name);
        return;
    }
    Get(name);
}

std::shared_ptr<const ClipData> ClipLibrary::Load(const std::string& name) {
    if (name.rfind("synth:", 0) == 0) {
        if (!decode_) {
            if (auto seconds = SynthLength(name)) {
                auto c = std::make_shared<ClipData>();
                c->rate = rate_;
                // Without decoding only the length counts: 1.5 s at a rate of 48000 gives 72000
                // frames and no samples.
                c->frames = static_cast<std::size_t>(*seconds * rate_);
                return c;
            }
        } else if (auto clip = RenderSynth(name, rate_)) {
            return std::make_shared<ClipData>(std::move(*clip));
        }
        Log::Error("Sound '" + name + "': no such synthesised sound");
        return nullptr;
    }
    const auto file = assetDir_ / name;
    std::string ext = file.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char ch) { return std::tolower(ch); });
    std::shared_ptr<ClipData> clip;
    if (ext == ".wav") clip = std::const_pointer_cast<ClipData>(LoadWav(file));
    else if (ext == ".ogg") clip = std::const_pointer_cast<ClipData>(LoadOgg(file));
    else Log::Error("Sound '" + name + "': only .wav and .ogg files can be played");
    // The file was read in full to learn its rate and length; only the samples are given back.
    if (clip && !decode_) {
        clip->samples.clear();
        clip->samples.shrink_to_fit();
    }
    return clip;
}

std::shared_ptr<const ClipData> ClipLibrary::LoadWav(const std::filesystem::path& file) {
    SDL_AudioSpec spec;
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(file.string().c_str(), &spec, &buffer, &length)) {
        Log::Error("Sound '" + file.string() + "': " + SDL_GetError());
        return nullptr;
    }
    const Uint8 channels = std::min<Uint8>(spec.channels, 2);
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_F32SYS, channels, spec.freq) < 0) {
        Log::Error("Sound '" + file.string() + "': " + SDL_GetError());
        SDL_FreeWAV(buffer);
        return nullptr;
    }
    // SDL converts in place, so the buffer needs room for the largest intermediate result,
    // len_mult times the source size.
    std::vector<Uint8> work(static_cast<std::size_t>(length) * std::max(1, cvt.len_mult));
    std::copy(buffer, buffer + length, work.begin());
    SDL_FreeWAV(buffer);
    cvt.buf = work.data();
    cvt.len = static_cast<int>(length);
    if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) {
        Log::Error("Sound '" + file.string() + "': " + SDL_GetError());
        return nullptr;
    }
    // One second of 16-bit stereo at 44100 Hz is 176400 bytes before and 352800 after conversion:
    // 88200 floats, 44100 frames. The file's own rate is kept because the mixer resamples.
    const int bytes = cvt.needed ? cvt.len_cvt : static_cast<int>(length);
    auto clip = std::make_shared<ClipData>();
    clip->rate = spec.freq;
    clip->channels = channels;
    clip->samples.resize(static_cast<std::size_t>(bytes) / sizeof(float));
    std::copy(work.begin(), work.begin() + bytes, reinterpret_cast<Uint8*>(clip->samples.data()));
    clip->frames = clip->samples.size() / channels;
    return clip;
}

std::shared_ptr<const ClipData> ClipLibrary::LoadOgg(const std::filesystem::path& file) {
    int channels = 0, rate = 0;
    short* pcm = nullptr;
    const int frames = stb_vorbis_decode_filename(file.string().c_str(), &channels, &rate, &pcm);
    if (frames <= 0 || !pcm || channels <= 0) {
        Log::Error("Sound '" + file.string() + "': not a readable Ogg Vorbis file");
        std::free(pcm);
        return nullptr;
    }
    auto clip = std::make_shared<ClipData>();
    clip->rate = rate;
    clip->channels = std::min(channels, 2);
    clip->frames = static_cast<std::size_t>(frames);
    clip->samples.resize(clip->frames * clip->channels);
    // The strides differ above two channels: with six, frame 10 reads pcm[60] and pcm[61] into
    // samples 20 and 21, and the other four are dropped.
    for (std::size_t f = 0; f < clip->frames; ++f)
        for (int ch = 0; ch < clip->channels; ++ch)
            clip->samples[f * clip->channels + ch] = pcm[f * channels + ch] / 32768.0f;
    std::free(pcm);
    return clip;
}

}  // namespace engine
