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

// The threads a software rasteriser draws with: LP_NUM_THREADS when set, else the cores this process may
// run on.
int RasteriserThreads();

// The share of the screen's width and height (0.5..1, in steps of 1/8) that a software rasteriser with
// `threads` threads keeps up with at the frame rates races need; 1 for hardware.
float AutomaticRenderScale(bool software, int threads, glm::ivec2 screen);

}  // namespace engine
