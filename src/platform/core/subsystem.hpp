#pragma once
// A back-end the frame loop drives at fixed points (input, physics, rendering, audio). Each back-end
// sits behind this one interface so the loop does not know which ones are present.

namespace engine {

class Engine;
class Scene;

class Subsystem {
public:
    virtual ~Subsystem() = default;
    virtual void BeginFrame(Engine&) {}              // poll input, before any game code of the frame
    virtual void FixedStep(Engine&, float dt) {}     // after every FixedUpdate: simulate, deliver contacts
    virtual void AfterFixedSteps(Engine&) {}         // once a frame after its fixed steps (even none), before Update
    virtual void Render(Engine&) {}                  // after LateUpdate
    virtual void EndFrame(Engine&) {}                // after the end-of-frame routines
    virtual void SceneUnloading(Engine&, Scene&) {}  // before a scene's objects are destroyed

    // Renderers say whether their frames are drawn at all; the first renderer installed decides
    // Engine::framesDrawn(). Other back-ends are no renderers.
    virtual bool isRenderer() const { return false; }
    virtual bool drawsFrames() const { return false; }
};

}  // namespace engine
