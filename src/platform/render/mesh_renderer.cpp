/*
 * Keeps the material slots of a renderer and submits one frame entry for each filled slot. owned_
 * runs parallel to sharedMaterials and marks the slots that already hold a private copy, which
 * OwnSlot makes on first access through material() or materials().
 */
#include "platform/render/mesh_renderer.hpp"

#include "platform/core/game_object.hpp"

namespace engine {

void MeshRenderer::Awake() {
    if (sharedMaterials.empty()) sharedMaterials.push_back(std::make_shared<Material>());
    owned_.assign(sharedMaterials.size(), false);
}

void MeshRenderer::SetSharedMaterial(MaterialPtr m) {
    if (sharedMaterials.empty()) sharedMaterials.emplace_back();
    sharedMaterials[0] = std::move(m);
    owned_.resize(sharedMaterials.size(), false);
    // The new material counts as shared, so the next material() call copies it before handing it
    // out.
    owned_[0] = false;
}

void MeshRenderer::OwnSlot(std::size_t i) {
    // The slot list may have changed length since the last call; added slots start as shared.
    owned_.resize(sharedMaterials.size(), false);
    if (owned_[i]) return;
    auto copy = std::make_shared<Material>(sharedMaterials[i] ? *sharedMaterials[i] : Material{});
    copy->name += " (Instance)";
    sharedMaterials[i] = std::move(copy);
    owned_[i] = true;
}

Material* MeshRenderer::material() {
    if (sharedMaterials.empty()) sharedMaterials.emplace_back();
    OwnSlot(0);
    return sharedMaterials[0].get();
}

const std::vector<MaterialPtr>& MeshRenderer::materials() {
    for (std::size_t i = 0; i < sharedMaterials.size(); ++i) OwnSlot(i);
    return sharedMaterials;
}

void MeshRenderer::Gather(RenderFrame& frame) {
    if (!mesh || mesh->indices.empty()) return;
    const glm::mat4 model = transform().LocalToWorld();
    // Each entry carries the whole mesh, so two materials submit it twice.
    for (const MaterialPtr& m : sharedMaterials)
        if (m) frame.meshes.push_back({mesh, m.get(), model, castShadows, receiveShadows});
}

}  // namespace engine
