/*
 * Holds the death count while the scene runs and shows it on the label. Death events raise it, a
 * profile load replaces it, saving writes it out, and Update copies it to the text when it differs
 * from what is shown.
 */
#include "powerups/death_count_text.hpp"

#include <string>

#include "platform/base/log.hpp"
#include "platform/core/game_object.hpp"
#include "platform/ui/text.hpp"
#include "playerdata/data_persistence_manager.hpp"
#include "playerdata/game_data.hpp"

namespace tricircuit {

void DeathCountText::Awake() {
    deathCountText = gameObject()->GetComponent<engine::Text>();
    if (!deathCountText)
        engine::Log::Error("DeathCountText on '" + gameObject()->Path() + "' has no Text on its object");
}

void DeathCountText::Start() {
    if (!subscription.Subscribe(&GameEventsManager::onPlayerDeath, [this] { OnPlayerDeath(); }))
        engine::Log::Warning("DeathCountText on '" + gameObject()->Path() +
                             "' found no Game Events Manager: deaths from now on are not counted");
}

// The count outlives the scene in the profile.
void DeathCountText::OnDestroy() {
    // The handler captures this, so it must be gone before the component is.
    subscription.Unsubscribe();
    if (DataPersistenceManager* profiles = DataPersistenceManager::instance()) profiles->Retire(*this);
}

void DeathCountText::LoadData(const GameData& data) { deathCount = data.deathCount; }
void DeathCountText::SaveData(GameData& data) { data.deathCount = deathCount; }

void DeathCountText::Update() {
    // shownCount starts at -1, so a count of 0 is still written on the first update.
    if (!deathCountText || deathCount == shownCount) return;
    shownCount = deathCount;
    deathCountText->SetText(std::to_string(deathCount));
}

}  // namespace tricircuit
