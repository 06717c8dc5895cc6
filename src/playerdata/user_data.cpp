/*
 * Keeps the coin and gem balances in the preferences store and copies them to the labels. Start
 * fills in missing balances; the update and double operations work out a new total and pass it to
 * a setter, which stores it and then refreshes the labels. No balance is cached here, so a value
 * written to the store directly reaches the labels only at the next refresh.
 */
#include "playerdata/user_data.hpp"

#include <cstdint>
#include <limits>
#include <string>

#include "platform/core/engine.hpp"
#include "platform/core/fields.hpp"
#include "playerdata/pref_keys.hpp"

namespace tricircuit {
namespace {

// Sums beyond the range of a stored integer stop at its limit instead of wrapping to the other sign.
int SaturatingSum(std::int64_t a, std::int64_t b) {
    // Callers pass values that fit an int, so the 64-bit sum cannot overflow and the checks below
    // see the true total.
    const std::int64_t sum = a + b;
    if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(sum);
}

void ShowOn(const std::vector<engine::Text*>& labels, int value) {
    const std::string text = std::to_string(value);
    for (engine::Text* label : labels)
        if (label) label->SetText(text);
}

}  // namespace

void UserData::DeclareFields(engine::FieldSet& f) {
    f("allCoinsText", allCoinsText)("allGemsText", allGemsText);
    f.Operation("UpdateCoins", &UserData::UpdateCoins);
    f.Operation("UpdateGems", &UserData::UpdateGems);
    f.Operation("DoubleCoins", &UserData::DoubleCoins);
    f.Operation("DoubleGems", &UserData::DoubleGems);
    f.Operation("SetUserCoinsAndGems", &UserData::SetUserCoinsAndGems);
}

void UserData::Start() {
    engine::Prefs& prefs = engine().prefs;
    // Only an absent key gets its default, so a balance spent down to 0 stays 0 on the next start.
    if (!prefs.HasKey(PrefKeys::Coins)) prefs.SetInt(PrefKeys::Coins, PrefKeys::DefaultCoins);
    if (!prefs.HasKey(PrefKeys::Gems)) prefs.SetInt(PrefKeys::Gems, PrefKeys::DefaultGems);
    SetUserCoinsAndGems();
}

int UserData::GetCoins() const { return engine().prefs.GetInt(PrefKeys::Coins, PrefKeys::DefaultCoins); }
int UserData::GetGems() const { return engine().prefs.GetInt(PrefKeys::Gems, PrefKeys::DefaultGems); }

void UserData::SetCoins(int coins) {
    engine().prefs.SetInt(PrefKeys::Coins, coins);
    SetUserCoinsAndGems();
}

void UserData::SetGems(int gems) {
    engine().prefs.SetInt(PrefKeys::Gems, gems);
    SetUserCoinsAndGems();
}

void UserData::UpdateCoins(int coins) { SetCoins(SaturatingSum(engine().prefs.GetInt(PrefKeys::Coins, 0), coins)); }
void UserData::UpdateGems(int gems) { SetGems(SaturatingSum(engine().prefs.GetInt(PrefKeys::Gems, 0), gems)); }
// With 1,500,000,000 coins the sum is 3,000,000,000, so 2,147,483,647 is stored.
void UserData::DoubleCoins() { SetCoins(SaturatingSum(GetCoins(), GetCoins())); }
void UserData::DoubleGems() { SetGems(SaturatingSum(GetGems(), 5)); }

void UserData::SetUserCoinsAndGems() {
    ShowOn(allCoinsText, GetCoins());
    ShowOn(allGemsText, GetGems());
}

}  // namespace tricircuit
