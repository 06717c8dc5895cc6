#include "game/register.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/render/register_render.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/slider.hpp"
#include "platform/ui/text.hpp"

namespace tricircuit {

void RegisterPlatformComponents(engine::ComponentRegistry& registry) {
    registry.Add<engine::Text>("Text");
    registry.Add<engine::Slider>("Slider");
    registry.Add<engine::Button>("Button");
    registry.Add<engine::AudioSource>("AudioSource");
    engine::RegisterRenderComponents(registry);
}

}  // namespace tricircuit
