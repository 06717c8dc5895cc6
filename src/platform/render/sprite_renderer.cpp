/*
 * Queues one textured quad per sprite for drawing. Awake must run before Gather: it fetches the
 * quad that sprites share and makes a material of the sprite's own, which Gather refills from the
 * designer fields on each call.
 */
#include "platform/render/sprite_renderer.hpp"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/game_object.hpp"

namespace engine {

namespace {
MeshPtr UnitQuad() {
    static MeshPtr quad = [] {
        Mesh m;
        m.name = "SpriteQuad";
        m.positions = {{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}};
        m.normals.assign(4, glm::vec3(0, 0, -1));
        // Texture rows start at the top, so the bottom corners take v = 1.
        m.uvs = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
        m.colors.assign(4, glm::vec4(1.0f));
        m.indices = {0, 2, 1, 0, 3, 2};
        return std::make_shared<const Mesh>(std::move(m));
    }();
    return quad;
}
}  // namespace

void SpriteRenderer::Awake() {
    quad_ = UnitQuad();
    material_ = std::make_shared<Material>();
    material_->name = "Sprite";
    material_->shader = "Transparent";
    material_->doubleSided = true;
    material_->SetFloat("unlit", 1.0f);
}

void SpriteRenderer::Gather(RenderFrame& frame) {
    material_->mainTexture = sprite;
    material_->color = color;
    const glm::mat4 model = glm::scale(transform().LocalToWorld(), glm::vec3(size, 1.0f));
    // The frame gets a bare pointer, so the material must outlive the frame's use of it.
    frame.meshes.push_back({quad_, material_.get(), model, false, false, billboard});
}

}  // namespace engine
