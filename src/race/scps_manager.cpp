#include "race/scps_manager.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "platform/base/log.hpp"
#include "platform/core/engine.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/ui/rect_transform.hpp"
#include "playerdata/pref_keys.hpp"
#include "race/game_manager.hpp"
#include "race/level_manager.hpp"
#include "race/scps_container.hpp"
#include "race/screen_fader.hpp"

namespace tricircuit {

namespace {

void ShowMarker(engine::GameObject* waypoint, bool on) {
    if (!waypoint) return;
    if (auto* marker = waypoint->GetComponent<engine::MeshRenderer>()) marker->SetEnabled(on);
}

// Texts that change every frame are rewritten in place, so a running race allocates nothing for them.
void Show(engine::Text* text, const std::string& value) {
    if (text && text->text != value) text->text = value;
}

void AppendInt(std::string& out, long v) {
    // Places, laps and yards are mostly one or two digits: those are written directly.
    if (v >= 0 && v < 10) {
        out += static_cast<char>('0' + v);
        return;
    }
    if (v >= 10 && v < 100) {
        const char two[2] = {static_cast<char>('0' + v / 10), static_cast<char>('0' + v % 10)};
        out.append(two, 2);
        return;
    }
    char digits[16];
    out.append(digits, std::to_chars(digits, digits + sizeof digits, v).ptr);
}

// An integer as printf's "%02d" writes it: at least two characters, a leading zero for 0 to 9.
void AppendTwoDigits(std::string& out, int v) {
    if (v >= 0 && v < 100) {
        const char two[2] = {static_cast<char>('0' + v / 10), static_cast<char>('0' + v % 10)};
        out.append(two, 2);
        return;
    }
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, v).ptr;
    if (end - digits < 2) out += '0';
    out.append(digits, end);
}

// Room kept in the texts the race rewrites (a caption and a time, a place and a kart's name).
constexpr std::size_t kLongestText = 64;
constexpr const char* kLastLapCaption = "Last lap: ";

// A caption and a time as "mm:ss:hh" ("Lap time: 01:15:50") appended to out. Written by hand: the
// running lap clock is rewritten every frame, and a formatted print costs ten times as much.
void FormatLapTime(float t, std::string& out, const char* caption = "Lap time: ") {
    const int s = static_cast<int>(t);
    const int minutes = s / 60;
    const int seconds = s % 60;
    const int hundredths =
        static_cast<int>((t - static_cast<float>(minutes * 60) - static_cast<float>(seconds)) * 100.0f);
    out += caption;
    AppendTwoDigits(out, minutes);
    out += ':';
    AppendTwoDigits(out, seconds);
    out += ':';
    AppendTwoDigits(out, hundredths);
}

// Yards still to go to the next waypoint, as a whole number: inside the waypoint's radius (a kart waiting
// for the lap line) that is 0, never a negative or missing number.
void AppendWholeYards(std::string& out, float v) { AppendInt(out, std::max(0L, std::lround(v))); }

}  // namespace

void SCPSManager::DeclareFields(engine::FieldSet& f) {
    f("Cars", Cars)("PlayerPosition", PlayerPosition)("NumberOfPlayers", NumberOfPlayers)("coinText", coinText);
    f("EnemyPositionText", EnemyPositionText)("PlayerPositionList", PlayerPositionList);
    f("CountDownText", CountDownText)("CountDown", CountDown)("DistanceText", DistanceText);
    f("LastLapTime", LastLapTime)("CurrentLapTime", CurrentLapTime)("LapTracker", LapTracker);
    f("finishedPanel", finishedPanel)("map", map)("UsesFinishLapCollider", UsesFinishLapCollider);
    f("ArrowGb", ArrowGb)("ArrowCameraOffset", ArrowCameraOffset)("ShowNextCheckpoint", ShowNextCheckpoint);
    f("mainCamera", mainCamera);
    f.Operation("FinishedRace", &SCPSManager::FinishedRace);
    f.Operation("Delay", &SCPSManager::Delay);
    f.Operation("Restart", &SCPSManager::Restart);
    f.Operation("ManageMiniMap", &SCPSManager::ManageMiniMap);
}

void SCPSManager::Start() {
    MaxLaps = engine().prefs.GetInt(PrefKeys::Laps, 1);
    GameManager* race = GameManager::instance;
    if (!Cars.empty()) {
        Cars[0].CarTransform = race ? race->targetPlayer : nullptr;
        Cars[0].Player = true;
    }
    LevelManager* level = LevelManager::Instance;
    if (TrackLevel* track = level ? level->ActiveTrack() : nullptr) _WaypointContainer = track->positionWaypointTrack;
    if (_WaypointContainer) _WaypointContainer->gameObject()->SetActive(true);
    else
        engine::Log::Error("SCPSManager on '" + gameObject()->Path() +
                           "': the active track has no standings waypoints");
    if (CurrentLapTime) CurrentLapTime->SetText("Lap Time: --:--:--");
    A.assign(Cars.size(), 0.0f);
    // The lap line rewrites the last lap's row and keeps the player's lap times: room for the longest of
    // them is made now, so that crossing it in the race allocates nothing.
    lapTimes.reserve(static_cast<std::size_t>(std::max(MaxLaps, 1)));
    scratch.reserve(kLongestText);
    if (LastLapTime) LastLapTime->text.reserve(kLongestText);

    if (EnemyPositionText && map.CarArrow && NumberOfPlayers && finishedPanel.Finished_Panel) {
        for (Car& c : Cars) c.carArrow = engine().Instantiate(*map.CarArrow);
        NumberOfPlayers->SetText("/" + std::to_string(Cars.size()));
        finishedPanel.Finished_Panel->SetActive(false);
        if (ArrowGb) {
            Arrow = engine().Instantiate(*ArrowGb, mainCamera);
            Arrow->transform.localPosition = ArrowCameraOffset;
            Arrow->SetActive(true);
        }
    } else {
        engine::Log::Error("You have not set up SCPS Correctly");
    }
    if (!CountDown) hasStarted = true;
    else if (CountDownText) StartCoroutine(StartCountdown());
    else engine::Log::Error("You have not set up SCPS Countdown correctly");
}

void SCPSManager::Update() {
    if (Finished || !hasStarted || !_WaypointContainer || _WaypointContainer->wp.empty()) return;
    // The clocks start with the start signal: the countdown holds the karts and is no part of a lap.
    const LevelManager* level = LevelManager::Instance;
    const bool clockRuns = !level || level->IsLevelStarted();
    // Both clocks count this frame before a lap line may end the lap in it, so the laps add up to the race.
    if (clockRuns) {
        raceTime += engine().time.deltaTime;
        if (CurrentLapTime) LapTime += engine().time.deltaTime;
    }
    CalculateCheckpoints();
    if (Finished) return;  // the lap line finished the race: the standings stand as they were
    CalculatePositions();
    UpdateUI();
    if (clockRuns) CalculateTime();
}

Car* SCPSManager::PlayerEntry() {
    for (Car& c : Cars)
        if (c.Player) return &c;
    return nullptr;
}

const glm::vec3& SCPSManager::WaypointPosition(int index) {
    const std::vector<engine::GameObject*>& wp = _WaypointContainer->wp;
    if (placedContainer != _WaypointContainer || waypointPositions.size() != wp.size()) {
        placedContainer = _WaypointContainer;
        waypointPositions.clear();
        for (const engine::GameObject* o : wp)
            waypointPositions.push_back(o ? o->transform.position() : glm::vec3(0.0f));
    }
    return waypointPositions[static_cast<std::size_t>(index)];
}

void SCPSManager::CalculateCheckpoints() {
    const std::vector<engine::GameObject*>& wp = _WaypointContainer->wp;
    const int n = static_cast<int>(wp.size());
    const float radius = _WaypointContainer->WaypointRadius;
    const float dt = engine().time.deltaTime;
    for (Car& c : Cars) {
        if (!c.CarTransform) continue;
        const glm::vec3 kart = c.CarTransform->transform.position();
        if (ShowNextCheckpoint && c.Player) {
            if (!(c.CurrentPosition + 1 == n && UsesFinishLapCollider)) {
                const int previous = c.CurrentPosition - 1 < 0 ? n - 1 : c.CurrentPosition - 1;
                if (glm::distance(kart, WaypointPosition(previous)) > 2.5f * radius) ShowMarker(wp[previous], false);
            }
            ShowMarker(wp[c.CurrentPosition], true);
        }
        if (c.distance < radius) {
            if (c.CurrentPosition + 1 < n) ++c.CurrentPosition;
            else if (!UsesFinishLapCollider) PassedLapLine(c);
            if (Finished) return;
        }
        const glm::vec3 next = WaypointPosition(c.CurrentPosition);
        c.distance = glm::distance(kart, next);
        if (c.Player && Arrow) {
            if (Arrow->parent() != mainCamera) {
                Arrow->SetParent(mainCamera, false);
                Arrow->transform.localPosition = ArrowCameraOffset;
            }
            // The arrow over the view turns towards the next checkpoint, for the eye alone.
            if (engine().framesDrawn()) TurnArrowTowards(next, dt);
            if (DistanceText) {
                scratch.assign("Distance: ");
                AppendWholeYards(scratch, c.distance - radius);
                scratch += "yds";
                Show(DistanceText, scratch);
            }
        }
        c.finalConverted = static_cast<float>(c.CurrentLap * n + c.CurrentPosition) + 1.0f / (c.distance + 1.0f);
    }
    A.resize(Cars.size());
    for (std::size_t i = 0; i < Cars.size(); ++i) A[i] = Cars[i].finalConverted;
    SelectionSort(Cars);
}

void SCPSManager::TurnArrowTowards(const glm::vec3& next, float dt) {
    const glm::vec3 from = Arrow->transform.position();
    if (glm::length(next - from) <= 1e-4f) return;
    const glm::quat look = glm::quatLookAtLH(glm::normalize(next - from), {0, 1, 0});
    Arrow->transform.SetRotation(glm::slerp(Arrow->transform.rotation(), look, std::min(1.0f, 5.0f * dt)));
}

// Ascending selection sort; among equal values the first one found stays the candidate, which decides
// the order of karts with equal progress.
void SCPSManager::SelectionSort(std::vector<Car>& car) {
    A.resize(car.size(), 0.0f);
    for (std::size_t i = 0; i + 1 < A.size(); ++i) {
        std::size_t smallest = i;
        for (std::size_t j = i + 1; j < A.size(); ++j)
            if (A[j] < A[smallest]) smallest = j;
        if (smallest == i) continue;  // in place already: swapping a kart's entry with itself is a no-op
        std::swap(A[i], A[smallest]);
        std::swap(car[i], car[smallest]);
    }
}

void SCPSManager::CalculatePositions() {
    const int count = static_cast<int>(Cars.size());
    // The labels over the karts are only ever looked at: a run that draws no frame leaves them as they are.
    const bool labelled = engine().framesDrawn();
    labelBoxes.resize(Cars.size());  // allocates on the first frame only
    labelOrder.reserve(Cars.size());
    const engine::Camera* camera = labelled && mainCamera ? cameraLookup.Get(*mainCamera) : nullptr;
    const engine::Camera::ViewportProjection projection =
        camera ? camera->CurrentViewportProjection() : engine::Camera::ViewportProjection{};
    for (int i = count - 1, place = 1; i >= 0; --i, ++place) {
        Car& c = Cars[i];
        if (c.Player && PlayerPosition) {
            playerPlaceInArray = i;
            scratch.clear();
            AppendInt(scratch, place);
            Show(PlayerPosition, scratch);
        }
        if (!labelled) continue;
        labelBoxes[i] = PlaceLabelBox{};
        if (c.PositionText) PlaceLabel(c, place, labelBoxes[i], camera ? &projection : nullptr);
    }
    if (!labelled) return;
    StackPlaceLabels(labelBoxes, labelOrder);
    for (int i = 0; i < count; ++i) {
        if (!labelBoxes[i].shown) continue;
        if (auto* rect = Cars[i].labelRect.Get(*Cars[i].PositionText->gameObject()))
            rect->anchoredPosition.y = labelBoxes[i].lift;
    }
}

// Near karts show place and name, farther ones the place alone, far ones nothing. The label floats
// above its kart, turned like the camera.
void SCPSManager::PlaceLabel(Car& c, int place, PlaceLabelBox& box, const engine::Camera::ViewportProjection* camera) {
    if (!c.CarTransform) return;
    const glm::vec3 kart = c.CarTransform->transform.position();
    const float away = mainCamera ? glm::distance(kart, mainCamera->transform.position()) : 0.0f;
    scratch.clear();
    if (away < 120.0f) AppendInt(scratch, place);
    if (away < 50.0f) {
        scratch += " : ";
        scratch += c.Name;
    }
    Show(c.PositionText, scratch);
    const glm::vec3 raised = kart + glm::vec3(0.0f, c.CarHeight, 0.0f);
    // A label on a screen canvas sits where that point shows on screen, and nowhere when it is behind.
    auto* rect = c.labelRect.Get(*c.PositionText->gameObject());
    if (rect && camera) {
        const glm::vec3 view = (*camera)(raised);
        if (view.z <= 0.0f) c.PositionText->SetText("");
        rect->anchorMin = rect->anchorMax = glm::vec2(view);
        rect->anchoredPosition = glm::vec2(0.0f);
        // Where the label shows, in the canvas units of its parent, for stacking labels that would overlap.
        const engine::Transform* parent = c.PositionText->gameObject()->transform.parent();
        const auto* area = parent ? c.labelArea.Get(*parent->gameObject()) : nullptr;
        if (area && !c.PositionText->text.empty()) {
            const float h = c.PositionText->fontSize;
            box.at = glm::vec2(view) * area->rect().size();
            box.size = glm::vec2(static_cast<float>(c.PositionText->text.size()) * h * 0.62f, h * 1.2f);
            box.away = away;
            box.shown = true;
        }
        return;
    }
    engine::Transform& label = c.PositionText->gameObject()->transform;
    label.SetPosition(raised);
    if (mainCamera) label.SetRotation(mainCamera->transform.rotation());
}

void SCPSManager::UpdateUI() {
    const int count = static_cast<int>(Cars.size());
    // The list changes only when the order does: made again when a name in place order differs or the
    // text was written by someone else.
    bool same = PlayerPositionList && listedNames.size() == Cars.size() && PlayerPositionList->text == listedText;
    for (int i = count - 1, place = 0; same && i >= 0; --i, ++place)
        same = listedNames[static_cast<std::size_t>(place)] == Cars[static_cast<std::size_t>(i)].Name;
    if (!same && PlayerPositionList) {
        listedText.clear();
        listedNames.resize(Cars.size());
        for (int i = count - 1, place = 1; i >= 0; --i, ++place) {
            const Car& c = Cars[static_cast<std::size_t>(i)];
            AppendInt(listedText, place);
            listedText += ". ";
            listedText += c.Name;
            listedText += '\n';
            listedNames[static_cast<std::size_t>(place - 1)] = c.Name;
        }
        Show(PlayerPositionList, listedText);
    }
    // The lap row of the player's entry (the first one, as a walk from the leader down ends on it).
    const Car* player = nullptr;
    for (const Car& c : Cars)
        if (c.Player && LapTracker) {
            player = &c;
            break;
        }
    if (player) {
        scratch.assign("Lap: ");
        AppendInt(scratch, player->CurrentLap);
        scratch += '/';
        AppendInt(scratch, MaxLaps);
        Show(LapTracker, scratch);
    }
}

void SCPSManager::CalculateTime() {
    if (!CurrentLapTime) return;
    scratch.clear();
    FormatLapTime(LapTime, scratch);
    Show(CurrentLapTime, scratch);
}

std::string SCPSManager::LapTimeText(float t) {
    std::string text;
    FormatLapTime(t, text);
    return text;
}

std::string SCPSManager::LastLapText(float t) {
    std::string text;
    FormatLapTime(t, text, kLastLapCaption);
    return text;
}

std::string SCPSManager::RaceTimeText(float t) {
    std::string text;
    FormatLapTime(t, text, "Race time: ");
    return text;
}

std::string SCPSManager::ClockText(float t) {
    const std::string lap = LapTimeText(t);
    return lap.substr(lap.find(": ") + 2);
}

void SCPSManager::PassedLapLine(Car& c) {
    const int n = _WaypointContainer ? static_cast<int>(_WaypointContainer->wp.size()) : 0;
    if (c.Player) lapTimes.push_back(LapTime);
    if (c.CurrentLap >= MaxLaps && c.finishTime < 0.0f) c.finishTime = raceTime;
    if (!c.Player || c.CurrentLap < MaxLaps) {
        ++c.CurrentLap;
        c.CurrentPosition = 0;
    } else {
        FinishedRace();
    }
    if (c.Player && ShowNextCheckpoint && n >= 2) ShowMarker(_WaypointContainer->wp[n - 2], false);
    if (c.Player && LastLapTime) {
        if (!Finished) {  // the finish writes its own rows
            scratch.clear();
            FormatLapTime(LapTime, scratch, kLastLapCaption);
            LastLapTime->SetText(scratch);
        }
        LapTime = 0.0f;
    }
}

void SCPSManager::HittedFinishLine(engine::Collider* col) {
    if (!col || !UsesFinishLapCollider || !_WaypointContainer) return;
    const int n = static_cast<int>(_WaypointContainer->wp.size());
    for (Car& c : Cars) {
        if (!c.CarTransform) continue;
        bool ownPart = false;
        for (const engine::GameObject* o = col->gameObject(); o && !ownPart; o = o->parent())
            ownPart = o == c.CarTransform;
        if (!ownPart) continue;
        if (c.CurrentPosition + 1 < n) {
            if (c.CurrentLap > 1) engine::Log::Error("FinishLineShould be on last checkpoint");
            continue;
        }
        PassedLapLine(c);
    }
}

int SCPSManager::GetPlayerPosition() const {
    const int count = static_cast<int>(Cars.size());
    for (int i = 0; i < count; ++i)
        if (Cars[i].Player) return count - i;
    return 0;
}

int SCPSManager::PlaceOf(const engine::GameObject* kart) const {
    const int count = static_cast<int>(Cars.size());
    for (int i = 0; i < count; ++i)
        if (kart && Cars[i].CarTransform == kart) return count - i;
    return 0;
}

int SCPSManager::LapsCompleted(const engine::GameObject* kart) const {
    for (const Car& c : Cars)
        if (c.CarTransform == kart) return c.CurrentLap - 1 + (c.Player && Finished ? 1 : 0);
    return -1;
}

float SCPSManager::FinishTimeOf(const engine::GameObject* kart) const {
    for (const Car& c : Cars)
        if (kart && c.CarTransform == kart) return c.finishTime;
    return -1.0f;
}

bool SCPSManager::OnLastStretch(const engine::GameObject* kart) const {
    if (!_WaypointContainer || _WaypointContainer->wp.empty()) return false;
    const int last = static_cast<int>(_WaypointContainer->wp.size()) - 1;
    for (const Car& c : Cars)
        if (c.CarTransform == kart) return c.CurrentLap >= MaxLaps && c.CurrentPosition == last;
    return false;
}

void SCPSManager::Restart() {
    if (engine::Scene* scene = engine().activeScene()) Fader::LoadScene(engine(), scene->name);
}

// Nothing calls it in a race: the arrows stay where they were created.
void SCPSManager::ManageMiniMap() {
    for (Car& c : Cars) {
        if (!c.carArrow || !c.CarTransform) continue;
        c.carArrow->transform.SetPosition(c.CarTransform->transform.position() + glm::vec3(0.0f, 20.0f, 0.0f));
        float yaw = std::fmod(c.CarTransform->transform.eulerAngles().y, 360.0f);
        if (yaw < 0.0f) yaw += 360.0f;
        c.carArrow->transform.SetEulerAngles({90.0f, 0.0f, -yaw});
    }
}

engine::Routine SCPSManager::StartCountdown() {
    CountDownText->gameObject()->SetActive(true);
    HoldKarts(true);
    for (int count = 3; count > 0; --count) {
        CountDownText->SetText(std::to_string(count));
        co_await engine::WaitForSecondsRealtime(1);
    }
    hasStarted = true;
    CountDownText->SetText("GO!");
    HoldKarts(false);
    co_await engine::WaitForSecondsRealtime(1);
    CountDownText->gameObject()->SetActive(false);
}

void SCPSManager::HoldKarts(bool held) {
    for (Car& c : Cars)
        if (c.CarTransform)
            if (auto* body = c.CarTransform->GetComponent<engine::Rigidbody>()) body->isKinematic = held;
}

}  // namespace tricircuit
