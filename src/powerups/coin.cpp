#include "powerups/coin.hpp"

#include <random>

#include "platform/audio/audio_source.hpp"
#include "platform/base/log.hpp"
#include "platform/core/fields.hpp"
#include "platform/core/game_object.hpp"
#include "platform/physics/collider.hpp"
#include "platform/render/particle_system.hpp"
#include "platform/render/render_frame.hpp"
#include "playerdata/data_persistence_manager.hpp"
#include "playerdata/game_data.hpp"
#include "playerdata/game_events_manager.hpp"

namespace tricircuit {

void Coin::DeclareFields(engine::FieldSet& f) {
    f("id", id);
    f.Operation("GenerateGuid", &Coin::GenerateGuid);
}

void Coin::GenerateGuid() {
    // Ids must differ between editing sessions, so they come from the system's entropy rather than from
    // the game's seeded random sequence (which also stays undisturbed).
    std::random_device entropy;
    std::uniform_int_distribution<int> hexDigit(0, 15);
    constexpr char kDigits[] = "0123456789abcdef";
    id.clear();
    for (int i = 0; i < 32; ++i) {
        if (i == 8 || i == 12 || i == 16 || i == 20) id.push_back('-');
        int digit = hexDigit(entropy);
        if (i == 12) digit = 4;                  // version 4: random
        if (i == 16) digit = 8 | (digit & 0x3);  // the standard variant
        id.push_back(kDigits[digit]);
    }
}

void Coin::Awake() {
    visual = gameObject()->GetComponentInChildren<engine::RenderComponent>();
    pickupSound = gameObject()->GetComponent<engine::AudioSource>();
    collectParticle = gameObject()->GetComponentInChildren<engine::ParticleSystem>();
    if (id.empty())
        engine::Log::Warning("Coin '" + gameObject()->Path() +
                             "' has no id: its collected state is shared with every other coin without one");
    // The profile may have been handed over before this coin woke.
    if (collected) Hide();
}

void Coin::Start() {
    // Stopped here rather than on waking: the effect starts itself when its object is activated, which
    // happens after the coin wakes.
    if (collectParticle && !collected) collectParticle->Stop();
}

// The profile outlives the race scene: the coin leaves its state there as the scene goes.
void Coin::OnDestroy() {
    if (DataPersistenceManager* profiles = DataPersistenceManager::instance()) profiles->Retire(*this);
}

void Coin::LoadData(const GameData& data) {
    if (const bool* stored = data.coinsCollected.TryGetValue(id)) collected = *stored;
    if (collected) Hide();
}

void Coin::SaveData(GameData& data) {
    data.coinsCollected.Remove(id);
    data.coinsCollected.Add(id, collected);
}

// Coins are the player's: a rival or a projectile passing through leaves the coin on the track (it would
// otherwise count on the player's counter and stay hidden in the player's profile for good).
bool Coin::TouchedByPlayer(const engine::Collider* other) {
    for (const engine::GameObject* o = other ? other->gameObject() : nullptr; o; o = o->parent())
        if (o->CompareTag("Player")) return true;
    return false;
}

void Coin::OnTriggerEnter(engine::Collider* other) {
    if (collected || !TouchedByPlayer(other)) return;
    if (collectParticle) collectParticle->Play();
    if (pickupSound) pickupSound->Play();
    collected = true;
    Hide();
    if (GameEventsManager* events = GameEventsManager::instance()) events->CoinCollected();
}

void Coin::Hide() {
    if (visual) visual->SetEnabled(false);
}

}  // namespace tricircuit
