#include "frontend/daily_reward_new.hpp"

#include "frontend/ui_manager.hpp"
#include "platform/base/log.hpp"
#include "platform/core/engine.hpp"
#include "platform/services/clock/clock.hpp"
#include "playerdata/pref_keys.hpp"
#include "playerdata/user_data.hpp"
#include "services/ads_manager_wrapper.hpp"

namespace tricircuit {

DailyRewardNew* DailyRewardNew::ins = nullptr;

void DailyRewardNew::DeclareFields(engine::FieldSet& f) {
    f("DailyRewardPanel", DailyRewardPanel)("adnot_avaiable", adnot_avaiable);
    f("dailyRewardCoinValue", dailyRewardCoinValue);
    f.Operation("DailyRewardClaim", &DailyRewardNew::DailyRewardClaim);
    f.Operation("Claim_double", &DailyRewardNew::Claim_double);
}

void DailyRewardNew::Awake() { ins = this; }

void DailyRewardNew::OnDestroy() {
    if (ins == this) ins = nullptr;
}

// A later calendar day than the stored moment's. Comparing only the day of the month would lock out for
// good a player whose last reward fell on the 31st (no later day number is greater), and for weeks one
// who claimed late in a month; the whole date is compared instead.
bool DailyRewardNew::RewardDue(std::chrono::system_clock::time_point last, std::chrono::system_clock::time_point now) {
    const engine::CalendarDate a = engine::Clock::Date(last), b = engine::Clock::Date(now);
    const auto key = [](const engine::CalendarDate& d) { return (d.year * 100 + d.month) * 100 + d.day; };
    return key(b) > key(a);
}

void DailyRewardNew::Start() {
    engine::Prefs& prefs = engine().prefs;
    const auto now = engine::Clock::Of(&engine()).UtcNow();
    if (!prefs.HasKey(LastDateTimeStr)) {
        if (DailyRewardPanel) DailyRewardPanel->SetActive(true);
        prefs.SetString(LastDateTimeStr, engine::Clock::Format(now));
        return;
    }
    const auto last = engine::Clock::Parse(prefs.GetString(LastDateTimeStr));
    if (!last) {
        engine::Log::Warning("DailyTimeIssue");
        return;
    }
    if (!RewardDue(*last, now)) return;
    if (DailyRewardPanel) DailyRewardPanel->SetActive(true);
    engine::Log::Info("<color=green>GiveReward</color>");
}

void DailyRewardNew::DailyRewardClaim() {
    if (UserData* wallet = UserData::Instance()) wallet->UpdateCoins(dailyRewardCoinValue);
    engine().prefs.SetString(LastDateTimeStr, engine::Clock::Format(engine::Clock::Of(&engine()).UtcNow()));
}

void DailyRewardNew::Claim_double() {
    AdsManagerWrapper* ads = AdsManagerWrapper::Instance;
    if (!ads) return;
    if (!ads->IsRewardedVideoAvailable()) {
        if (adnot_avaiable) adnot_avaiable->SetActive(true);
        return;
    }
    if (UIManager* menu = UIManager::Instance()) menu->LoadAdForCoins(dailyRewardCoinValue * 2);
}

}  // namespace tricircuit
