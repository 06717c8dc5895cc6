/*
 * Checks how Singleton finds, creates, forgets and finally withholds its instance. The tests load
 * small scenes whose Manager components carry different values, so the value read back through
 * Instance tells which object was chosen. LateCaller asks for the manager during shutdown and
 * records whether it got one.
 */
#include "platform/core/singleton.hpp"

#include <gtest/gtest.h>

#include "platform/core/fields.hpp"
#include "support/engine_fixture.hpp"

namespace tricircuit::testing {
namespace {

class Manager : public engine::Singleton<Manager> {
public:
    int value = 0;
    void DeclareFields(engine::FieldSet& f) override { f("value", value); }
};

// Asks for the manager while shutting down, as components do in their last moments.
class LateCaller : public engine::Component {
public:
    // The counters are static because the component is already destroyed when the test reads them.
    inline static int asked = 0;
    inline static int answered = 0;
    void OnDestroy() override {
        ++asked;
        if (Manager::Instance()) ++answered;
    }
};

class SingletonTest : public EngineTest {
protected:
    void SetUp() override {
        registry.Add<Manager>("Manager");
        registry.Add<LateCaller>("LateCaller");
        EngineTest::SetUp();
    }
};

TEST_F(SingletonTest, FindsTheFirstActiveInstanceInTheScene) {
    ASSERT_TRUE(LoadText(R"({"objects": [
        {"name": "Off", "active": false, "components": [{"type": "Manager", "value": 1}]},
        {"name": "On", "components": [{"type": "Manager", "value": 2}]},
        {"name": "Second", "components": [{"type": "Manager", "value": 3}]}]})"));
    ASSERT_NE(Manager::Instance(), nullptr);
    // The value 2 shows both rules: the inactive object with 1 is passed over, and the first
    // active one wins over the later 3.
    EXPECT_EQ(Manager::Instance()->value, 2);
    EXPECT_EQ(Manager::Instance(), Manager::Instance());
}

TEST_F(SingletonTest, CreatesAnObjectNamedAfterTheTypeWhenNoneExists) {
    ASSERT_TRUE(LoadText(R"({"objects": []})"));
    Manager* created = Manager::Instance();
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->gameObject()->name, "Manager");
    EXPECT_EQ(Engine().FindObjectsOfType<Manager>().size(), 1u);
    EXPECT_EQ(Manager::Instance(), created);
}

TEST_F(SingletonTest, AnInstanceDestroyedWithItsSceneIsSearchedForAgain) {
    ASSERT_TRUE(LoadText(R"({"objects": [{"name": "M", "components": [{"type": "Manager", "value": 1}]}]})"));
    ASSERT_EQ(Manager::Instance()->value, 1);
    ASSERT_TRUE(LoadText(R"({"objects": [{"name": "M", "components": [{"type": "Manager", "value": 7}]}]})"));
    ASSERT_NE(Manager::Instance(), nullptr);
    // Reading 7 instead of 1 shows that the instance of the replaced scene is no longer handed
    // out.
    EXPECT_EQ(Manager::Instance()->value, 7);

    // A later engine (a restart) starts from nothing as well.
    Restart();
    ASSERT_TRUE(LoadText(R"({"objects": [{"name": "M", "components": [{"type": "Manager", "value": 9}]}]})"));
    EXPECT_EQ(Manager::Instance()->value, 9);
}

TEST_F(SingletonTest, ReturnsNothingFromTheQuitNoticeOn) {
    ASSERT_TRUE(LoadText(R"({"objects": [{"name": "Caller", "components": [{"type": "LateCaller"}]}]})"));
    LateCaller::asked = LateCaller::answered = 0;
    Engine().Quit();
    // No frame is run after Quit, so OnDestroy must have been called before it returned. Instance
    // then neither finds nor creates a manager.
    EXPECT_EQ(LateCaller::asked, 1);
    EXPECT_EQ(LateCaller::answered, 0);
    EXPECT_EQ(Manager::Instance(), nullptr);
}

}  // namespace
}  // namespace tricircuit::testing
