#pragma once
// What the renderer draws in one frame, gathered from the active render components of the loaded scenes.
// The vectors keep their capacity from frame to frame, so a steady scene gathers without allocating.
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/component.hpp"
#include "platform/geometry/mesh.hpp"
#include "platform/render/material.hpp"

namespace engine {

class Camera;
class Light;
class RenderSettings;
class ParticleSystem;
class TrailRenderer;
class ImageEffect;
class RenderPass;

struct MeshDraw {
    MeshPtr mesh;
    const Material* material = nullptr;
    glm::mat4 model{1.0f};
    bool castShadows = true;
    bool receiveShadows = true;
    bool billboard = false;  // turned to face the camera, keeping its position and scale
};

struct RenderFrame {
    std::vector<Camera*> cameras;
    std::vector<const Light*> lights;
    const RenderSettings* settings = nullptr;
    std::vector<MeshDraw> meshes;
    std::vector<const ParticleSystem*> particles;
    std::vector<const TrailRenderer*> trails;
    std::vector<ImageEffect*> effects;
    std::vector<RenderPass*> passes;

    void Clear() {
        cameras.clear();
        lights.clear();
        settings = nullptr;
        meshes.clear();
        particles.clear();
        trails.clear();
        effects.clear();
        passes.clear();
    }
};

// Base of every component the renderer draws or consults: it adds itself to the frame.
class RenderComponent : public Component {
public:
    virtual void Gather(RenderFrame& frame) = 0;

protected:
    // Whether this run may draw frames. A renderer that never draws (the headless runs without a
    // screenshot) promises that nobody will see what a component would draw, so work whose only product
    // is a drawn picture can be left out; without any renderer (a component on its own) nothing is known
    // and everything is done.
    bool FramesDrawn() const;
};

// Walks the active objects of the loaded scenes (depth first) and lets each enabled render component add
// itself to the frame.
void GatherFrame(Engine& engine, RenderFrame& frame);

}  // namespace engine
