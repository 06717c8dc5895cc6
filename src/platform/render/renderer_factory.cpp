/*
 * Builds the requested renderer; a GL one is handed out only after its Start has succeeded,
 * otherwise it is destroyed.
 */
#include "platform/render/gl_renderer.hpp"
#include "platform/render/null_renderer.hpp"

namespace engine {

std::unique_ptr<Renderer> CreateRenderer(const RendererOptions& options) {
    if (options.kind == RendererKind::Null) return std::make_unique<NullRenderer>(options.width, options.height);
    auto gl = std::make_unique<GlRenderer>(options);
    if (!gl->Start()) return nullptr;
    return gl;
}

}  // namespace engine
