/*
 * Ties each render component type to the string name it is created under in the registry it is
 * handed. Nothing is kept here; the registry passed in holds the result.
 */
#include "platform/render/register_render.hpp"

#include "platform/core/execution_order.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/camera_noise.hpp"
#include "platform/render/light.hpp"
#include "platform/render/mesh_library.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/particle_system.hpp"
#include "platform/render/procedural_mesh.hpp"
#include "platform/render/render_settings.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/render/trail_renderer.hpp"
#include "platform/render/virtual_camera.hpp"

namespace engine {

void RegisterRenderComponents(ComponentRegistry& registry) {
    registry.Add<Camera>("Camera");
    registry.Add<Light>("Light");
    registry.Add<RenderSettings>("RenderSettings");
    registry.Add<MeshRenderer>("MeshRenderer");
    registry.Add<ProceduralMesh>("ProceduralMesh");
    registry.Add<MeshFilter>("MeshFilter");
    registry.Add<SpriteRenderer>("SpriteRenderer");
    registry.Add<CameraNoise>("CameraNoise");
    // From here on an execution order is passed as well. Particle systems and trails share one
    // value, so this list ranks neither before the other.
    registry.Add<VirtualCamera>("VirtualCamera", order::kCamera);
    registry.Add<ParticleSystem>("ParticleSystem", order::kEffects);
    registry.Add<TrailRenderer>("TrailRenderer", order::kEffects);
}

}  // namespace engine
