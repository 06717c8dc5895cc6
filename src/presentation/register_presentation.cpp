/*
 * Registers the presentation components under their string names and then adds the synthesised
 * music and effects, so that a single call makes both the components and the sound clips available
 * by name.
 */
#include "game/register.hpp"
#include "presentation/bill_board_sprite.hpp"
#include "presentation/custom_post_processing.hpp"
#include "presentation/custom_render_pass.hpp"
#include "presentation/music.hpp"
#include "presentation/override_pointer_handler.hpp"
#include "presentation/rotate_anim.hpp"
#include "presentation/sound_effects.hpp"
#include "presentation/sound_manager.hpp"
#include "presentation/tween_functions.hpp"
#include "presentation/uv_scroll.hpp"

namespace tricircuit {

void RegisterPresentationComponents(engine::ComponentRegistry& registry) {
    registry.Add<UVscroll>("UVscroll");
    registry.Add<BillBoardSprite>("BillBoardSprite");
    registry.Add<RotateAnim>("RotateAnim");
    registry.Add<SoundManager>("SoundManager");
    registry.Add<CustomPostProcessing>("CustomPostProcessing");
    registry.Add<CustomRenderPass>("CustomRenderPass");
    registry.Add<TweenFunctions>("TweenFunctions");
    registry.Add<OverridePointerHandler>("OverridePointerHandler");
    // The music loops the scenes name as clips.
    RegisterMusic();
    // Takes no registry, like the call above: the effects go to the synthesiser, under clip names
    // such as "synth:coin".
    RegisterSoundEffects();
}

}  // namespace tricircuit
