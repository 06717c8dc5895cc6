// The player's kart's reactions to the race around it rather than to the driver: its place on the grid,
// resets onto the last passed waypoint, obstacles and fall-reset volumes, path boosters, power-up boxes,
// hits by power-ups and their effects, and the level-complete screen. This is the one file of the
// vehicles that reaches into the race flow; everything else in the vehicles reads the race through
// RaceState.
#include <glm/glm.hpp>

#include "platform/audio/audio_system.hpp"
#include "platform/base/log.hpp"
#include "platform/core/engine.hpp"
#include "platform/physics/collider.hpp"
#include "platform/render/camera_noise.hpp"
#include "platform/render/particle_system.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/ui_tweens.hpp"
#include "playerdata/pref_keys.hpp"
#include "race/game_manager.hpp"
#include "race/level_manager.hpp"
#include "race/scps_manager.hpp"
#include "race/track/layers.hpp"
#include "race/tutorial_manager.hpp"
#include "services/analytics_tracker.hpp"
#include "vehicles/arcade_ai_vehicle_controller.hpp"
#include "vehicles/arcade_vehicle_controller.hpp"
#include "vehicles/power_hit.hpp"
#include "vehicles/power_up_effects.hpp"
#include "vehicles/race_state.hpp"

namespace tricircuit {

namespace {

// Copies the spot's position and Euler angles to the kart's transform only. Velocities are not
// touched, unlike in PutBack, which also stops the bodies.
void Place(engine::GameObject& kart, const engine::GameObject& spot) {
    kart.transform.SetPosition(spot.transform.position());
    kart.transform.SetEulerAngles(spot.transform.eulerAngles());
}

// The fallback of 1 makes a player with no stored value count as being in the tutorial until
// another value is saved.
bool TutorialRace(const engine::Prefs& prefs) { return prefs.GetInt(PrefKeys::IsTutorial, 1) == 1; }

}  // namespace

// The names here are the same strings that Invoke, CancelInvoke and Schedule are given further
// down, so renaming an operation means changing both places.
void ArcadeVehicleController::DeclareRaceEvents(engine::FieldSet& f) {
    f.Operation("ResetOnButton", &ArcadeVehicleController::ResetOnButton);
    f.Operation("ShowLevelComplete", &ArcadeVehicleController::ShowLevelComplete);
    f.Operation("ResetCar", &ArcadeVehicleController::ResetCar);
    f.Operation("ResetCarOnFall", &ArcadeVehicleController::ResetCarOnFall);
    f.Operation("stopShake", &ArcadeVehicleController::stopShake);
    f.Operation("stopEffect", &ArcadeVehicleController::stopEffect);
    f.Operation("DisableBoost", &ArcadeVehicleController::DisableBoost);
    f.Operation("Reload", &ArcadeVehicleController::Reload);
}

// Outside the tutorial the player's kart puts itself and every AI kart on the track's spawn points and
// takes the level's waypoints as its reset points.
void ArcadeVehicleController::TakeStartPlace() {
    // Collected before the early return below, so the tutorial has the list too. With an empty
    // list OnCollisionEnter applies no slow-down or reversed controls.
    powerEffectMeshes = gameObject()->GetComponentsInChildren<PowerHit>(true);
    LevelManager* level = LevelManager::Instance;
    if (TutorialRace(engine().prefs) || !level) return;
    // calculateDistanceOfWaypoints searches this list. In the tutorial the function has already
    // returned, so it is not filled here.
    if (level->currentLevel) nodes = level->currentLevel->waypoints;
    if (const TrackLevel* start = level->ActiveTrack()) {
        if (start->playerPosition) Place(*gameObject(), *start->playerPosition);
        if (GameManager* race = GameManager::instance) {
            // Karts and grid places are paired by index and the shorter list ends the loop: with
            // five karts and three places, karts 3 and 4 stay where they are. A null on either
            // side skips only that pair.
            for (std::size_t i = 0; i < race->allAiCars.size() && i < start->AICarPositions.size(); ++i)
                if (race->allAiCars[i] && start->AICarPositions[i])
                    Place(*race->allAiCars[i]->gameObject(), *start->AICarPositions[i]);
        }
    }
    // Gives PutBack a place to use before the kart has touched its first waypoint trigger, which
    // then replaces it.
    if (level->currentLevel && !level->currentLevel->waypoints.empty())
        lastActivePos = level->currentLevel->waypoints.front();
}

void ArcadeVehicleController::ClearWrongWay() {
    if (GameManager::instance && GameManager::instance->wrongWayText) GameManager::instance->wrongWayText->SetText("");
}

void ArcadeVehicleController::ShowProgress() {
    LevelManager* level = LevelManager::Instance;
    if (level && level->pathTrackSlider) level->pathTrackSlider->SetValue(playerDistanceCovered);
}

// --- resets ----------------------------------------------------------------------------------------

void ArcadeVehicleController::PutBack(const char* pending) {
    if (wheelsSuspension) wheelsSuspension->mass = 0.0f;
    // With no reset point yet, the kart keeps its place and speed, but the flags, the pending call
    // and the reset count below are still updated.
    if (lastActivePos) {
        PlaceAbove(*gameObject(), carBody, *lastActivePos);
        if (rb) {
            // The drive sphere takes the position the kart's transform has after PlaceAbove, so
            // that call has to come first. Both bodies are then stopped, or the kart would carry
            // the speed of its fall or knock into the new place.
            rb->SetPosition(gameObject()->transform.position());
            rb->SetVelocity(glm::vec3(0.0f));
            rb->SetAngularVelocity(glm::vec3(0.0f));
        }
        if (carBody) {
            carBody->SetVelocity(glm::vec3(0.0f));
            carBody->SetAngularVelocity(glm::vec3(0.0f));
        }
    }
    invokedcalled = obstacleHit = false;
    // Drops a call still waiting under that name, so the same reset does not move the kart again
    // moments later.
    CancelInvoke(pending);
    ++resets;
}

// Reversing on purpose blocks this reset until the player drives forward again.
void ArcadeVehicleController::ResetCar() {
    // Cleared before the early return, so the knock-back ends even when the reset itself is
    // blocked.
    getHit = false;
    if (isInputPressed) return;
    PutBack("ResetCar");
}

// Neither this nor the fall reset looks at isInputPressed, so both put the kart back in cases
// where ResetCar returns early.
void ArcadeVehicleController::ResetOnButton() { PutBack("ResetCar"); }
void ArcadeVehicleController::ResetCarOnFall() { PutBack("ResetCarOnFall"); }

void ArcadeVehicleController::Reload() {
    // Loads the active scene again by its build index; without an active scene nothing happens.
    if (engine::Scene* scene = engine().activeScene()) engine().LoadScene(scene->buildIndex);
}

void ArcadeVehicleController::Shake() {
    // While this is set, CheckWrongDirection leaves a pending ResetCar alone. It is cleared by
    // PutBack or when the kart leaves an obstacle.
    obstacleHit = true;
    if (noise) {
        noise->amplitudeGain = 3.0f;
        noise->frequencyGain = 4.0f;
    }
    Invoke("stopShake", 0.3f);
}

void ArcadeVehicleController::stopShake() {
    if (!noise) return;
    noise->amplitudeGain = 0.0f;
    noise->frequencyGain = 0.0f;
}

// Keeps one pending call per operation, timed from the latest request. An explosive hit at 0 s
// plans ResetCar for 3 s; an obstacle touched at 1 s replaces that with 1.5 s.
void ArcadeVehicleController::Schedule(const char* operation, float delay) {
    CancelInvoke(operation);
    Invoke(operation, delay);
}

// --- triggers and contacts -------------------------------------------------------------------------

void ArcadeVehicleController::OnTriggerEnter(engine::Collider* other) {
    // Once the race is finished no trigger counts, not even a waypoint, so the reset point stays
    // at the last one passed.
    if (!other || RaceState::Current().Finished()) return;
    engine::GameObject* thing = other->gameObject();
    GameManager* race = GameManager::instance;
    if (thing->CompareTag("Tutorial") && TutorialRace(engine().prefs)) {
        // The power-up lesson: the game freezes on the first power-up slot, once.
        if (TutorialManager* lessons = TutorialManager::Existing(); lessons && race && !race->allPower.empty())
            lessons->ChangeTutorial(race->allPower[0]);
        if (race && race->tutorialPanel) race->tutorialPanel->SetActive(true);
        // Switching the trigger's collider off is what keeps the lesson from starting again on the
        // next pass.
        other->SetEnabled(false);
    }
    if (thing->CompareTag("Obstacles")) {
        Shake();
        Schedule("ResetCar", 0.5f);
    }
    if (thing->CompareTag("Reset")) {
        Shake();
        Schedule("ResetCarOnFall", 0.5f);
    }
    // A booster crossed while isBooster is set is ignored rather than added: a boost begun at 0 s
    // still ends at 3 s if another is crossed at 2 s. The carAttributes test also covers
    // PathBoost, which uses the pointer unchecked.
    if (thing->CompareTag("PathBooster") && carAttributes && !carAttributes->isBooster) {
        // A DisableBoost left over from earlier would otherwise cut the new boost short.
        CancelInvoke("DisableBoost");
        PathBoost();
    }
    if (thing->CompareTag("PowerUp") && carAttributes && !carAttributes->PowerUps.empty()) {
        if (race) race->EnableRandomPower();
        if (carAttributes->powerCatchEffect) carAttributes->powerCatchEffect->SetActive(true);
        Invoke("stopEffect", 1.8f);
        thing->SetActive(false);
        StartCoroutine(Reactivate(thing->id(), 3.0f));
    }
    // The waypoint touched last wins whatever its order on the track, so driving back through an
    // earlier one moves the reset point back too.
    if (thing->CompareTag("waypoint")) lastActivePos = thing;
}

// Carries the box's id across the wait instead of a pointer, since the box may be gone by then;
// the lookup then gives null and nothing is switched on.
engine::Routine ArcadeVehicleController::Reactivate(std::uint64_t box, float seconds) {
    co_await engine::WaitForSeconds(seconds);
    if (engine::GameObject* o = engine().FindObject(box)) o->SetActive(true);
}

void ArcadeVehicleController::stopEffect() {
    if (carAttributes && carAttributes->powerCatchEffect) carAttributes->powerCatchEffect->SetActive(false);
}

void ArcadeVehicleController::PathBoost() {
    for (engine::GameObject* flame : carAttributes->Boosters)
        if (flame) flame->SetActive(true);
    // DisableBoost sets a fixed 0.95 rather than the value from before the boost, so a change to
    // the normal factor belongs there.
    carAttributes->boostVelocity = 1.1f;
    carAttributes->isBooster = true;
    if (GameManager::instance && GameManager::instance->boosterEffect)
        GameManager::instance->boosterEffect->SetActive(true);
    Invoke("DisableBoost", 3.0f);
}

void ArcadeVehicleController::DisableBoost() {
    if (!carAttributes) return;
    for (engine::GameObject* flame : carAttributes->Boosters)
        if (flame) flame->SetActive(false);
    carAttributes->boostVelocity = 0.95f;
    if (GameManager::instance && GameManager::instance->boosterEffect)
        GameManager::instance->boosterEffect->SetActive(false);
    // Lets OnTriggerEnter accept the next path booster.
    carAttributes->isBooster = false;
}

void ArcadeVehicleController::OnCollisionEnter(const engine::Collision& collision) {
    BounceOffWall(collision);
    engine::GameObject* other = collision.gameObject;
    if (!other) return;
    // Overwritten on each contact, and null when the other object has no PowerUpEffects. The
    // effect methods called below read its powerUpTimer, so it has to be set before the switch.
    collidedPower = other->GetComponent<PowerUpEffects>();
    if (other->layer == layers::kProjectile) {
        // A projectile without PowerUpEffects ends the handling here; one that has them goes on to
        // the obstacle and effect checks below.
        if (!collidedPower) return;
        if (collidedPower->isExplosive && carBody) {
            PlayEffect(hitSound);
            getHit = true;
            // The constraints are lifted before the push so that they do not hold the body back
            // from being thrown and tumbling.
            carBody->constraints = engine::RigidbodyConstraints::None;
            // The push has a fixed direction, whichever side the hit came from: a forceamount of
            // 10 gives (700, 500, 0).
            carBody->AddForce({forceamount * 70.0f, forceamount * 50.0f, 0.0f}, engine::ForceMode::Force);
            // Leaves three seconds for the knock-back; ResetCar then clears getHit and puts the
            // kart back.
            Schedule("ResetCar", 3.0f);
        }
    }
    if (other->CompareTag("Obstacles")) {
        Shake();
        Schedule("ResetCar", 0.5f);
    }
    // A kart without PowerHit children takes no effect, as the effect methods would find no mesh
    // to show.
    if (collidedPower && !powerEffectMeshes.empty()) {
        switch (collidedPower->_type) {
            case PowerUpType::HeavyBall: HeavyBallSlowDown(); break;
            case PowerUpType::ReverseControl: ReverseControls(); break;
            case PowerUpType::DragBall: DragBallSlowdown(); break;
            default: break;
        }
    }
}

void ArcadeVehicleController::OnCollisionExit(const engine::Collision& collision) {
    if (!collision.gameObject || !collision.gameObject->CompareTag("Obstacles")) return;
    // A knocked-away kart that bounces off an obstacle keeps the reset that ends its knock-back: without
    // it the physics step stays suspended and the kart never drives again.
    if (!getHit) CancelInvoke("ResetCar");
    invokedcalled = obstacleHit = false;
}

// --- effects of power-ups that hit the kart --------------------------------------------------------

PowerHit* ArcadeVehicleController::EffectOf(PowerUpType kind) const {
    // The first match wins. When no mesh has the kind, the null makes SlowDown and ReverseControls
    // return before changing anything.
    for (PowerHit* mesh : powerEffectMeshes)
        if (mesh && mesh->powerName == kind) return mesh;
    return nullptr;
}

void ArcadeVehicleController::SlowDown(PowerUpType kind) {
    PowerHit* mesh = EffectOf(kind);
    if (!mesh) return;
    EffectToactive = mesh->gameObject();
    // A second slow-down while one runs records the slowed value: both end at 9 until the next preset.
    normalSpeed = accelaration;
    EffectToactive->SetActive(true);
    accelaration = 9.0f;
    // The timer comes from the power-up that was just hit, with 6 seconds as the fallback when
    // collidedPower is null. EffectTimer then restores accelaration through NormalizeValues.
    StartCoroutine(EffectTimer(EffectToactive->id(), collidedPower ? collidedPower->powerUpTimer : 6.0f));
}

void ArcadeVehicleController::HeavyBallSlowDown() { SlowDown(PowerUpType::HeavyBall); }
void ArcadeVehicleController::DragBallSlowdown() { SlowDown(PowerUpType::DragBall); }

void ArcadeVehicleController::ReverseControls() {
    PowerHit* mesh = EffectOf(PowerUpType::ReverseControl);
    if (!mesh) return;
    EffectToactive = mesh->gameObject();
    // Only the flag is raised here; NormalizeValues lowers it when the timer runs out.
    isReverse = true;
    EffectToactive->SetActive(true);
    StartCoroutine(EffectTimer(EffectToactive->id(), collidedPower ? collidedPower->powerUpTimer : 6.0f));
}

// Each timer hides the effect it showed: with two effects overlapping, the first no longer stays on.
engine::Routine ArcadeVehicleController::EffectTimer(std::uint64_t effect, float seconds) {
    // The effect is looked up by id after the wait, as it may no longer exist. NormalizeValues
    // runs either way, so the kart does not stay slowed because its mesh is gone.
    co_await engine::WaitForSeconds(seconds);
    if (engine::GameObject* shown = engine().FindObject(effect)) shown->SetActive(false);
    NormalizeValues();
}

void ArcadeVehicleController::NormalizeValues() {
    isReverse = false;
    accelaration = normalSpeed;
    horizontalInput = -horizontalInput;
}

// --- checks nothing in the race calls --------------------------------------------------------------

void ArcadeVehicleController::CheckWrongDirection() {
    if (!lastActivePos) return;
    GameManager* race = GameManager::instance;
    // For unit vectors, a dot product below -0.5 means more than 120 degrees apart. A kart
    // sideways to the waypoint's forward gives 0 and does not count as going the wrong way.
    if (glm::dot(transform().forward(), lastActivePos->transform.forward()) < -0.5f) {
        Invoke("ResetCar", 1.0f);
        invokedcalled = true;
        if (race && race->wrongWayText) race->wrongWayText->SetText("Wrong Way!");
    } else if (!obstacleHit) {
        CancelInvoke("ResetCar");
        invokedcalled = false;
        ClearWrongWay();
    }
}

void ArcadeVehicleController::calculateDistanceOfWaypoints() {
    if (nodes.empty()) return;
    const glm::vec3 here = transform().position();
    // A negative value means no waypoint has been measured yet, so the first one is always taken.
    // Later ones must be strictly nearer, so on a tie the lower index stays.
    float nearest = -1.0f;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const float d = glm::distance(nodes[i]->transform.localPosition, here);
        if (nearest < 0.0f || d < nearest) {
            nearest = d;
            currentNode = static_cast<int>(i);
        }
    }
    // Looks distanceOffset places past the nearest waypoint. Past the end it falls back to the
    // second waypoint: with 10 nodes, node 8 and an offset of 3, 11 is out of range and nodes[1]
    // is used. A single node is its own target.
    const std::size_t ahead = static_cast<std::size_t>(currentNode + distanceOffset);
    currentWaypoint = ahead < nodes.size() ? nodes[ahead] : (nodes.size() > 1 ? nodes[1] : nodes[0]);
}

void ArcadeVehicleController::GetDistanceFromWayPoint() {
    GameManager* race = GameManager::instance;
    // Without a race or a current waypoint the distance keeps its last value.
    if (race && race->currentWaypoint)
        distanceFromWaypoint = glm::distance(transform().position(), race->currentWaypoint->transform.position());
}

// --- the level-complete screen ---------------------------------------------------------------------

void ArcadeVehicleController::ShowLevelComplete() {
    // Stops scaled game time, so whatever must still move on this screen has to run on unscaled
    // time.
    engine().time.timeScale = 0.0f;
    engine::AudioListener::SetVolume(0.0f);
    GameManager* race = GameManager::instance;
    if (race && race->gameWinPanel) {
        race->gameWinPanel->SetActive(true);
        // The panel's 0.6 second slide ignores the time scale; at a scale of 0 it would never
        // leave its starting position.
        if (auto* rect = race->gameWinPanel->GetComponent<engine::RectTransform>())
            engine::ui::TweenAnchoredPositionX(*rect, 0.0f, 0.6f).SetUseTimeScale(false);
    }
    LevelManager* level = LevelManager::Instance;
    if (!TutorialRace(engine().prefs) && level)
        if (const TrackLevel* track = level->ActiveTrack())
            for (engine::GameObject* confetti : track->finishConfetti)
                if (confetti) confetti->SetActive(false);
    if (level) {
        // Each call counts one more completed level and stores the total, so this must run once
        // per finish.
        ++level->levelCounter;
        // The counter is written through the standings object when the scene has one, and straight
        // to the preferences otherwise.
        if (SCPSManager* standings = engine().FindObjectOfType<SCPSManager>())
            standings->WriteKey(PrefKeys::LevelCounter, level->levelCounter);
        else engine().prefs.SetInt(PrefKeys::LevelCounter, level->levelCounter);
    }
    const int env = static_cast<int>(RaceState::Current().Environment());
    // The event reports the selected sub-level, not the counter raised above: environment 2 and
    // sub-level 5 give ModeNo_2_Level_5_Completed. Without a level manager the number is 0.
    const int track = level ? level->selectedSubLevel : 0;
    if (AnalyticsTracker* analytics = AnalyticsTracker::Instance)
        analytics->LogEvent("ModeNo_" + std::to_string(env) + "_Level_" + std::to_string(track) + "_Completed");
    engine::Log::Info("Level complete");
}

}  // namespace tricircuit
