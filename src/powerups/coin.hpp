#pragma once
// A collectable coin. Its collected state lives in the save profile under the coin's own id, so a coin
// once taken stays taken in later races and runs; collecting it plays its effect and sound and tells the
// event hub.
#include <string>

#include "platform/core/component.hpp"
#include "playerdata/i_data_persistence.hpp"

namespace engine {
class AudioSource;
class ParticleSystem;
class RenderComponent;
}  // namespace engine

namespace tricircuit {

class Coin : public engine::Component, public IDataPersistence {
public:
    bool isCollected() const { return collected; }
    const std::string& guid() const { return id; }

    // Gives the coin a new unique id (a designer command, run once per placed coin).
    void GenerateGuid();

    void LoadData(const GameData& data) override;
    void SaveData(GameData& data) override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnTriggerEnter(engine::Collider* other) override;
    void DeclareFields(engine::FieldSet& f) override;

private:
    static bool TouchedByPlayer(const engine::Collider* other);
    void Hide();

    // Designer fields
    std::string id;  // the coin's key in the save profile: a GUID in its standard text form

    // Run-time state
    engine::RenderComponent* visual = nullptr;
    engine::AudioSource* pickupSound = nullptr;  // on the coin itself, played when collected
    engine::ParticleSystem* collectParticle = nullptr;
    bool collected = false;
};

}  // namespace tricircuit
