#include "platform/render/render_scale.hpp"

#include <sched.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

namespace engine {

namespace {
// Scene pixels one rasteriser thread shades per frame at a race's frame rate (measured on llvmpipe with
// the race's lit, shadowed ground, anti-aliased: two threads keep some 60 frames per second with the
// 1280x720 scene drawn at 75 %).
constexpr double kPixelsPerThread = 260000.0;
}  // namespace

bool IsSoftwareRasteriser(const std::string& glRenderer) {
    for (const char* name : {"llvmpipe", "softpipe", "swrast", "SWR", "lavapipe"})
        if (glRenderer.find(name) != std::string::npos) return true;
    return false;
}

int AvailableCores() {
    cpu_set_t cpus;
    if (sched_getaffinity(0, sizeof cpus, &cpus) == 0) return std::max(1, CPU_COUNT(&cpus));
    return std::max(1u, std::thread::hardware_concurrency());
}

int DefaultRasteriserThreads(int cores) { return cores > 1 && cores <= 4 ? cores + 1 : std::max(1, cores); }

int RasteriserThreads() {
    if (const char* set = std::getenv("LP_NUM_THREADS")) {
        int n = 0;
        const char* end = set + std::strlen(set);
        if (auto [ptr, ec] = std::from_chars(set, end, n); ec == std::errc() && ptr == end && n >= 0)
            return std::max(1, n);  // 0 makes llvmpipe draw on the calling thread alone
    }
    return DefaultRasteriserThreads(AvailableCores());
}

void ChooseRasteriserThreads() {
    if (std::getenv("LP_NUM_THREADS")) return;
    setenv("LP_NUM_THREADS", std::to_string(DefaultRasteriserThreads(AvailableCores())).c_str(), 0);
}

float AutomaticRenderScale(bool software, int threads, glm::ivec2 screen) {
    if (!software || screen.x <= 0 || screen.y <= 0) return 1.0f;
    const double pixels = static_cast<double>(screen.x) * screen.y;
    const double share = std::sqrt(std::max(1, threads) * kPixelsPerThread / pixels);
    return static_cast<float>(std::clamp(std::floor(share * 8.0) / 8.0, 0.5, 1.0));
}

}  // namespace engine
