/*
 * Answers a screenshot request in a headless run with a logged error and false.
 */
#include "platform/render/null_renderer.hpp"

#include "platform/base/log.hpp"

namespace engine {

bool NullRenderer::SaveScreenshot(const std::filesystem::path& file) {
    Log::Error("Screenshot " + file.string() + ": this run draws nothing (start it with a renderer)");
    return false;
}

}  // namespace engine
