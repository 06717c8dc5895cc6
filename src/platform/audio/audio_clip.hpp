#pragma once
// A sound named the way designers write it: a file under assets/ ("sounds/horn.wav", "sounds/theme.ogg")
// or one the audio system synthesises ("synth:engine"; audio_synth.hpp lists them). Components hold the
// name only; the audio system loads the samples on first play, so headless runs never decode anything.
#include <string>

#include "platform/core/fields.hpp"

namespace engine {

struct AudioClip {
    std::string name;

    bool empty() const { return name.empty(); }
    explicit operator bool() const { return !name.empty(); }
    friend bool operator==(const AudioClip&, const AudioClip&) = default;
};

template <>
struct FieldCodec<AudioClip> {
    static void Read(const Json& j, AudioClip& v, LoadContext&) {
        if (j.is_null()) {
            v.name.clear();
            return;
        }
        if (!j.is_string()) throw FieldError("expected a sound name, found " + std::string(j.type_name()));
        v.name = j.get<std::string>();
    }
    static Json Write(const AudioClip& v) { return v.empty() ? Json(nullptr) : Json(v.name); }
};

}  // namespace engine
