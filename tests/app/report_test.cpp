// The run report: log lines that quote bytes of damaged files (not UTF-8) and failed saves are written,
// never an abort of the writer.
#include "report.hpp"

#include <gtest/gtest.h>

#include "platform/base/log.hpp"
#include "platform/storage/atomic_file.hpp"
#include "platform/storage/save_failures.hpp"
#include "support/engine_fixture.hpp"

namespace tricircuit::testing {
namespace {

TEST(ReportTest, BinaryLogLinesAndFailedSavesAreWritten) {
    engine::Log::SetConsole(false);
    engine::Log::ResetCapture();
    engine::ComponentRegistry registry;
    engine::Engine engine(registry, {{}, {}, true});
    engine::Log::Error("damaged.json: unexpected '\xff\xfe' at 3");
    engine::SaveFailures::Record("/data/prefs.json", "Preferences could not be saved to /data/prefs.json: disk full");
    engine.prefs.SetString("Name", "Zo\xc3\xab");
    const auto file = FreshDirectory("report") / "report.json";
    ASSERT_TRUE(WriteReport(file, BuildReport(engine, {})));
    const nlohmann::json doc = nlohmann::json::parse(*engine::ReadFile(file));
    EXPECT_EQ(doc["log"]["errors"][0], "damaged.json: unexpected '\xef\xbf\xbd\xef\xbf\xbd' at 3");
    EXPECT_EQ(doc["save_failures"][0]["file"], "/data/prefs.json");
    EXPECT_EQ(doc["prefs"]["Name"], "Zo\xc3\xab");
    engine::SaveFailures::Reset();
    engine::Log::SetConsole(true);
}

}  // namespace
}  // namespace tricircuit::testing
