#pragma once
// How much of the screen's resolution the 3D scene is drawn at. GPUs draw it at full resolution; a
// software rasteriser (Mesa's llvmpipe on machines without a GPU) shades every pixel on the CPU, so on a
// machine with few cores the scene is drawn smaller and scaled up, while the 2D layer (HUD, text) stays
// sharp at full resolution.
#include <string>

#include <glm/glm.hpp>

namespace engine {

// Whether the GL_RENDERER string names a rasteriser that runs on the CPU.
bool IsSoftwareRasteriser(const std::string& glRenderer);

// The cores this process may run on.
int AvailableCores();

// The threads Mesa's llvmpipe draws with unless the player says otherwise: one more than the cores on 2 to
// 4 cores, else as many as the cores. Measured with the race at 1280x720, against as many threads as
// cores: some 25 % more frames per second on 2 cores, some 10 % on 4 (most likely a spare thread keeps
// every core drawing while one thread is held up, by the game's own thread or another program, and the
// rest wait for it at the end of a pass); on 15 cores a spare thread gained nothing on a quiet machine and
// lost frames on a busy one.
int DefaultRasteriserThreads(int cores);

// The threads a software rasteriser draws with: LP_NUM_THREADS when set, else the default for the cores
// this process may run on.
int RasteriserThreads();

// Sets LP_NUM_THREADS to the default when it is not set; called before the first GL context is made,
// since llvmpipe reads it once, as it starts. A value the player set stays.
void ChooseRasteriserThreads();

// The share of the screen's width and height (0.5..1, in steps of 1/8) that a software rasteriser with
// `threads` threads, each on a core of its own, keeps up with at the frame rates races need; 1 for
// hardware.
float AutomaticRenderScale(bool software, int threads, glm::ivec2 screen);

}  // namespace engine
