/*
 * Checks when the engine calls component methods and how it finds, clones and destroys objects.
 * Recorder components append "name:moment" lines to one shared journal, and tests compare it with
 * an exact sequence, clearing it in between to look at one phase at a time. Loading a scene
 * already produces Awake and OnEnable lines, while Start and the per-frame calls need a frame.
 * Later tests add small components of their own to check which passes visit which types.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/ui/text.hpp"
#include "support/engine_fixture.hpp"
#include "support/recorder.hpp"

namespace tricircuit::testing {
namespace {

using ::testing::ElementsAre;

class LifecycleTest : public EngineTest {
protected:
    // The recorder types must be registered before a test loads a scene that names them. The
    // journal is shared between tests, so lines from an earlier one are dropped here.
    void SetUp() override {
        EngineTest::SetUp();
        RegisterRecorders(registry);
        Journal().clear();
    }
    // Takes a path such as "A/Off" and returns null if the object is missing or carries no
    // Recorder.
    Recorder* RecorderOn(const std::string& path) {
        engine::GameObject* o = Engine().activeScene()->Find(path);
        return o ? o->GetComponent<Recorder>() : nullptr;
    }
};

TEST_F(LifecycleTest, LoadRunsAwakeAndEnableInFileOrderThenStartBeforeFirstUpdate) {
    ASSERT_TRUE(LoadText(R"({"objects": [
        {"name": "A", "components": [{"type": "Recorder"}], "children": [
            {"name": "A1", "components": [{"type": "Recorder"}]},
            {"name": "Off", "active": false, "components": [{"type": "Recorder"}]}]},
        {"name": "B", "components": [{"type": "Recorder"}]}]})"));
    // Awake and OnEnable come as a pair for each object, parents before children, rather than as
    // two passes over the scene. The inactive object gets neither.
    EXPECT_THAT(Journal(), ElementsAre("A:Awake", "A:OnEnable", "A1:Awake", "A1:OnEnable", "B:Awake", "B:OnEnable"));
    EXPECT_EQ(RecorderOn("A")->updates, 0);
    Journal().clear();
    Frames(1);
    EXPECT_THAT(Journal(), ElementsAre("A:Start", "A1:Start", "B:Start"));
    EXPECT_EQ(RecorderOn("A")->updates, 1);
    // The inactive object's component can be looked up and read, but its update count stays at 0.
    EXPECT_EQ(RecorderOn("A/Off")->updates, 0);
}

TEST_F(LifecycleTest, EarlierOrderRunsFirstWhateverTheFilePosition) {
    ASSERT_TRUE(LoadText(R"({"objects": [
        {"name": "Late", "components": [{"type": "Recorder"}]},
        {"name": "Early", "components": [{"type": "EarlyRecorder"}]}]})"));
    EXPECT_THAT(Journal(), ElementsAre("Early:Awake", "Early:OnEnable", "Late:Awake", "Late:OnEnable"));
}

TEST_F(LifecycleTest, ActivationAwakesOnceAndDeactivationDisables) {
    ASSERT_TRUE(LoadText(R"({"objects": [
        {"name": "P", "active": false, "children": [{"name": "C", "components": [{"type": "Recorder"}]}]}]})"));
    EXPECT_TRUE(Journal().empty()) << "components under an inactive object are not created yet";
    engine::GameObject* p = Engine().activeScene()->Find("P");
    p->SetActive(true);
    p->SetActive(false);
    p->SetActive(true);
    // Awake comes with the first activation alone; each switch after that gives just OnEnable or
    // OnDisable. Start is absent because no frame has run yet.
    EXPECT_THAT(Journal(), ElementsAre("C:Awake", "C:OnEnable", "C:OnDisable", "C:OnEnable"));
    Journal().clear();
    Engine().Destroy(p);
    EXPECT_TRUE(Journal().empty()) << "destroy waits for the end of the frame";
    Frames(1);
    // The object still takes part in the frame that removes it: its pending Start runs first, then
    // OnDisable and OnDestroy.
    EXPECT_THAT(Journal(), ElementsAre("C:Start", "C:OnDisable", "C:OnDestroy"));
    EXPECT_EQ(Engine().activeScene()->Find("P"), nullptr);
}

TEST_F(LifecycleTest, DestroyAfterDelayCountsGameTime) {
    ASSERT_TRUE(LoadText(R"({"objects": [{"name": "X", "components": [{"type": "Recorder"}]}]})"));
    Engine().Destroy(Engine().activeScene()->Find("X"), 1.0f);
    Seconds(0.9);
    EXPECT_NE(Engine().activeScene()->Find("X"), nullptr);
    Time().timeScale = 0.0f;
    Seconds(5);
    EXPECT_NE(Engine().activeScene()->Find("X"), nullptr) << "a paused game holds delayed destroys";
    Time().timeScale = 1.0f;
    // 0.9 + 0.2 = 1.1 seconds of game time, past the delay of 1. The five seconds at time scale 0
    // add nothing.
    Seconds(0.2);
    EXPECT_EQ(Engine().activeScene()->Find("X"), nullptr);
}

TEST_F(LifecycleTest, FindIncludesInactiveObjectsOnlyOnRequest) {
    ASSERT_TRUE(LoadText(R"({"objects": [
        {"name": "On", "tag": "waypoint", "components": [{"type": "Recorder"}]},
        {"name": "Off", "tag": "waypoint", "active": false, "components": [{"type": "Recorder"}]}]})"));
    EXPECT_EQ(Engine().FindObjectsOfType<Recorder>().size(), 1u);
    EXPECT_EQ(Engine().FindObjectsOfType<Recorder>(true).size(), 2u);
    EXPECT_EQ(Engine().FindGameObjectsWithTag("waypoint").size(), 1u);
    // The search starts on the inactive object itself, so without the flag even its own component
    // is passed over.
    EXPECT_EQ(Engine().activeScene()->Find("Off")->GetComponentInChildren<Recorder>(), nullptr);
    EXPECT_NE(Engine().activeScene()->Find("Off")->GetComponentInChildren<Recorder>(true), nullptr);
}

TEST_F(LifecycleTest, CloneCopiesFieldsAndPointsInnerReferencesAtTheCopies) {
    ASSERT_TRUE(LoadText(R"({"objects": [
        {"name": "Src", "components": [{"type": "Recorder", "label": "copied"}],
         "children": [{"name": "Label", "components": [{"type": "Text", "text": "hi"}]}]}]})"));
    engine::GameObject* src = Engine().activeScene()->Find("Src");
    engine::GameObject* copy = Engine().Instantiate(*src);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name, "Src(Clone)");
    EXPECT_EQ(copy->GetComponent<Recorder>()->label, "copied");
    EXPECT_EQ(copy->Find("Label")->GetComponent<engine::Text>()->text, "hi");
    // The clone has a child of its own, not a pointer to the source's.
    EXPECT_NE(copy->Find("Label"), src->Find("Label"));
}

// Components that each define some of the per-frame moments; each notes the moments it gets.
class LateOnly : public engine::Component {
public:
    void LateUpdate() override { Journal().push_back(gameObject()->name + ":LateUpdate"); }
};
class FixedOnly : public engine::Component {
public:
    void FixedUpdate() override { Journal().push_back(gameObject()->name + ":FixedUpdate"); }
};
// Defines nothing itself: Update comes from its base.
class InheritsUpdate : public Recorder {};
// Switches another object off in its Update; that object's Update in the same pass must not run.
class SwitchesOff : public engine::Component {
public:
    // Not owned; null means nothing gets switched off.
    engine::GameObject* victim = nullptr;
    void Update() override {
        Journal().push_back(gameObject()->name + ":Update");
        if (victim) victim->SetActive(false);
    }
};
class Noter : public engine::Component {
public:
    void Update() override { Journal().push_back(gameObject()->name + ":Update"); }
};

// Checked at compile time. The base class's own versions of the methods count as no moment, while
// an override inherited from Recorder counts as if the class had defined it.
static_assert(engine::MomentsOf<engine::Component>() == 0);
static_assert(engine::MomentsOf<LateOnly>() == engine::FrameMoments::kLateUpdate);
static_assert(engine::MomentsOf<InheritsUpdate>() == engine::FrameMoments::kUpdate);

TEST_F(LifecycleTest, EachPassReachesTheComponentsThatDefineItsMomentHoweverTheyWereAdded) {
    registry.Add<LateOnly>("LateOnly");
    registry.Add<InheritsUpdate>("InheritsUpdate");
    ASSERT_TRUE(LoadText(R"({"objects": [
        {"name": "Late", "components": [{"type": "LateOnly"}]},
        {"name": "Heir", "components": [{"type": "InheritsUpdate"}]}]})"));
    engine::GameObject* added = Engine().CreateObject("Added");
    added->AddComponent<FixedOnly>();
    // Not registered and added without its type: every pass visits it.
    engine::GameObject* untyped = Engine().CreateObject("Untyped");
    // The pointer's static type is all AddComponent gets here, so nothing tells the engine which
    // moments Noter defines. Its Update must run all the same.
    untyped->AddComponent(std::make_unique<Noter>());
    Journal().clear();
    Frames(1, 0.02f);  // one fixed step
    // Shows the order inside a frame: Start, FixedUpdate, Update, LateUpdate. Recorder counts its
    // updates instead of noting them in the journal, so Heir's Update is checked through the
    // counter below.
    EXPECT_THAT(Journal(), ElementsAre("Heir:Start", "Added:FixedUpdate", "Untyped:Update", "Late:LateUpdate"));
    EXPECT_EQ(Engine().activeScene()->Find("Heir")->GetComponent<InheritsUpdate>()->updates, 1);
}

TEST_F(LifecycleTest, AComponentSwitchedOffEarlierInAPassMissesThatPass) {
    engine::GameObject* first = Engine().CreateObject("First");
    engine::GameObject* second = Engine().CreateObject("Second");
    auto* switcher = first->AddComponent<SwitchesOff>();
    second->AddComponent<Noter>();
    // Runs with no victim first, then the journal is cleared, so that the comparison covers the
    // next two frames only.
    Frames(1);
    Journal().clear();
    switcher->victim = second;
    Frames(1);
    second->SetActive(true);
    switcher->victim = nullptr;
    Frames(1);
    // In the first of the two frames First switches Second off before its turn, leaving one line.
    // In the next, Second is active again and both are noted. This relies on First being visited
    // before Second.
    EXPECT_THAT(Journal(), ElementsAre("First:Update", "First:Update", "Second:Update"));
}

}  // namespace
}  // namespace tricircuit::testing
