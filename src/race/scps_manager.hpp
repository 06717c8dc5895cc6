#pragma once
// The race standings: every frame they rank all karts by their progress along the track's standings
// waypoints, count laps and lap times, and show the player's place, lap, distance, the position list, a
// direction arrow and a floating place label per kart. The player completing the last lap (or entering a
// finish line) finishes the race: the place decides the finish text and the coin reward, and two seconds
// later the unlock step records what the finish opened and the kart shows the level-complete screen.
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/cached_component.hpp"
#include "platform/core/component.hpp"
#include "platform/core/fields.hpp"
#include "platform/core/routine.hpp"
#include "platform/render/camera.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "race/place_label_stack.hpp"

namespace engine {
class Collider;
}

namespace tricircuit {

class SCPSContainer;

// One kart of the standings.
struct Car {
    // Designer fields
    bool Player = false;    // the player's kart (forced on entry 0 at start)
    bool finsihed = false;  // not read by the game
    std::string Name;
    engine::GameObject* CarTransform = nullptr;
    float CarHeight = 0.0f;                // m above the kart where its label floats
    engine::Text* PositionText = nullptr;  // the floating place label

    // Run-time state
    int CurrentPosition = 0;      // index of the kart's next waypoint
    float distance = 0.0f;        // m to that waypoint, as of the last frame
    float finalConverted = 0.0f;  // the progress value the karts are ranked by
    int CurrentLap = 1;
    float finishTime = -1.0f;                // s from the start to its last lap line; -1 while it races
    engine::GameObject* carArrow = nullptr;  // its minimap arrow
    // The label's rect and its parent's, looked up again only when those objects' components change.
    engine::CachedComponent<engine::RectTransform> labelRect, labelArea;

    void DeclareFields(engine::FieldSet& f) {
        f("Player", Player)("finsihed", finsihed)("Name", Name)("CarTransform", CarTransform);
        f("CarHeight", CarHeight)("PositionText", PositionText)("CurrentLap", CurrentLap);
    }
};

struct MiniMap {
    engine::GameObject* CarArrow = nullptr;  // the arrow template
    glm::vec4 PlayerArrowColor{1.0f};        // not read by the game
    glm::vec4 EnemyArrowColor{1.0f};         // not read by the game

    void DeclareFields(engine::FieldSet& f) {
        f("CarArrow", CarArrow)("PlayerArrowColor", PlayerArrowColor)("EnemyArrowColor", EnemyArrowColor);
    }
};

struct FinishedPanel {
    engine::GameObject* Finished_Panel = nullptr;
    engine::Text* FinishedText = nullptr;

    void DeclareFields(engine::FieldSet& f) { f("Finished_Panel", Finished_Panel)("FinishedText", FinishedText); }
};

class SCPSManager : public engine::Component {
public:
    // Designer fields
    std::vector<Car> Cars;  // sorted every frame by progress, ascending: the leader is last
    engine::Text* PlayerPosition = nullptr;
    engine::Text* NumberOfPlayers = nullptr;          // "/" and the number of karts
    engine::Text* coinText = nullptr;                 // the reward at the finish
    engine::GameObject* EnemyPositionText = nullptr;  // required by the set-up check
    engine::Text* PlayerPositionList = nullptr;
    engine::Text* CountDownText = nullptr;
    bool CountDown = false;  // the standings run their own countdown and hold the karts until it ends
    engine::Text* DistanceText = nullptr;
    engine::Text* LastLapTime = nullptr;
    engine::Text* CurrentLapTime = nullptr;
    engine::Text* LapTracker = nullptr;
    FinishedPanel finishedPanel;
    MiniMap map;
    bool UsesFinishLapCollider = false;     // laps complete only through HittedFinishLine
    engine::GameObject* ArrowGb = nullptr;  // the direction arrow template
    glm::vec3 ArrowCameraOffset{0.0f};
    bool ShowNextCheckpoint = false;
    engine::GameObject* mainCamera = nullptr;

    // Run-time state
    SCPSContainer* _WaypointContainer = nullptr;
    int MaxLaps = 1;

    void Start() override;
    void Update() override;
    void DeclareFields(engine::FieldSet& f) override;

    void FinishedRace();
    void PassedLapLine(Car& c);
    void HittedFinishLine(engine::Collider* col);
    // 1 for the leader; 0 without a player entry.
    int GetPlayerPosition() const;
    // A kart's place, 1 for the leader; 0 when it is not in the standings.
    int PlaceOf(const engine::GameObject* kart) const;
    void Delay();
    void Restart();
    void ManageMiniMap();

    // The text of the running lap's time t in seconds, "Lap time: mm:ss:hh".
    static std::string LapTimeText(float t);
    // The row below it: the last completed lap, "Last lap: mm:ss:hh", so the two rows read apart.
    static std::string LastLapText(float t);
    // The running lap's row once the race is over: the whole race, "Race time: mm:ss:hh".
    static std::string RaceTimeText(float t);
    // A time t in seconds as "mm:ss:hh".
    static std::string ClockText(float t);
    // The place as the finish shows it: "1st!", "2nd!", "3rd!", else the number and "th".
    static std::string PlaceText(int place);
    // The coins a place earns.
    static int PlaceReward(int place);

    // Sets a preference and remembers it among the keys the finish wrote.
    void WriteKey(const std::string& key, int value);

    bool finished() const { return Finished; }
    // The finish, once it happened.
    int finishPlace = 0;
    std::string finishText;
    int reward = 0;
    std::vector<std::pair<std::string, int>> keysWritten;
    // The player's completed lap times, s.
    const std::vector<float>& playerLapTimes() const { return lapTimes; }
    // Laps a kart completed as the standings count them; -1 when it is not in the standings.
    int LapsCompleted(const engine::GameObject* kart) const;
    // The kart is on its last lap and its next waypoint is the lap line.
    bool OnLastStretch(const engine::GameObject* kart) const;
    // Seconds from the start until the kart crossed its last lap line; -1 while it races or when it is
    // not in the standings.
    float FinishTimeOf(const engine::GameObject* kart) const;

private:
    void CalculateCheckpoints();
    void CalculatePositions();
    void UpdateUI();
    void CalculateTime();
    void SelectionSort(std::vector<Car>& car);
    // `camera`: the main camera's projection this frame, when it has a camera.
    void PlaceLabel(Car& c, int place, PlaceLabelBox& box, const engine::Camera::ViewportProjection* camera);
    void TurnArrowTowards(const glm::vec3& next, float dt);  // the arrow over the view, a step at a time
    Car* PlayerEntry();
    // Where the standings waypoint at `index` stands: taken once, when the standings first need them
    // (the waypoints of a track stand still through a race, as the route circuit's do).
    const glm::vec3& WaypointPosition(int index);
    engine::Routine StartCountdown();
    void HoldKarts(bool held);

    std::vector<float> A;
    float LapTime = 0.0f;
    float raceTime = 0.0f;  // s since the start signal
    bool Finished = false;
    bool hasStarted = false;
    int playerPlaceInArray = 0;
    engine::GameObject* Arrow = nullptr;
    std::vector<float> lapTimes;
    std::string scratch;                    // the texts rebuilt every frame are composed here
    std::vector<PlaceLabelBox> labelBoxes;  // per kart, in the order of Cars
    std::vector<int> labelOrder;
    engine::CachedComponent<engine::Camera> cameraLookup;  // on mainCamera
    int playerLapsDone = 0;
    const SCPSContainer* placedContainer = nullptr;  // the container whose waypoints are in waypointPositions
    std::vector<glm::vec3> waypointPositions;
    // The place list as last written, and the names in place order it was made of.
    std::vector<std::string> listedNames;
    std::string listedText;
};

}  // namespace tricircuit
