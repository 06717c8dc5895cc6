/*
 * Watches the result panel at the end of each frame and turns its appearance into a recorded
 * RaceResult. Once the panel has been up long enough, its final text is read and, if more races
 * are wanted, a button on it is pressed to start the next one. The flags for settled and pressed
 * are reset at each appearance, while a scene unload restarts the clock that times a race.
 * AddReport later writes the recorded results, or the race as it stands when there are none.
 */
#include "race_driver.hpp"

#include <unistd.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <cstddef>
#include <cstdint>
#include <fstream>

#include "platform/base/log.hpp"
#include "platform/core/engine.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/text.hpp"
#include "race/game_manager.hpp"
#include "race/level_manager.hpp"
#include "race/scps_manager.hpp"

// jemalloc's statistics, when the executable is linked with it (a null address otherwise).
extern "C" int mallctl(const char* name, void* oldp, std::size_t* oldlenp, void* newp, std::size_t newlen)
    __attribute__((weak));

namespace tricircuit {

namespace {

// Resident memory of this process, KB (0 where /proc is not there).
long ResidentKb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    if (!(statm >> pages >> resident)) return 0;
    // statm counts in pages: with 4096-byte pages, 2560 resident pages give 2560 * 4 = 10240 KB.
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// Heap blocks in use, KB: what resident memory would be without the allocator's free holes.
long HeapInUseKb() {
    // The weak symbol has a null address unless jemalloc is linked in, so it must be tested before
    // the call.
    if (mallctl) {
        // The statistics are a snapshot taken when the epoch moves.
        std::uint64_t epoch = 1;
        std::size_t size = sizeof(epoch);
        mallctl("epoch", &epoch, &size, &epoch, size);
        std::size_t allocated = 0;
        size = sizeof(allocated);
        // A non-zero return means the figure is not available, and the C library's own count below
        // is used instead.
        if (mallctl("stats.allocated", &allocated, &size, nullptr, 0) == 0) return static_cast<long>(allocated / 1024);
    }
#if defined(__GLIBC__)
    const struct mallinfo2 info = mallinfo2();
    // uordblks covers blocks inside the heap and hblkhd those with pages of their own. Both are
    // needed, as main sends buffers of 128 KB and more to the second kind.
    return static_cast<long>((info.uordblks + info.hblkhd) / 1024);
#else
    return 0;
#endif
}

bool ResultShown(const GameManager* race) {
    return race && race->gameWinPanel && race->gameWinPanel->activeInHierarchy();
}

}  // namespace

// Without standings in the scene the result keeps its defaults. The place is the final one after
// the finish and the running position before it.
RaceResult RaceDriver::Current(engine::Engine& engine) {
    RaceResult r;
    const SCPSManager* standings = engine.FindObjectOfType<SCPSManager>();
    if (!standings) return r;
    r.finished = standings->finished();
    r.place = r.finished ? standings->finishPlace : standings->GetPlayerPosition();
    r.finishedText = standings->finishText;
    r.reward = standings->reward;
    const GameManager* race = GameManager::instance;
    // A negative lap count from the standings is reported as 0.
    r.laps = race && race->targetPlayer ? std::max(0, standings->LapsCompleted(race->targetPlayer)) : 0;
    for (float t : standings->playerLapTimes()) r.lapTimes.push_back(t);
    r.keysWritten = standings->keysWritten;
    return r;
}

// The result panel slides in over 0.6 s; a run that stops at the finish shows it in place.
constexpr double kSlideSeconds = 0.7;

void RaceDriver::EndFrame(engine::Engine& engine) {
    // Tried again each frame until PressPause finds an active button and sets paused_.
    if (!paused_ && pauseAt >= 0.0 && engine.time.unscaledTime >= pauseAt) PressPause(engine);
    GameManager* race = GameManager::instance;
    const bool shown = ResultShown(race);
    const bool appeared = shown && !wasShown_;
    // Updated before the early return, so that a panel which goes away counts as a new appearance
    // when it next shows.
    wasShown_ = shown;
    if (!shown) return;
    const double now = engine.time.unscaledTime;
    if (appeared) {
        // Recording comes before the checks below: they use results_.back(), and finished() has to
        // count this race already.
        results_.push_back(Current(engine));
        results_.back().residentKb = ResidentKb();
        results_.back().heapKb = HeapInUseKb();
        results_.back().seconds = engine.time.unscaledTime - raceStart_;
        shownAt_ = now;
        pressed_ = false;
        settled_ = false;
        const RaceResult& r = results_.back();
        engine::Log::Info("Race " + std::to_string(results_.size()) + ": place " + std::to_string(r.place) +
                          ", reward " + std::to_string(r.reward) + ", " + std::to_string(r.seconds) + " s, resident " +
                          std::to_string(r.residentKb) + " KB, heap in use " + std::to_string(r.heapKb) + " KB");
    }
    if (!settled_ && now - shownAt_ >= kSlideSeconds) {
        settled_ = true;
        // Read only now because the text is wanted as it stands once the panel is in place.
        if (race->positionHolderUI) results_.back().shownPlace = race->positionHolderUI->text;
    }
    // With three races wanted, the button is pressed after the first and second result and not
    // after the third. The default wait of 1.0 s lies beyond the 0.7 s above, so the shown place
    // is read before the press.
    if (!pressed_ && !finished() && now - shownAt_ >= pressAfter) PressResultButton(engine);
}

void RaceDriver::SceneUnloading(engine::Engine& engine, engine::Scene&) { raceStart_ = engine.time.unscaledTime; }

void RaceDriver::PressPause(engine::Engine& engine) {
    GameManager* race = GameManager::instance;
    // Leaves paused_ false, which makes EndFrame try again on the next frame.
    if (!race || !race->pauseButton || !race->pauseButton->gameObject()->activeInHierarchy()) return;
    paused_ = true;
    race->pauseButton->Click();
}

// Next leads on to the following track; on a world's last track it would leave for the menu, so the
// same track is raced again instead.
void RaceDriver::PressResultButton(engine::Engine& engine) {
    // Set before the button is looked up, so a missing one is logged once per panel and not on
    // every frame.
    pressed_ = true;
    const LevelManager* level = LevelManager::Instance;
    const TrackLevel* track = level ? level->ActiveTrack() : nullptr;
    const char* name = track && !track->isLastTrack ? "NextButton" : "ReplayButton";
    // EndFrame gets here only while the panel is shown, so neither the instance nor the panel is
    // null.
    engine::GameObject* panel = GameManager::instance->gameWinPanel;
    engine::GameObject* object = nullptr;
    // If both lookups succeed, the one without the Box prefix wins.
    for (engine::GameObject* o : {panel->Find(std::string("Box/") + name), panel->Find(name)})
        if (o) object = o;
    engine::Button* button = object ? object->GetComponent<engine::Button>() : nullptr;
    if (!button) {
        engine::Log::Error(std::string("The result panel has no ") + name);
        return;
    }
    button->Click();
}

void RaceDriver::AddReport(engine::Engine& engine, nlohmann::ordered_json& report) const {
    // A race still under way has no "result_place" text yet, as only EndFrame fills it in.
    const RaceResult r = results_.empty() ? Current(engine) : results_.back();
    nlohmann::ordered_json race;
    race["place"] = r.place;
    race["finished_text"] = r.finishedText;
    race["result_place"] = r.shownPlace;
    race["reward"] = r.reward;
    race["laps"] = r.laps;
    race["lap_times"] = r.lapTimes;
    race["finished"] = r.finished;
    nlohmann::ordered_json keys = nlohmann::ordered_json::object();
    for (const auto& [key, value] : r.keysWritten) keys[key] = value;
    race["keys_written"] = keys;
    report["race"] = race;
    if (racesWanted > 1) {
        nlohmann::ordered_json list = nlohmann::ordered_json::array();
        // The memory figures side by side show whether use grows from race to race.
        for (const RaceResult& each : results_)
            list.push_back({{"place", each.place},
                            {"reward", each.reward},
                            {"seconds", each.seconds},
                            {"resident_kb", each.residentKb},
                            {"heap_kb", each.heapKb}});
        report["races"] = list;
    }
}

}  // namespace tricircuit
