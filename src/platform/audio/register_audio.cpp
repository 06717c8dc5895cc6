/*
 * Ties the AudioSource component type to its name in the given registry.
 */
#include "platform/audio/register_audio.hpp"

#include "platform/audio/audio_source.hpp"

namespace engine {

void RegisterAudioComponents(ComponentRegistry& registry) { registry.Add<AudioSource>("AudioSource"); }

}  // namespace engine
