#pragma once
// One operation per menu or panel event with its fixed event name, for designers to bind to panels and
// buttons (directly or through OnEvent). Each logs through the analytics gateway.
#include <string>

#include "platform/core/component.hpp"
#include "platform/core/fields.hpp"

namespace tricircuit {

class AnalyticsListener : public engine::Component {
public:
    static AnalyticsListener* AnalyticsListener_ins;

    void Start() override;
    void OnDestroy() override;
    void DeclareFields(engine::FieldSet& f) override;

    // The event name each fixed operation logs.
    static const char* EventOf(const std::string& operation);

    void UserConsent_Panel_Opened();
    void UserConsent_Panel_Closed();
    void UserConsentYes_BtnClick();
    void UserConsentNo_BtnClick();
    void MenuScreenOpen();
    void MenuScreenClose();
    void MoreApps_BtnClick();
    void RateUs_BtnClick();
    void PrivacyBtnClick();
    void ModeSelectionOpened();
    void ModeSelectionClosed();
    void Exit_Panel_Opened();
    void Exit_Panel_Closed();
    void Exit_Panel_Yes_BtnClick();
    void Exit_Panel_No_BtnClick();
    void RobotSelectionOpen();
    void RoboSkinSelected();
    void RobotSelectionClose();
    void CarSelectionOpen();
    void CarSelectionClose();
    void LevelSelectionOpen();
    void BikeSelectionOpen();
    void BikeSelectionClose();
    void Tutorial_Skip_ButtonPressed();
    void Revive_Panel_Yes_BtnClick();
    void Revive_Panel_Timeup();
    void DoubleReward_Panel_Opened();
    void DoubleReward_Panel_Closed();
    void DoubleReward_Panel_Yes_BtnClick();
    void DoubleReward_Panel_Timeup();
    void RateUs_Panel_Opened();
    void RateUs_Panel_Closed();
    void RateUs_Panel_Yes_BtnClick();
    void RateUs_Panel_Cancel_BtnClick();

    // Names composed from an argument.
    void EnvionmentSelected(const std::string& envir);
    void MenuOpend(const std::string& menu);
    void MenuClosed(const std::string& menu);

private:
    static void Log(const std::string& event);
};

}  // namespace tricircuit
