/*
 * Recorders on different objects append to one list, so a test can compare the order of moments
 * across objects, while the counters stay with each component.
 */
#pragma once
// A test-only component that records its lifecycle moments, in order, into a shared journal.
#include <string>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/fields.hpp"
#include "platform/core/game_object.hpp"

namespace tricircuit::testing {

// The list lives as long as the process and nothing here empties it, so entries from an earlier
// test remain until a caller clears them.
inline std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

class Recorder : public engine::Component {
public:
    std::string label;
    int updates = 0;
    int calls = 0;

    // With label "a" this adds "a:Awake"; with an empty label on an object named "Box" it adds
    // "Box:Awake".
    void Note(const char* moment) { Journal().push_back((label.empty() ? gameObject()->name : label) + ":" + moment); }
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    // Counted rather than journalled, so running more frames adds no entries between the other
    // moments.
    void Update() override { ++updates; }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void Ping() {
        ++calls;
        Note("Ping");
    }
    void DeclareFields(engine::FieldSet& f) override {
        f("label", label);
        f.Operation("Ping", &Recorder::Ping);
    }
};

// The same, registered with an earlier execution order.
class EarlyRecorder : public Recorder {};

inline void RegisterRecorders(engine::ComponentRegistry& registry) {
    registry.Add<Recorder>("Recorder");
    registry.Add<EarlyRecorder>("EarlyRecorder", -50);
}

}  // namespace tricircuit::testing
