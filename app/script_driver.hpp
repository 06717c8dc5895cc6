#pragma once
// Scripted runs (--script FILE): a JSON list of timed steps, each pressing a UI control by its scene path
// or checking that an object is active (and, with "text", that its label reads so; with "pref", that it
// reads the stored value of that preference), so whole menu flows run headless from a fresh profile.
//   [{"at": 0.5, "press": "Canvas/PrivacyPanel/AcceptButton"}, {"at": 18, "expect": "Canvas/MainPanel"},
//    {"at": 20, "expect": "Canvas/TopBar/Coins/Value", "text": "800"},
//    {"at": 21, "expect": "Canvas/TopBar/Coins/Value", "pref": "Coins"}]
// "at" counts real seconds since the start of the run (the game's time stops while it is paused). A step
// that fails (nothing to press, an object not active) is an error in the log and fails the run.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Engine;
}

namespace tricircuit {

class ScriptDriver {
public:
    struct Step {
        double at = 0.0;
        std::string press;                // a control to press, or
        std::string expect;               // an object that must be active
        std::optional<std::string> text;  // what the expected object's label must read, or
        std::string pref;                 // the preference whose stored value it must read
    };

    // Nothing (and an error in the log naming the file and the step) when the file cannot be read.
    static std::optional<ScriptDriver> Load(const std::filesystem::path& file);
    static std::optional<ScriptDriver> Parse(const std::string& text, const std::string& source);

    // Runs the steps that are due; call once after every frame.
    void AfterFrame(engine::Engine& engine);
    bool failed() const { return failed_; }
    bool finished() const { return next_ >= steps_.size(); }
    const std::vector<Step>& steps() const { return steps_; }

private:
    std::vector<Step> steps_;  // in time order
    std::size_t next_ = 0;
    bool failed_ = false;
};

}  // namespace tricircuit
