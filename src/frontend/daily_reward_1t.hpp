#pragma once
// A daily reward that only counts claims: once per calendar day its panel shows, and claiming adds one
// to "UnlockedLevels". The last reward moment is stored as local time text under "LastDateTime", the
// key the coin-paying daily reward uses as well (a menu carries one of the two).
#include "platform/core/component.hpp"
#include "platform/core/fields.hpp"

namespace tricircuit {

class DailyReward1t : public engine::Component {
public:
    static DailyReward1t* ins;
    static constexpr const char* LastDateTimeStr = "LastDateTime";

    // Designer fields
    engine::GameObject* DailyRwdPanel = nullptr;

    void ClaimDailyReward();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void DeclareFields(engine::FieldSet& f) override;
};

}  // namespace tricircuit
