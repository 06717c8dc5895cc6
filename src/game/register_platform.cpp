#include "game/register.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/render/register_render.hpp"
#include "platform/ui/register_ui.hpp"

namespace tricircuit {

void RegisterPlatformComponents(engine::ComponentRegistry& registry) {
    engine::RegisterUIComponents(registry);
    registry.Add<engine::AudioSource>("AudioSource");
    engine::RegisterRenderComponents(registry);
}

}  // namespace tricircuit
