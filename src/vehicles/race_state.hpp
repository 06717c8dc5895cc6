#pragma once
// What karts, skid marks and suspensions may know of the race they drive in: whether it started, finished
// or is paused, the environment, and the active level's waypoints. The race flow's components own these
// facts and point this view at their fields while they live, so the vehicles read them without knowing
// the race flow, and nothing is stored twice.
#include <vector>

#include "game/enums.hpp"

namespace engine {
class GameObject;
}

namespace tricircuit {

class RaceState {
public:
    // The one view of the running race scene.
    static RaceState& Current() {
        static RaceState state;
        return state;
    }

    bool Started() const { return started && *started; }
    bool Finished() const { return finished && *finished; }
    bool Paused() const { return paused && *paused; }
    Envir Environment() const { return environment ? *environment : Envir::None; }
    // m; 0 when the race has no track length (the tutorial race)
    float TrackLength() const { return trackLength ? *trackLength : 0.0f; }
    // The active level's waypoints in driving order; empty before a level is active.
    const std::vector<engine::GameObject*>& Waypoints() const { return waypoints ? *waypoints : kNone; }

    // Written by the race flow: each owner sets its pointers when it is created and clears them when it
    // goes away (only the ones still pointing at its own fields).
    const bool* started = nullptr;
    const bool* finished = nullptr;
    const bool* paused = nullptr;
    const Envir* environment = nullptr;
    const float* trackLength = nullptr;
    const std::vector<engine::GameObject*>* waypoints = nullptr;

    template <typename T>
    static void Release(const T*& slot, const T* own) {
        if (slot == own) slot = nullptr;
    }

private:
    static inline const std::vector<engine::GameObject*> kNone{};
};

}  // namespace tricircuit
