// Damaged scene and prefab files: every fault ends in an error naming the file, the object and the field,
// the load builds what it can (or stops cleanly) and the engine goes on running frames.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/base/log.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/fields.hpp"
#include "platform/core/registry.hpp"
#include "support/engine_fixture.hpp"

namespace tricircuit::testing {
namespace {

namespace fs = std::filesystem;
using engine::Log;
using engine::LogLevel;

// Has just the values 0 and 1, so the large numbers given for it in the cases match neither.
enum class Mode { Slow, Fast };

// A component with a field of every kind the loader reads.
class LoaderProbe : public engine::Component {
public:
    // The numeric start values differ from one another and from 0, so a failed read that stored
    // zero would show up in the test's final comparison.
    int count = 1;
    std::uint8_t small = 2;
    float speed = 3.0f;
    bool on = true;
    Mode mode = Mode::Slow;
    glm::vec3 offset{0.0f};
    std::vector<int> list;
    std::string label = "probe";
    // These strings are the keys looked up in the scene text and the field names that error lines
    // quote; the cases below depend on their spelling.
    void DeclareFields(engine::FieldSet& f) override {
        f("count", count)("small", small)("speed", speed)("on", on)("mode", mode)("offset", offset)("list", list)(
            "label", label);
    }
};

struct Case {
    const char* scene;     // the scene's text
    bool loads;            // whether the load as a whole succeeds
    const char* mentions;  // a fragment of one error line (after the file's name)
};

// Where a number fails decides how much is lost. 1e39 is a valid double but beyond a float's range
// of about 3.4e38, so one field is refused and the load succeeds. 1e999 doesn't fit a double
// either, so parsing fails and with it the whole scene. For integers, 4294967296 is 2^32, which
// would become 0 if cut to 32 bits, and 300 and -1 lie outside the 0 to 255 of `small`.
const Case kCases[] = {
    {R"({"objects": [{"name": "A", "rotation": ["a", "b", "c"]}]})", true, "object 'A', field 'rotation'"},
    {R"({"objects": [{"name": "A", "quaternion": ["x", 0, 0, 1]}]})", true, "object 'A', field 'quaternion'"},
    {R"({"objects": [{"name": "A", "quaternion": 7}]})", true, "object 'A', field 'quaternion'"},
    {R"({"objects": [{"name": "A", "position": [1e39, 0, 0]}]})", true, "object 'A', field 'position'"},
    {R"({"objects": [{"name": "A", "position": [1e999, 0, 0]}]})", false, "number overflow"},
    {R"({"objects": [{"name": "A", "scale": [1, 2]}]})", true, "object 'A', field 'scale'"},
    {R"({"objects": [{"name": "A", "layer": 1e30}]})", true, "object 'A', field 'layer'"},
    {R"({"objects": [{"name": "A", "layer": 3.5}]})", true, "object 'A', field 'layer'"},
    {R"({"objects": [{"name": "A", "layer": 99}]})", true, "object 'A', field 'layer'"},
    {R"({"objects": [{"name": "A", "active": "yes"}]})", true, "object 'A', field 'active'"},
    {R"({"objects": [{"name": 5}]})", true, "field 'name'"},
    {R"({"objects": [{"name": "A", "components": [{"type": "LoaderProbe", "count": 1e30}]}]})", true,
     "object 'A', component 'LoaderProbe', field 'count'"},
    {R"({"objects": [{"name": "A", "components": [{"type": "LoaderProbe", "count": 4294967296}]}]})", true,
     "field 'count'"},
    {R"({"objects": [{"name": "A", "components": [{"type": "LoaderProbe", "small": 300}]}]})", true, "field 'small'"},
    {R"({"objects": [{"name": "A", "components": [{"type": "LoaderProbe", "small": -1}]}]})", true, "field 'small'"},
    {R"({"objects": [{"name": "A", "components": [{"type": "LoaderProbe", "speed": 1e300}]}]})", true, "field 'speed'"},
    {R"({"objects": [{"name": "A", "components": [{"type": "LoaderProbe", "on": 18446744073709551615}]}]})", true, ""},
    {R"({"objects": [{"name": "A", "components": [{"type": "LoaderProbe", "mode": 1e10}]}]})", true, "field 'mode'"},
    {R"({"objects": [{"name": "A", "components": [{"type": "LoaderProbe", "mode": 9999999999}]}]})", true,
     "field 'mode'"},
    {R"({"objects": [{"name": "A", "components": [{"type": "LoaderProbe", "offset": ["1", 2, 3]}]}]})", true,
     "field 'offset'"},
    {R"({"objects": [{"name": "A", "components": [{"type": "LoaderProbe", "list": [1, "two", 1e20]}]}]})", true,
     "field 'list'"},
    {R"({"objects": [{"name": "A", "components": [{"type": "LoaderProbe", "label": {"a": 1}}]}]})", true,
     "field 'label'"},
    {R"({"objects": [{"name": "A", "components": {"type": "LoaderProbe"}}]})", true, "object 'A'"},
    {R"({"objects": [{"name": "A", "components": [{"type": 7}]}]})", true, "object 'A'"},
    {R"({"objects": [{"name": "A", "children": {"name": "B"}}]})", true, "object 'A'"},
    {R"({"objects": [{"name": "A", "children": [3, null]}]})", true, "object 'A/?'"},
    {R"({"objects": [{"prefab": 12}]})", true, "names a prefab file"},
    {R"({"objects": [{"prefab": "loop"}]})", true, "the prefab 'loop' includes itself"},
    {R"({"objects": [{"prefab": "fan0"}]})", true, "more than 100000 objects"},
    {R"({"objects": [{"prefab": "overflow"}]})", true, "overflow.json"},
    {R"({"objects": [{"prefab": "badrotation"}]})", true, "badrotation.json: object 'Bad', field 'rotation'"},
    {R"({"objects": [{"prefab": "missing"}]})", true, "missing"},
    {R"({"objects": 5})", false, "\"objects\" array"},
    {R"([1, 2, 3])", false, "\"objects\" array"},
    {R"({"objects": [)", false, "parse error"},
};

// GoogleTest finds this function by its name and argument type and uses it to show the scene text
// when a case is reported, instead of the raw bytes of the struct.
void PrintTo(const Case& c, std::ostream* os) { *os << c.scene; }

// Builds its own engine over a fresh asset directory for each case, so damage from one can't carry
// over into the next.
class SceneLoaderDamageTest : public ::testing::TestWithParam<Case> {
protected:
    static void Write(const fs::path& path, const std::string& text) {
        fs::create_directories(path.parent_path());
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // anything reads it.
        std::ofstream(path) << text;
    }
    void SetUp() override {
        // Errors are expected here, so they are kept off the console. The capture is emptied
        // because the test searches it, and a line left by an earlier case could match by
        // accident.
        Log::SetConsole(false);
        Log::ResetCapture();
        registry.Add<LoaderProbe>("LoaderProbe");
        assets = FreshDirectory("loader-assets");
        Write(assets / "scenes" / "build.json", R"({"scenes": []})");
        // A prefab that places itself twice, and twenty prefabs that each place the next one twice.
        Write(assets / "prefabs" / "loop.json",
              R"({"name": "Loop", "children": [{"prefab": "loop"}, {"prefab": "loop"}]})");
        // fan0 to fan19 each double the count, so a full expansion would end in 2^20 = 1,048,576
        // leaves. That is far past the limit of 100000 objects, although no prefab includes
        // itself.
        for (int i = 0; i < 20; ++i)
            Write(assets / "prefabs" / ("fan" + std::to_string(i) + ".json"),
                  "{\"name\": \"Fan\", \"children\": [{\"prefab\": \"fan" + std::to_string(i + 1) +
                      "\"}, {\"prefab\": \"fan" + std::to_string(i + 1) + "\"}]}");
        Write(assets / "prefabs" / "fan20.json", R"({"name": "Leaf"})");
        // The same overflow fails a whole scene when it stands in the scene's own text; inside a
        // prefab it is reported against that file and the scene still loads.
        Write(assets / "prefabs" / "overflow.json", R"({"name": "O", "position": [0, 1e999, 0]})");
        Write(assets / "prefabs" / "badrotation.json", R"({"name": "Bad", "rotation": [true, 0, 0]})");
        // Created last, once the component type is registered and the asset files are written.
        engine_ = std::make_unique<engine::Engine>(registry,
                                                   engine::EngineOptions{assets, FreshDirectory("loader-data"), true});
    }
    void TearDown() override {
        // The engine goes while the registry it was built from still exists. Console output is
        // then switched back on for the tests that follow.
        engine_.reset();
        Log::SetConsole(true);
    }

    engine::ComponentRegistry registry;
    fs::path assets;
    std::unique_ptr<engine::Engine> engine_;
};

TEST_P(SceneLoaderDamageTest, ErrorNamesFileObjectAndFieldAndTheGameGoesOn) {
    const Case& c = GetParam();
    EXPECT_EQ(engine_->LoadSceneFromText("damaged", c.scene), c.loads);
    // One error line has to satisfy both conditions: it contains the case's fragment, and it
    // points to its origin by starting with the scene name "damaged", by containing a prefabs/
    // path or by starting with "Prefab '". Two lines that each meet one of them don't count.
    bool named = false;
    for (const auto& e : Log::Captured())
        if (e.level == LogLevel::Error && e.text.find(c.mentions) != std::string::npos &&
            (e.text.starts_with("damaged") || e.text.find("prefabs/") != std::string::npos ||
             e.text.starts_with("Prefab '")))
            named = true;
    // A case with an empty fragment asks for no particular error, just the expected load result
    // and an engine that goes on running.
    if (*c.mentions) {
        std::string all;
        // Gathers the captured lines of all levels, so a failure shows what was logged instead.
        for (const auto& e : Log::Captured()) all += e.text + "\n";
        EXPECT_TRUE(named) << "errors: " << all;
    }
    // Runs after failed loads as well, since the engine must survive those too.
    for (int i = 0; i < 3; ++i) engine_->Frame(1.0f / 60.0f);
    // Fields that could not be read keep their start values.
    for (LoaderProbe* probe : engine_->FindObjectsOfType<LoaderProbe>()) {
        // Holds for each probe because a case damages one field and leaves the others out of its
        // text. `on`, `list` and `label` are not compared. Scenes without a probe skip the loop.
        EXPECT_EQ(probe->count, 1);
        EXPECT_EQ(probe->small, 2);
        EXPECT_EQ(probe->speed, 3.0f);
        EXPECT_EQ(probe->mode, Mode::Slow);
        EXPECT_EQ(probe->offset, glm::vec3(0.0f));
    }
}

// Turns each row of the table into a test of its own, with its own SetUp and TearDown; a new kind
// of damage needs just another row.
INSTANTIATE_TEST_SUITE_P(Scenes, SceneLoaderDamageTest, ::testing::ValuesIn(kCases));

}  // namespace
}  // namespace tricircuit::testing
