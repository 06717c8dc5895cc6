// Resident memory of the game's executable racing each world, against the budgets (rendered race under
// 200 MB, headless race under 40 MB):
//   - headless: a whole 3-lap race as a headless run plays it (--headless --autopilot --until-finish)
//   - rendered: the race as a window run plays it (the window renderer, the sound device, decoded sounds
//     and music), on SDL's offscreen video driver so that no display is needed, for a number of frames at
//     1280x720 with the autopilot driving
// Each case runs in a process of its own, so that figures do not mix; the peak is the kernel's
// (getrusage of the child). While the child runs its mappings are sampled, and the sample with the most
// resident memory is split into pages of mapped files (the executable's and the shared libraries' code
// and read-only data: the libraries' part cannot shrink) and anonymous pages (the heap, stacks, the GL
// driver's buffers: the game's data).
//
//   build/<dir>/bench/bench_memory [rendered frames, default 600]
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct World {
    const char* scene;
    const char* env;
};
constexpr World kWorlds[] = {{"Desert", "SelectedEnv=1"}, {"Jungle", "SelectedEnv=2"}, {"Chess", "SelectedEnv=3"}};

// Resident kilobytes of one sample of a process's mappings.
struct Sample {
    long total = 0, program = 0, libraries = 0, anonymous = 0;
};

// Reads /proc/PID/smaps; false once the process has gone.
bool ReadSample(pid_t pid, Sample& s) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/smaps");
    if (!in) return false;
    std::string line, mapped;
    bool any = false;
    while (std::getline(in, line)) {
        if (line.empty()) continue;
        // A mapping's header: "start-end perms offset dev inode [path]"; its fields follow as "Name: value".
        const auto colon = line.find(':');
        const auto space = line.find(' ');
        if (colon == std::string::npos || (space != std::string::npos && space < colon)) {
            std::istringstream header(line);
            std::string range, perms, offset, dev, inode;
            header >> range >> perms >> offset >> dev >> inode;
            mapped.clear();
            std::getline(header >> std::ws, mapped);
            continue;
        }
        if (line.compare(0, 4, "Rss:") != 0) continue;
        const long kb = std::atol(line.c_str() + 4);
        any = true;
        s.total += kb;
        if (mapped.empty() || mapped[0] != '/') s.anonymous += kb;
        else if (mapped.find(".so") != std::string::npos) s.libraries += kb;
        else s.program += kb;
    }
    return any;
}

struct Figure {
    bool ran = false;
    long peakKb = 0;
    Sample atPeak;
};

Figure RunCase(const std::vector<std::string>& args, bool rendered) {
    static int run = 0;
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() /
        ("tricircuit-bench-memory-" + std::to_string(::getpid()) + "-" + std::to_string(run++));
    std::filesystem::remove_all(dir);
    std::vector<std::string> argv{TRICIRCUIT_BINARY, "--data-dir", dir.string()};
    argv.insert(argv.end(), args.begin(), args.end());
    const pid_t child = fork();
    if (child == 0) {
        const int quiet = open("/dev/null", O_WRONLY);
        dup2(quiet, 1);
        dup2(quiet, 2);
        if (rendered) {
            // A window run on the offscreen video driver: the game sees a display, SDL opens none.
            setenv("DISPLAY", ":offscreen", 1);
            setenv("SDL_VIDEODRIVER", "offscreen", 1);
        }
        std::vector<char*> cargs;
        for (auto& a : argv) cargs.push_back(a.data());
        cargs.push_back(nullptr);
        execv(cargs[0], cargs.data());
        _exit(127);
    }
    Figure f;
    int status = 0;
    rusage usage{};
    for (;;) {
        Sample s;
        if (ReadSample(child, s) && s.total > f.atPeak.total) f.atPeak = s;
        const pid_t done = wait4(child, &status, WNOHANG, &usage);
        if (done == child) break;
        usleep(5000);
    }
    std::filesystem::remove_all(dir);
    f.ran = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    f.peakKb = usage.ru_maxrss;
    return f;
}

void Print(const char* what, const char* scene, const Figure& f, double budgetMb) {
    if (!f.ran) {
        std::printf("  %-8s %s: the game did not run\n", scene, what);
        return;
    }
    const double peak = static_cast<double>(f.peakKb) / 1024.0;
    const Sample& s = f.atPeak;
    std::printf(
        "  %-8s %s: peak %6.1f MB (budget: under %.0f MB: %s); at the largest sample %.1f MB = libraries %.1f + "
        "the executable %.1f + anonymous (heap, stacks, GL buffers) %.1f\n",
        scene, what, peak, budgetMb, peak < budgetMb ? "within" : "OVER", static_cast<double>(s.total) / 1024.0,
        static_cast<double>(s.libraries) / 1024.0, static_cast<double>(s.program) / 1024.0,
        static_cast<double>(s.anonymous) / 1024.0);
}

}  // namespace

int main(int argc, char** argv) {
    const int frames = argc > 1 ? std::max(1, std::atoi(argv[1])) : 600;
    std::printf("Resident memory of the game's executable, one process per case\n");
    for (const World& w : kWorlds) {
        const Figure headless = RunCase({"--headless", "--scene", w.scene, "--set", "IsTutorial=0", "--set", w.env,
                                         "--set", "Laps=3", "--autopilot", "--until-finish", "--seconds", "900"},
                                        false);
        Print("headless 3-lap race", w.scene, headless, 40.0);
    }
    for (const World& w : kWorlds) {
        const Figure rendered =
            RunCase({"--scene", w.scene, "--set", "IsTutorial=0", "--set", w.env, "--autopilot", "--frames",
                     std::to_string(frames), "--frame-time", "0.0166667", "--width", "1280", "--height", "720"},
                    true);
        const std::string what = "rendered race, " + std::to_string(frames) + " frames at 1280x720";
        Print(what.c_str(), w.scene, rendered, 200.0);
    }
    return 0;
}
