// The tutorial race driven as a first-time player drives it: holding the throttle from the first
// prompt on, and reading each prompt as it comes.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include <glm/glm.hpp>

#include "platform/ui/ui_press.hpp"
#include "race/game_manager.hpp"
#include "vehicles/arcade_vehicle_controller.hpp"
#include "vehicles/kart_fixture.hpp"

namespace tricircuit::testing {
namespace {

const std::string kPrompts = "Canvas/Tutorial/";

// The kart fixture's engine and input, on the real tutorial scene instead of its generated ground.
class TutorialDriveTest : public KartTest {
protected:
    void SetUp() override {
        KartTest::SetUp();
        ASSERT_TRUE(LoadAsset("Tutorial"));
    }
    bool Shown(const std::string& prompt) { return Engine().Find(kPrompts + prompt) != nullptr; }
    void UntilFrozen(double limit = 20.0) {
        const double start = Time().unscaledTime;
        while (Time().timeScale > 0.0f && Time().unscaledTime - start < limit) Frames(1);
    }
    // m from a point to the road's centre line (the AI circuit round the track), across the road.
    float FromCentreLine(glm::vec3 p) {
        engine::GameObject* circuit = Engine().Find("LevelManager/Level1/Track1/Circuit");
        EXPECT_NE(circuit, nullptr);
        if (!circuit) return std::numeric_limits<float>::max();
        float best = std::numeric_limits<float>::max();
        const int n = static_cast<int>(circuit->childCount());
        p.y = 0.0f;
        for (int i = 0; i < n; ++i) {
            glm::vec3 a = circuit->GetChild(i)->transform.position(),
                      b = circuit->GetChild((i + 1) % n)->transform.position();
            a.y = b.y = 0.0f;
            const float t = std::clamp(glm::dot(p - a, b - a) / glm::dot(b - a, b - a), 0.0f, 1.0f);
            best = std::min(best, glm::length(p - (a + t * (b - a))));
        }
        return best;
    }
};

// Holding the throttle from the first prompt on, the kart is still on the road (16 m wide) when the
// steering prompt freezes the game.
TEST_F(TutorialDriveTest, TheSteeringPromptComesWhileAKartOnFullThrottleIsStillOnTheRoad) {
    UntilFrozen();
    ASSERT_TRUE(Shown("ThrottlePrompt"));
    ASSERT_TRUE(engine::ui::PressButton(Engine(), kPrompts + "ThrottlePrompt/GotItButton"));
    input->SetVirtual("moveV", 1.0f);
    UntilFrozen();
    ASSERT_TRUE(Shown("SteerPrompt"));
    kart = GameManager::player;
    ASSERT_NE(kart, nullptr);
    const glm::vec3 at = kart->rb->gameObject()->transform.position();
    EXPECT_GT(glm::length(kart->rb->velocity()), 15.0f) << "the kart has got going";
    EXPECT_LT(FromCentreLine(at), 5.0f) << "x " << at.x << " z " << at.z;
}

}  // namespace
}  // namespace tricircuit::testing
