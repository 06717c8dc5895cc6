// The start-up scene on a test engine with the local advert service, whose adverts stay up until closed
// as they do in a window.
#include <gtest/gtest.h>

#include <memory>

#include "platform/services/ads/ad_service.hpp"
#include "platform/ui/ui_press.hpp"
#include "platform/ui/ui_system.hpp"
#include "support/game_fixture.hpp"

namespace tricircuit::testing {
namespace {

class SplashTest : public GameTest<> {
protected:
    void TearDown() override {
        Engine().RemoveSubsystem(&ui);
        Engine().RemoveSubsystem(&ads);
        GameTest<>::TearDown();
    }
    std::string SceneName() { return Engine().activeScene() ? Engine().activeScene()->name : ""; }

    engine::UISystem ui;
    engine::AdService ads{engine::AdServiceSettings{.closeByItself = false}};
};

// The app-open advert shown at half the loading bar is still up when the bar is full: the tutorial waits
// for it to be closed instead of starting its race under it.
TEST_F(SplashTest, AnAppOpenAdvertOnTheScreenHoldsTheGameBackUntilClosed) {
    Engine().AddSubsystem(&ui);
    Engine().AddSubsystem(&ads);
    ASSERT_TRUE(LoadAsset("Splash"));
    Frames(3);
    ASSERT_TRUE(engine::ui::PressButton(Engine(), "Canvas/PrivacyPanel/AcceptButton"));
    Seconds(20.0);
    ASSERT_TRUE(ads.showing()) << "the app-open advert is up";
    EXPECT_EQ(SceneName(), "Splash");
    ads.CloseShown();
    Seconds(3.0);
    EXPECT_EQ(SceneName(), "Tutorial");
}

}  // namespace
}  // namespace tricircuit::testing
