#include <memory>

#include "platform/render/particle_system.hpp"
#include "platform/render/renderer.hpp"
#include "platform/render/trail_renderer.hpp"
#include "support/engine_fixture.hpp"

namespace tricircuit::testing {
namespace {

// A moving emitter with a stream of particles (and a burst when play starts), one that plays for half a
// second, and a trail: with a renderer that never draws, the streams and the trail's points are left out,
// while bursts, play times and their ends stay as they are with frames drawn.
class EffectsTest : public EngineTest {
protected:
    void Run(bool drawn) {
        std::unique_ptr<engine::Renderer> renderer;
        if (!drawn) {
            engine::RendererOptions options;
            options.kind = engine::RendererKind::Null;
            renderer = engine::CreateRenderer(options);
            Engine().AddSubsystem(renderer.get());
        }
        engine::GameObject* emitter = Engine().CreateObject("Smoke");
        stream = emitter->AddComponent<engine::ParticleSystem>();
        stream->emissionRate = 200;
        stream->burstCount = 5;
        stream->startLifetime = 10.0f;
        stream->Stop();
        stream->Play();  // again, with the burst set
        once = Engine().CreateObject("Puff")->AddComponent<engine::ParticleSystem>();
        once->looping = false;
        once->duration = 0.5f;
        trail = emitter->AddComponent<engine::TrailRenderer>();
        for (int i = 0; i < 20; ++i) {
            emitter->transform.localPosition.z += 0.2f;
            Frames(1);
        }
        EXPECT_TRUE(once->isPlaying());
        Frames(20);
        EXPECT_FALSE(once->isPlaying()) << "half a second of play is over";
        EXPECT_TRUE(stream->isPlaying());
        if (renderer) Engine().RemoveSubsystem(renderer.get());
    }
    engine::ParticleSystem* stream = nullptr;
    engine::ParticleSystem* once = nullptr;
    engine::TrailRenderer* trail = nullptr;
};

TEST_F(EffectsTest, WithFramesDrawnParticlesStreamAndTrailsRecord) {
    Run(true);
    EXPECT_GT(stream->particleCount(), 100);
    EXPECT_GT(trail->positionCount(), 10);
}

TEST_F(EffectsTest, ARendererThatNeverDrawsKeepsBurstsAndPlayTimesButNoStreamOrTrail) {
    Run(false);
    EXPECT_EQ(stream->particleCount(), 5) << "the burst of the start";
    EXPECT_EQ(trail->positionCount(), 0);
}

}  // namespace
}  // namespace tricircuit::testing
