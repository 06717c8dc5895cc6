#pragma once
// The menu's daily reward: once per calendar day the reward panel offers a set number of coins, or
// twice as many for a rewarded video. The last reward moment is stored as UTC text under "LastDateTime".
#include <chrono>
#include <string>

#include "platform/core/component.hpp"
#include "platform/core/fields.hpp"

namespace tricircuit {

class DailyRewardNew : public engine::Component {
public:
    static DailyRewardNew* ins;
    static constexpr const char* LastDateTimeStr = "LastDateTime";

    // Designer fields
    engine::GameObject* DailyRewardPanel = nullptr;
    engine::GameObject* adnot_avaiable = nullptr;  // the no-video notice
    int dailyRewardCoinValue = 100;

    // Whether a reward is due today, given the stored moment and now.
    static bool RewardDue(std::chrono::system_clock::time_point last, std::chrono::system_clock::time_point now);

    void DailyRewardClaim();
    void Claim_double();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void DeclareFields(engine::FieldSet& f) override;
};

}  // namespace tricircuit
