/*
 * Adds the engine's component types to one registry: the UI, audio, render and physics groups
 * through their own functions, then Animator, which is added here directly.
 */
#include "platform/register_engine.hpp"

#include "platform/animation/animator.hpp"
#include "platform/audio/register_audio.hpp"
#include "platform/physics/register_physics.hpp"
#include "platform/render/register_render.hpp"
#include "platform/ui/register_ui.hpp"

namespace engine {

void RegisterEngineComponents(ComponentRegistry& registry) {
    RegisterUIComponents(registry);
    RegisterAudioComponents(registry);
    RegisterRenderComponents(registry);
    RegisterPhysicsComponents(registry);
    registry.Add<Animator>("Animator");
}

}  // namespace engine
