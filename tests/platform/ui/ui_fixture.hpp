#pragma once
// A test engine with the UI system installed, a component that records the calls designers bind, and
// helpers that press where a UI object is laid out.
#include <string>
#include <vector>

#include "platform/ui/ui_system.hpp"
#include "support/engine_fixture.hpp"
#include "support/recorder.hpp"

namespace tricircuit::testing {

// Receives bound calls with an argument.
class Receiver : public engine::Component {
public:
    std::vector<engine::Json> received;
    void Take(engine::Json value) { received.push_back(value); }
    void TakeInt(int value) { received.push_back(value); }
    void DeclareFields(engine::FieldSet& f) override {
        f.Operation("Take", &Receiver::Take).Operation("TakeInt", &Receiver::TakeInt);
    }
};

class UITest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RegisterRecorders(registry);
        registry.Add<Receiver>("Receiver");
        Engine().AddSubsystem(&ui);
        Journal().clear();
    }

    engine::GameObject* Object(const std::string& path) { return Engine().activeScene()->Find(path); }
    template <class T>
    T* Get(const std::string& path) {
        engine::GameObject* o = Object(path);
        return o ? o->GetComponent<T>() : nullptr;
    }
    // Screen pixels of a point of an object's rectangle (fractions of it).
    glm::vec2 At(const std::string& path, glm::vec2 fraction = {0.5f, 0.5f}) {
        ui.Layout(Engine());
        auto p = ui.ScreenPoint(Object(path), fraction);
        EXPECT_TRUE(p.has_value()) << path << " was not laid out";
        return p.value_or(glm::vec2(-1.0f));
    }
    void Tap(glm::vec2 at, int pointer = 0) {
        ui.PointerDown(pointer, at);
        ui.PointerUp(pointer, at);
    }
    void Drag(int pointer, glm::vec2 from, glm::vec2 to, int steps) {
        ui.PointerDown(pointer, from);
        for (int i = 1; i <= steps; ++i) {
            ui.PointerMove(pointer, from + (to - from) * (static_cast<float>(i) / steps));
            Frames(1);
        }
        ui.PointerUp(pointer, to);
    }

    engine::UISystem ui;
};

}  // namespace tricircuit::testing
