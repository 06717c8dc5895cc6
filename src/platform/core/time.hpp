#pragma once
// Frame time, unscaled time, the fixed physics step and the global time scale. Owned by the engine,
// advanced once a frame by the frame loop.

namespace engine {

class Time {
public:
    static constexpr float kMaximumDeltaTime = 1.0f / 3.0f;  // s, longest frame the game sees

    float deltaTime = 0.0f;          // s, scaled and capped
    float unscaledDeltaTime = 0.0f;  // s, capped, ignores the time scale
    float fixedDeltaTime = 0.02f;    // s
    float timeScale = 1.0f;          // 0 stops fixed steps, scaled waits and delayed calls
    double time = 0.0;               // s of game time since start
    double unscaledTime = 0.0;       // s of real time since start
    double fixedTime = 0.0;          // s of game time at the current fixed step
    unsigned long long frameCount = 0;
    bool inFixedStep = false;
    // How far the frame is past the last fixed step, in steps (0 to 1): drawing shows moving bodies that
    // far between their last two steps.
    float fixedStepFraction = 0.0f;

    // Advances one frame of the given real length.
    void BeginFrame(float realSeconds) {
        unscaledDeltaTime = realSeconds < kMaximumDeltaTime ? realSeconds : kMaximumDeltaTime;
        deltaTime = unscaledDeltaTime * timeScale;
        time += deltaTime;
        unscaledTime += unscaledDeltaTime;
        ++frameCount;
    }
};

}  // namespace engine
