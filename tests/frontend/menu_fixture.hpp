#pragma once
// The real main menu scene on a test engine with the back-ends it talks to: the UI (layout and
// scrolling), the local advert service (adverts close themselves) and a calendar fixed for the test.
#include <memory>
#include <string>

#include "frontend/ui_manager.hpp"
#include "platform/services/ads/ad_service.hpp"
#include "platform/services/clock/clock.hpp"
#include "platform/ui/ui_press.hpp"
#include "platform/ui/ui_system.hpp"
#include "services/ads_manager_wrapper.hpp"
#include "support/game_fixture.hpp"

namespace tricircuit::testing {

class MenuTest : public GameTest<> {
protected:
    static constexpr const char* kPanels = "Canvas/Panels";

    void TearDown() override {
        Uninstall();
        GameTest<>::TearDown();
    }
    // Loads the menu as a start on `now` (UTC) would, with the advert service initialised.
    void OpenMenu(const std::string& now = "2026-12-24T12:00:00") {
        Uninstall();
        ui = std::make_unique<engine::UISystem>();
        ads = std::make_unique<engine::AdService>(adSettings);
        clock = std::make_unique<engine::Clock>(*engine::Clock::Parse(now));
        for (engine::Subsystem* s :
             {static_cast<engine::Subsystem*>(ui.get()), static_cast<engine::Subsystem*>(ads.get()),
              static_cast<engine::Subsystem*>(clock.get())})
            Engine().AddSubsystem(s);
        ASSERT_TRUE(LoadAsset("MainMenu"));
        if (AdsManagerWrapper::Instance) AdsManagerWrapper::Instance->initialize(true);
        Frames(3);
        menu = UIManager::Instance();
        ASSERT_NE(menu, nullptr);
    }
    bool Press(const std::string& path) {
        const bool pressed = engine::ui::PressButton(Engine(), path);
        Frames(2);
        return pressed;
    }
    // From the car selection through the mode panel into the level selection of the centred mode.
    void OpenLevelSelection() {
        ASSERT_TRUE(Press(std::string(kPanels) + "/CarSelection/PlayButton"));
        ASSERT_TRUE(Press(std::string(kPanels) + "/ModSelection/ModContinueButton"));
        Frames(30);  // the scroller settles
    }
    bool Active(const std::string& path) { return Engine().Find(path) != nullptr; }
    void AwaitAdverts() { Seconds(adSettings.loadLatency + 0.1); }
    void Uninstall() {
        for (engine::Subsystem* s :
             {static_cast<engine::Subsystem*>(ui.get()), static_cast<engine::Subsystem*>(ads.get()),
              static_cast<engine::Subsystem*>(clock.get())})
            if (s) Engine().RemoveSubsystem(s);
    }

    engine::AdServiceSettings adSettings{.closeByItself = true};
    std::unique_ptr<engine::UISystem> ui;
    std::unique_ptr<engine::AdService> ads;
    std::unique_ptr<engine::Clock> clock;
    UIManager* menu = nullptr;
};

}  // namespace tricircuit::testing
