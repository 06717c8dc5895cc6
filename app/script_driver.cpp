/*
 * Turns a JSON list of steps into a driver and plays it against the running engine. Load passes
 * the file's text to Parse, which gives up at the first malformed step and otherwise returns the
 * steps sorted by time. AfterFrame moves a cursor through that sorted list and runs what has come
 * due. A failed step is logged and sets a flag that stays set, but the steps after it still run.
 */
#include "script_driver.hpp"

#include <algorithm>
#include <type_traits>
#include <variant>

#include <nlohmann/json.hpp>

#include "platform/base/log.hpp"
#include "platform/core/engine.hpp"
#include "platform/storage/atomic_file.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/ui_press.hpp"

namespace tricircuit {

std::optional<ScriptDriver> ScriptDriver::Load(const std::filesystem::path& file) {
    std::string error;
    auto text = engine::ReadFile(file, &error);
    if (!text) {
        engine::Log::Error("Script " + file.string() + ": " + error);
        return std::nullopt;
    }
    return Parse(*text, file.string());
}

std::optional<ScriptDriver> ScriptDriver::Parse(const std::string& text, const std::string& source) {
    // With exceptions switched off, a syntax error comes back as a discarded value, which the next
    // test catches together with a document that is not a list.
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_array()) {
        engine::Log::Error("Script " + source + ": expected a JSON list of steps");
        return std::nullopt;
    }
    ScriptDriver driver;
    for (std::size_t i = 0; i < doc.size(); ++i) {
        const auto& s = doc[i];
        const std::string where = "Script " + source + ", step " + std::to_string(i + 1) + ": ";
        // The order of the tests matters: indexing a const object by a key it lacks is undefined
        // in nlohmann::json, so contains comes before each lookup.
        if (!s.is_object() || !s.contains("at") || !s["at"].is_number() || s["at"].get<double>() < 0.0) {
            engine::Log::Error(where + "expected {\"at\": seconds, \"press\" or \"expect\": \"object/path\"}");
            return std::nullopt;
        }
        Step step;
        step.at = s["at"].get<double>();
        const bool press = s.contains("press") && s["press"].is_string();
        const bool expect = s.contains("expect") && s["expect"].is_string();
        // Equal flags mean both keys or neither; a key whose value is not a string counts as
        // absent.
        if (press == expect) {
            engine::Log::Error(where + "needs exactly one of \"press\" and \"expect\", each an object path");
            return std::nullopt;
        }
        (press ? step.press : step.expect) = s[press ? "press" : "expect"].get<std::string>();
        // Both keys are optional, but a step may carry only one of them, and only beside "expect".
        // The text sits in an optional so that "text": "" still demands an empty label.
        for (const char* key : {"text", "pref"}) {
            if (!s.contains(key)) continue;
            if (press || !s[key].is_string() || (s.contains("text") && s.contains("pref"))) {
                engine::Log::Error(where + "\"text\" or \"pref\" goes with \"expect\" and is a text");
                return std::nullopt;
            }
            (key == std::string("text") ? step.text.emplace() : step.pref) = s[key].get<std::string>();
        }
        driver.steps_.push_back(std::move(step));
    }
    // AfterFrame relies on this order. The sort is stable, so steps with the same time run as
    // written: a press at 2 listed before an expect at 2 stays before it.
    std::stable_sort(driver.steps_.begin(), driver.steps_.end(),
                     [](const Step& a, const Step& b) { return a.at < b.at; });
    return driver;
}

void ScriptDriver::AfterFrame(engine::Engine& engine) {
    const double now = engine.time.unscaledTime;
    // One frame can release several steps: with frames of 0.25 s, steps at 0.3 and 0.4 both run
    // after the frame that reaches 0.5. The small tolerance keeps rounding in the summed time from
    // delaying a step by a frame.
    while (next_ < steps_.size() && steps_[next_].at <= now + 1e-9) {
        // The cursor moves before the step runs, so each step gets a single try, whichever way the
        // loop body ends.
        const Step& step = steps_[next_++];
        // Cuts the six decimals of to_string to two: "0.500000" has its point at index 1, so four
        // characters remain, "0.50".
        const std::string when =
            " at " + std::to_string(step.at).substr(0, std::to_string(step.at).find('.') + 3) + " s";
        if (!step.press.empty()) {
            if (!engine::ui::PressButton(engine, step.press)) {
                engine::Log::Error("Script: could not press '" + step.press + "'" + when);
                failed_ = true;
            }
            continue;
        }
        const engine::GameObject* object = engine.Find(step.expect);
        if (!object || !object->activeInHierarchy()) {
            const std::string scene = engine.activeScene() ? engine.activeScene()->name : "";
            engine::Log::Error("Script: expected '" + step.expect + "' to be active" + when + " (scene '" + scene +
                               "')");
            failed_ = true;
            // The object may be null here, and the label check below reads from it.
            continue;
        }
        if (!step.text && step.pref.empty()) continue;
        std::string wanted = step.text.value_or("");
        if (!step.pref.empty()) {
            // Integers are compared as their decimal text, so a stored 800 matches a label reading
            // "800". A preference that is not stored leaves the wanted text empty, since Parse
            // refuses "text" beside "pref".
            const auto& stored = engine.prefs.values();
            const auto it = stored.find(step.pref);
            if (it != stored.end())
                wanted = std::visit(
                    [](const auto& v) {
                        if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string>) return v;
                        else return std::to_string(v);
                    },
                    it->second);
        }
        const auto* label = object->GetComponent<engine::Text>();
        if (!label || label->text != wanted) {
            engine::Log::Error("Script: expected '" + step.expect + "' to read '" + wanted + "'" +
                               (step.pref.empty() ? "" : " (the stored " + step.pref + ")") + when +
                               (label ? ", it reads '" + label->text + "'" : ", it has no label"));
            failed_ = true;
        }
    }
}

}  // namespace tricircuit
