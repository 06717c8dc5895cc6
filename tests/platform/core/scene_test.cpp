/*
 * Loads scenes from JSON text and from files in an asset directory, then checks the live objects
 * and the captured log. The tests cover how a bad member is reported, how layers, layer masks and
 * constraint bits are decoded, and what a reload replaces or keeps. Tests with files of their own
 * write them first, then call Restart, and only then load a scene.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/core/fields.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/ui/text.hpp"
#include "support/engine_fixture.hpp"
#include "support/recorder.hpp"

namespace tricircuit::testing {
namespace {

class SceneTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RegisterRecorders(registry);
        Journal().clear();
    }
};

TEST_F(SceneTest, BadValuesNameTheFileTheObjectAndTheField) {
    // A fault in one member does not fail the load: LoadText still returns true, and the log
    // carries the object path, the component type and the field.
    ASSERT_TRUE(LoadText(R"({"objects": [{"name": "Canvas", "children": [
        {"name": "Label", "components": [{"type": "Text", "text": 5, "fontSize": "big"}]},
        {"name": "Ghost", "components": [{"type": "NoSuchComponent"}]},
        {"name": "Ref", "components": [{"type": "TouchDriveControls", "controls": "Canvas/Missing"}]}]}]})"));
    EXPECT_TRUE(engine::Log::Contains(
        "fixture: object 'Canvas/Label', component 'Text', field 'text': expected a string", engine::LogLevel::Error));
    EXPECT_TRUE(engine::Log::Contains("field 'fontSize': expected a number", engine::LogLevel::Error));
    EXPECT_TRUE(engine::Log::Contains("object 'Canvas/Ghost', component 'NoSuchComponent': unknown component type",
                                      engine::LogLevel::Error));
    EXPECT_TRUE(engine::Log::Contains("field 'controls': no object at path 'Canvas/Missing'", engine::LogLevel::Error));
    // The rest of the scene is built and runs.
    EXPECT_NE(Engine().activeScene()->Find("Canvas/Label")->GetComponent<engine::Text>(), nullptr);
    // Frames must also run with the rejected Text fields and the unresolved controls reference in
    // place.
    Frames(2);
}

TEST_F(SceneTest, LayersMasksAndConstraintBitsMayBeWrittenByName) {
    assetDir = FreshDirectory("assets");
    std::ofstream(assetDir / "layers.json") << R"({"layers": {"Ground": 6, "Rough": 7, "Kart": 8}})";
    Restart();
    ASSERT_TRUE(LoadText(R"({"objects": [
        {"name": "A", "layer": "Kart", "//": "a note for designers",
         "components": [{"type": "Rigidbody", "constraints": ["FreezeRotationX", "FreezeRotationZ"], "//": "x"}]},
        {"name": "B", "layer": 7, "components": [{"type": "Rigidbody", "constraints": "FreezeRotation"}]},
        {"name": "C", "layer": "Sky", "components": [{"type": "Rigidbody", "constraints": ["FreezeSpin"]}]}]})"));
    engine::GameObject* a = Engine().Find("A");
    EXPECT_EQ(a->layer, 8);
    // X and Z together give 80. The single name FreezeRotation gives 112, so it adds 32 to those
    // two.
    EXPECT_EQ(static_cast<int>(a->GetComponent<engine::Rigidbody>()->constraints), 80);
    EXPECT_EQ(static_cast<int>(Engine().Find("B")->GetComponent<engine::Rigidbody>()->constraints), 112);
    EXPECT_TRUE(engine::Log::Contains("object 'C', field 'layer': no layer named 'Sky'", engine::LogLevel::Error));
    EXPECT_TRUE(engine::Log::Contains("field 'constraints': unknown name 'FreezeSpin' (known: None, FreezePositionX",
                                      engine::LogLevel::Error));
    // The faults in this scene are errors, so a warning here could only come from something else,
    // such as a "//" member taken for a field.
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Warning), 0u) << "notes are no unknown members";

    engine::LoadContext context;
    context.layerNames = &Engine().layerNames();
    std::uint32_t mask = 0;
    engine::LayerMaskCodec::Read(engine::Json::parse(R"(["Ground", "Rough"])"), mask, context);
    // Each layer sets the bit of its index: 1 << 6 is 64 and 1 << 7 is 128, together 192. Later
    // reads replace the mask rather than add to it, and a bare number is the mask itself.
    EXPECT_EQ(mask, 192u);
    engine::LayerMaskCodec::Read(engine::Json("Kart"), mask, context);
    EXPECT_EQ(mask, 256u);
    engine::LayerMaskCodec::Read(engine::Json(2048), mask, context);
    EXPECT_EQ(mask, 2048u);
    // A list may hold names only, although a bare number is accepted as a whole mask.
    EXPECT_THROW(engine::LayerMaskCodec::Read(engine::Json::parse(R"(["Ground", 3])"), mask, context),
                 engine::FieldError);
}

TEST_F(SceneTest, BrokenJsonReportsLineAndColumnAndLoadsNothing) {
    EXPECT_FALSE(LoadText("{\"objects\": [\n  {\"name\": \"A\",,}\n]}"));
    EXPECT_TRUE(engine::Log::Contains("line 2", engine::LogLevel::Error));
    // This is valid JSON of the wrong shape, and it fails the whole load, unlike a bad field
    // inside a component.
    EXPECT_FALSE(LoadText(R"({"objects": 3})"));
    EXPECT_TRUE(engine::Log::Contains("\"objects\" array", engine::LogLevel::Error));
}

TEST_F(SceneTest, ReloadStartsTheSceneOverAndPersistentObjectsSurvive) {
    assetDir = FreshDirectory("assets");
    std::filesystem::create_directories(assetDir / "scenes");
    std::ofstream(assetDir / "scenes" / "build.json") << R"({"scenes": ["Menu", "Track"]})";
    std::ofstream(assetDir / "scenes" / "Track.json") << R"({"objects": [{"name": "Flow"}]})";
    Restart();
    ASSERT_TRUE(LoadAsset("Track"));
    // Keeper is made in code and is not in Track.json, so finding one Recorder after the reload
    // shows that it was kept, not rebuilt.
    engine::GameObject* keeper = Engine().CreateObject("Keeper");
    keeper->AddComponent<Recorder>();
    keeper->DontDestroyOnLoad();
    // The id is stored instead of the pointer, because the reload replaces this Flow object.
    const std::uint64_t before = Engine().activeScene()->Find("Flow")->id();
    Frames(1);
    EXPECT_EQ(Engine().activeScene()->buildIndex, 1);
    ASSERT_TRUE(Engine().LoadScene(Engine().activeScene()->buildIndex));
    Frames(1);
    EXPECT_EQ(Engine().activeScene()->name, "Track");
    ASSERT_NE(Engine().activeScene()->Find("Flow"), nullptr);
    EXPECT_NE(Engine().activeScene()->Find("Flow")->id(), before) << "a new copy of the scene";
    EXPECT_EQ(Engine().FindObjectsOfType<Recorder>().size(), 1u) << "the persistent object survived the reload";
    // The build list holds indexes 0 and 1 only; a name or index outside it is refused with false.
    EXPECT_FALSE(Engine().LoadScene("NotInTheBuild"));
    EXPECT_FALSE(Engine().LoadScene(99));
}

}  // namespace
}  // namespace tricircuit::testing
