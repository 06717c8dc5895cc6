#pragma once
// A sound named the way designers write it: a file under assets/ ("sounds/horn.wav", "sounds/theme.ogg")
// or one the audio system synthesises ("synth:engine"; audio_synth.hpp lists them). Components hold the
// name only; the audio system readies each clip a scene or prefab names as it loads (a headless run keeps
// only its length, so it never decodes anything; synthesised ones render on a worker thread).
#include <string>

#include "platform/core/fields.hpp"

namespace engine {

class Engine;

struct AudioClip {
    std::string name;

    bool empty() const { return name.empty(); }
    explicit operator bool() const { return !name.empty(); }
    friend bool operator==(const AudioClip&, const AudioClip&) = default;
};

// Readies a sound named by a loaded scene or prefab with the engine's audio system, if it has one, so that
// its first play loads nothing (audio_system.cpp).
void PreloadClip(Engine& engine, const std::string& name);

template <>
struct FieldCodec<AudioClip> {
    static void Read(const Json& j, AudioClip& v, LoadContext& ctx) {
        if (j.is_null()) {
            v.name.clear();
            return;
        }
        if (!j.is_string()) throw FieldError("expected a sound name, found " + std::string(j.type_name()));
        v.name = j.get<std::string>();
        if (ctx.engine) PreloadClip(*ctx.engine, v.name);
    }
    static Json Write(const AudioClip& v) { return v.empty() ? Json(nullptr) : Json(v.name); }
};

}  // namespace engine
