#include "platform/base/random.hpp"

#include <vector>

#include "platform/render/particle_system.hpp"
#include "support/engine_fixture.hpp"

namespace tricircuit::testing {
namespace {

// The game's draws (power-ups, the demo's choices) come out the same whatever the particles throw, and
// the particles themselves repeat with the seed.
TEST_F(EngineTest, ParticlesLeaveTheGamesRandomDrawsAlone) {
    ASSERT_TRUE(LoadText(R"({"objects": [{"name": "Dust", "components": [{"type": "ParticleSystem"}]}]})"));
    auto* dust = Engine().Find("Dust")->GetComponent<engine::ParticleSystem>();
    std::vector<int> game;
    std::vector<float> effects;
    for (const int particles : {0, 200, 200}) {
        engine::Random::Seed(7);
        dust->Clear();
        dust->Emit(particles);
        game.push_back(engine::Random::Range(0, 1 << 30));
        effects.push_back(engine::Random::effectValue());
    }
    EXPECT_EQ(game[0], game[1]);
    EXPECT_EQ(game[1], game[2]);
    EXPECT_NE(effects[0], effects[1]) << "the particles drew from the effects' stream";
    EXPECT_EQ(effects[1], effects[2]);
}

}  // namespace
}  // namespace tricircuit::testing
