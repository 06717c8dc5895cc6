/*
 * Turns the program's arguments into a RunOptions in two stages. CLI11 first matches the options
 * and applies the validators attached to them; the code after it converts what was kept as text,
 * checks further limits and fills the fields that depend on whether an option was given. Either
 * stage can end the parse with an empty result and an exit code, which is 2 for the second stage.
 * The display check comes last because its fallback depends on the finished options and replaces
 * some of them.
 */
#include "command_line.hpp"

#include <unistd.h>
#include <CLI/CLI.hpp>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <limits>

#include "platform/services/clock/clock.hpp"
#include "platform/storage/atomic_file.hpp"

namespace tricircuit {
namespace {

// A variable that is set but empty counts as no display.
bool HasDisplay() {
    for (const char* var : {"DISPLAY", "WAYLAND_DISPLAY"})
        if (const char* v = std::getenv(var); v && *v) return true;
    return false;
}

// Decodes one sequence after another and tests each resulting code point; empty text passes. The
// bytes C3 A9 give length 2, then 3 from the lead byte and 3 * 64 + 41 = 233, which is U+00E9.
bool IsUtf8(const std::string& text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        // The high bits of the lead byte give the length; a stray continuation byte (80 to BF) or
        // a byte from F8 up gives 0.
        const int length = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
        // This has to precede the inner loop, which reads length - 1 further bytes without a
        // bounds check of its own.
        if (length == 0 || i + static_cast<std::size_t>(length) > text.size()) return false;
        // The mask keeps the payload bits of a longer sequence's lead byte: 1F for length 2, 0F
        // for 3 and 07 for 4.
        char32_t c = length == 1 ? b : b & (0x7F >> length);
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((next & 0xC0) != 0x80) return false;
            c = (c << 6) | (next & 0x3F);
        }
        // Indexed by length: a code point below its entry was written with more bytes than it
        // needs, as C0 80 is for 0.
        constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (c < kSmallest[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return false;
        i += static_cast<std::size_t>(length);
    }
    return true;
}

// The whole text as an integer of type T, or nothing (not an integer, or beyond T's range).
template <class T>
std::optional<T> WholeInteger(const std::string& text) {
    T n{};
    // std::from_chars accepts no leading plus, so it is stepped over here.
    const char* begin = text.data() + (text.starts_with('+') ? 1 : 0);
    const char* end = text.data() + text.size();
    if (begin == end || (std::is_unsigned_v<T> && *begin == '-')) return std::nullopt;
    auto [ptr, ec] = std::from_chars(begin, end, n);
    // from_chars stops at the first character it cannot use: 12x parses as 12, and the ptr test is
    // what refuses it.
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return n;
}

// Judges the shape alone and not the range, so that ReadPrefValue can report a number that is too
// large instead of storing it as a string.
bool LooksLikeInteger(const std::string& text) {
    std::size_t i = !text.empty() && (text[0] == '+' || text[0] == '-') ? 1 : 0;
    // True for empty text and for a lone sign.
    if (i == text.size()) return false;
    for (; i < text.size(); ++i)
        if (text[i] < '0' || text[i] > '9') return false;
    return true;
}

// A --set value: an integer when the text is one (it must then fit 32 bits), else a string.
std::optional<PrefValue> ReadPrefValue(const std::string& text, std::string& error) {
    // 1.5 stays a string, 007 becomes the integer 7, and 2147483648 gets as far as the error
    // below.
    if (!LooksLikeInteger(text)) return PrefValue(text);
    if (auto n = WholeInteger<std::int32_t>(text)) return PrefValue(*n);
    error = "the integer " + text + " is beyond the 32-bit range of preference values";
    return std::nullopt;
}

}  // namespace

std::optional<RunOptions> ParseCommandLine(int argc, char** argv, int& exitCode) {
    RunOptions o;
    o.assetDir = TRICIRCUIT_ASSET_DIR;
    CLI::App app{"Tricircuit: arcade kart racing"};
    app.set_version_flag("--version", std::string("tricircuit ") + TRICIRCUIT_VERSION);
    // frames and seed are taken as text so that WholeInteger decides what counts as a number and
    // the messages can quote the input.
    std::string frames, seed, dataDir, assetDir, report, screenshot;
    double seconds = 0.0;
    std::vector<std::string> sets;
    app.add_flag("--headless", o.headless, "Run without window or sound, with a fixed frame time");
    auto* sceneOpt = app.add_option("--scene", o.scene, "The first scene to load (default: the game's start scene)");
    auto* framesOpt = app.add_option("--frames", frames, "Stop after N frames");
    auto* secondsOpt = app.add_option("--seconds", seconds, "Stop after S seconds of simulated time");
    // Giving both limits at once is a parse error.
    framesOpt->excludes(secondsOpt);
    auto* frameTimeOpt =
        app.add_option("--frame-time", o.frameTime,
                       "Seconds per frame: always in a headless run (default 1/60), in a window run only when given, "
                       "which then repeats exactly on any machine");
    auto* dataDirOpt = app.add_option("--data-dir", dataDir, "Persistent data directory (default: the XDG data home)");
    auto* assetDirOpt = app.add_option("--asset-dir", assetDir, "Designer data directory");
    auto* seedOpt = app.add_option("--seed", seed, "Seed of the game's random generator (0 to 2^64-1)");
    app.add_option("--set", sets,
                   "Write a preference before start: KEY=VALUE (an integer when VALUE is one, else a string)");
    auto* reportOpt = app.add_option("--report", report, "Write a JSON summary of the run to FILE");
    auto* screenshotOpt =
        app.add_option("--screenshot", screenshot, "Save the last frame (frame N with --frames) as PNG");
    app.add_flag("--autopilot", o.autopilot, "A scripted driver steers the player's kart");
    app.add_flag("--until-finish", o.untilFinish, "Stop once the race's result panel shows (--seconds caps it)");
    app.add_option("--races", o.races, "Race N races in a row, pressing next or replay on each result panel")
        ->check(CLI::Range(1, 100000));
    double pauseAt = 0.0;
    auto* pauseOpt = app.add_option("--pause-at", pauseAt, "Press the pause button at S seconds of simulated time")
                         ->check(CLI::NonNegativeNumber);
    app.add_flag("--touch-controls", o.touchControls, "Show the on-screen driving controls from the start");
    app.add_option("--clock", o.clock, "Start the game's calendar at YYYY-MM-DDTHH:MM:SS (UTC)")
        ->check([](const std::string& v) {
            // CLI11 reads an empty string from a validator as success and other text as the error
            // message.
            return engine::Clock::Parse(v) ? std::string() : "expected YYYY-MM-DDTHH:MM:SS, got '" + v + "'";
        });
    float adLatency = 0.0f, adFill = 1.0f;
    auto* adLatencyOpt = app.add_option("--ad-load-latency", adLatency,
                                        "Seconds from an advert's load request to the advert (or its failure)")
                             ->check(CLI::Range(0.0f, 3600.0f));
    auto* adFillOpt = app.add_option("--ad-fill-rate", adFill,
                                     "Share of advert loads that bring an advert, 0 (none loads) to 1 (every one)")
                          ->check(CLI::Range(0.0f, 1.0f));
    app.add_option("--script", o.script, "Run timed presses and checks from a JSON file")->check(CLI::ExistingFile);
    app.add_option("--width", o.width, "Window or screenshot width")->check(CLI::Range(64, 8192));
    app.add_option("--height", o.height, "Window or screenshot height")->check(CLI::Range(64, 8192));
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // exit prints the help, version or error text and returns the matching code, 0 for help
        // and version.
        exitCode = app.exit(e);
        return std::nullopt;
    }
    std::string error;
    auto fail = [&exitCode](const std::string& message) -> std::optional<RunOptions> {
        std::cerr << message << "\n";
        exitCode = 2;
        return std::nullopt;
    };
    for (int i = 1; i < argc; ++i)
        if (!IsUtf8(argv[i])) return fail("argument " + std::to_string(i) + " is not valid UTF-8 text");
    if (framesOpt->count()) {
        o.frames = WholeInteger<long>(frames);
        if (!o.frames || *o.frames <= 0)
            return fail("--frames: expected a whole number of frames from 1 to " +
                        std::to_string(std::numeric_limits<long>::max()) + ", got '" + frames + "'");
    }
    // Copied only when given, so an omitted option leaves the RunOptions default in place and not
    // the 0 this local starts with. The two advert options below work the same way.
    if (pauseOpt->count()) o.pauseAt = pauseAt;
    if (adLatencyOpt->count()) {
        // Comparisons with NaN are false, so a range test alone cannot be relied on to stop it.
        if (!std::isfinite(adLatency)) return fail("--ad-load-latency: expected seconds from 0 to 3600");
        o.adLoadLatency = adLatency;
    }
    if (adFillOpt->count()) {
        if (!std::isfinite(adFill)) return fail("--ad-fill-rate: expected a share from 0 to 1");
        o.adFillRate = adFill;
    }
    if (secondsOpt->count()) {
        if (!std::isfinite(seconds) || seconds <= 0.0 || seconds > kMaxRunSeconds)
            return fail("--seconds: expected a number of seconds above 0 and at most " +
                        std::to_string(static_cast<long>(kMaxRunSeconds)));
        o.seconds = seconds;
    }
    // The value went straight into o.frameTime during parsing; it is tested only when given, so
    // the default is not held to these limits.
    if (frameTimeOpt->count() && !(std::isfinite(o.frameTime) && o.frameTime >= 0.0001f && o.frameTime <= 1.0f))
        return fail("--frame-time: expected seconds from 0.0001 to 1");
    o.fixedFrameTime = frameTimeOpt->count() > 0;
    if (seedOpt->count()) {
        auto n = WholeInteger<std::uint64_t>(seed);
        if (!n) return fail("--seed: expected a whole number from 0 to 18446744073709551615, got '" + seed + "'");
        o.seed = *n;
    }
    // An omitted option may also have an empty value, so count() is what separates it from an
    // explicitly empty name.
    for (auto [option, value] :
         {std::pair{dataDirOpt, &dataDir}, std::pair{assetDirOpt, &assetDir}, std::pair{reportOpt, &report},
          std::pair{screenshotOpt, &screenshot}, std::pair{sceneOpt, &o.scene}})
        if (option->count() && value->empty()) return fail(option->get_name() + ": expected a name, got an empty one");
    if (assetDirOpt->count()) {
        std::error_code ec;
        // The overload with an error code returns false when the query fails, where the other one
        // would throw.
        if (!std::filesystem::is_directory(assetDir, ec))
            return fail("--asset-dir: no directory at '" + assetDir + "'");
        o.assetDir = assetDir;
    }
    o.dataDir = dataDirOpt->count() ? std::filesystem::path(dataDir) : engine::DefaultDataDirectory();
    o.report = report;
    o.screenshot = screenshot;
    for (const std::string& s : sets) {
        // The first equals sign splits the pair: A=b=c sets A to b=c, and A= sets it to an empty
        // string.
        const auto eq = s.find('=');
        if (eq == std::string::npos || eq == 0) return fail("--set expects KEY=VALUE, got '" + s + "'");
        auto value = ReadPrefValue(s.substr(eq + 1), error);
        if (!value) return fail("--set " + s.substr(0, eq) + ": " + error);
        o.prefs.emplace_back(s.substr(0, eq), std::move(*value));
    }
    if (!o.headless && !HasDisplay()) {
        // Without a display the game shows what it can: a headless demo race.
        o.headless = true;
        // With a limit given, the run stays an ordinary headless one and keeps its own data
        // directory and preferences.
        if (!o.frames && !o.seconds) {
            // The demo is an ordinary race on a scratch profile: the player's saves (a tutorial not yet
            // played, coins, unlocks) are neither read nor changed by it.
            o.demo = true;
            o.autopilot = true;
            // main deletes dataDir after a demo run, so this replacement must stay together with
            // o.demo: without it a directory named by --data-dir, or the default one, would be
            // removed. The process id keeps demos running side by side apart.
            o.dataDir = std::filesystem::temp_directory_path() / ("tricircuit-demo-" + std::to_string(getpid()));
            o.prefs.emplace_back("IsTutorial", 0);
            o.prefs.emplace_back("DemoPlay", 1);
            o.prefs.emplace_back("SelectedEnv", 1);
            o.prefs.emplace_back("SelectedCar", 2);
        }
    }
    return o;
}

}  // namespace tricircuit
