/*
 * Rebuilds the frame's draw lists by walking both scenes and letting components add themselves.
 */
#include "platform/render/render_frame.hpp"

#include "platform/core/engine.hpp"
#include "platform/render/renderer.hpp"

namespace engine {

namespace {
void GatherObject(const GameObject& object, RenderFrame& frame) {
    // Returning here also skips the children, so an inactive parent hides its whole subtree.
    if (!object.activeSelf()) return;
    for (const auto& c : object.components())
        if (c->enabled())
            if (auto* r = dynamic_cast<RenderComponent*>(c.get())) r->Gather(frame);
    for (std::size_t i = 0; i < object.childCount(); ++i) GatherObject(*object.GetChild(i), frame);
}
}  // namespace

bool RenderComponent::FramesDrawn() const { return engine().framesDrawn(); }

void GatherFrame(Engine& engine, RenderFrame& frame) {
    frame.Clear();
    // The active scene goes first, so its RenderSettings win over persistent ones.
    for (Scene* scene : {engine.activeScene(), &engine.persistentScene()}) {
        if (!scene) continue;
        for (std::size_t i = 0; i < scene->rootCount(); ++i) GatherObject(*scene->GetRoot(i), frame);
    }
}

}  // namespace engine
