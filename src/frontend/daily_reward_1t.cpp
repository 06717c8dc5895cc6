#include "frontend/daily_reward_1t.hpp"

#include "frontend/daily_reward_new.hpp"
#include "platform/base/log.hpp"
#include "platform/core/engine.hpp"
#include "platform/services/clock/clock.hpp"
#include "playerdata/pref_keys.hpp"

namespace tricircuit {

DailyReward1t* DailyReward1t::ins = nullptr;

void DailyReward1t::DeclareFields(engine::FieldSet& f) {
    f("DailyRwdPanel", DailyRwdPanel);
    f.Operation("ClaimDailyReward", &DailyReward1t::ClaimDailyReward);
}

void DailyReward1t::Awake() { ins = this; }

void DailyReward1t::OnDestroy() {
    if (ins == this) ins = nullptr;
}

// The moment is stored when the panel is offered, not when it is claimed: the offer counts as the day's.
void DailyReward1t::Start() {
    engine::Prefs& prefs = engine().prefs;
    const auto now = engine::Clock::Of(&engine()).LocalNow();
    if (!prefs.HasKey(LastDateTimeStr)) {
        prefs.SetString(LastDateTimeStr, engine::Clock::Format(now));
        return;
    }
    const auto last = engine::Clock::Parse(prefs.GetString(LastDateTimeStr));
    if (!last) {
        engine::Log::Warning("DailyTimeIssue");
        return;
    }
    // Whole dates are compared, as for the coin reward, so a reward taken on the 31st does not end them.
    const bool due = DailyRewardNew::RewardDue(*last, now);
    if (DailyRwdPanel) DailyRwdPanel->SetActive(due);
    if (!due) return;
    prefs.SetString(LastDateTimeStr, engine::Clock::Format(now));
    engine::Log::Info("<color=green>GiveReward</color>");
}

void DailyReward1t::ClaimDailyReward() {
    engine::Prefs& prefs = engine().prefs;
    prefs.SetInt(PrefKeys::UnlockedLevels, prefs.GetInt(PrefKeys::UnlockedLevels, 0) + 1);
    if (DailyRwdPanel) DailyRwdPanel->SetActive(false);
}

}  // namespace tricircuit
