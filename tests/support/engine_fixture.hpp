#pragma once
// A test engine: the engine's own components registered (game tests add the game's, see
// game_fixture.hpp), a fresh data directory, headless frames of a fixed length, and helpers to load a
// scene from text or from assets/.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/log.hpp"
#include "platform/core/engine.hpp"
#include "platform/register_engine.hpp"

namespace tricircuit::testing {

// Directories made for this process, removed when it exits.
struct ScratchDirectories {
    std::vector<std::filesystem::path> made;
    ~ScratchDirectories() {
        std::error_code ec;
        for (const auto& dir : made) std::filesystem::remove_all(dir, ec);
    }
};

inline std::filesystem::path FreshDirectory(const std::string& name) {
    static ScratchDirectories scratch;
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string test = info ? std::string(info->test_suite_name()) + "." + info->name() : "test";
    for (char& ch : test)
        if (ch == '/') ch = '_';
    // The process id keeps runs of the suite that overlap on one machine out of each other's files.
    auto dir =
        std::filesystem::temp_directory_path() / ("tricircuit-" + name + "-" + test + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    scratch.made.push_back(dir);
    return dir;
}

inline std::filesystem::path AssetDirectory() { return TRICIRCUIT_ASSET_DIR; }

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetConsole(false);
        engine::Log::ResetCapture();
        RegisterComponents(registry);
        dataDir = FreshDirectory("data");
        Restart();
    }
    void TearDown() override {
        engine_.reset();
        engine::Log::SetConsole(true);
    }

    // The component types scenes of the test may name.
    virtual void RegisterComponents(engine::ComponentRegistry& r) { engine::RegisterEngineComponents(r); }

    // A new engine on the same data directory (a restart of the game).
    void Restart() {
        engine_.reset();
        engine_ = std::make_unique<engine::Engine>(registry, engine::EngineOptions{assetDir, dataDir, true});
    }

    engine::Engine& Engine() { return *engine_; }
    engine::Time& Time() { return engine_->time; }

    bool LoadText(const std::string& json) { return engine_->LoadSceneFromText("fixture", json); }
    bool LoadAsset(const std::string& scene) { return engine_->LoadSceneNow(scene); }

    void Frames(int n, float frameSeconds = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i) engine_->Frame(frameSeconds);
    }
    void Seconds(double seconds, float frameSeconds = 1.0f / 60.0f) {
        Frames(static_cast<int>(seconds / frameSeconds + 0.5), frameSeconds);
    }

    engine::ComponentRegistry registry;
    std::filesystem::path assetDir = AssetDirectory();  // Restart() reads scenes and prefabs from here
    std::filesystem::path dataDir;
    std::unique_ptr<engine::Engine> engine_;
};

}  // namespace tricircuit::testing
