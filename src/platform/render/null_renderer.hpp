#pragma once
// The renderer of plain headless runs: draws nothing, reports a fixed frame size so screen-space code
// (touch controls, camera conversions) behaves as on a landscape phone, and empties the 2D layer.
#include "platform/render/renderer.hpp"

namespace engine {

class NullRenderer : public Renderer {
public:
    NullRenderer(int width, int height) : size_(width, height) {}
    glm::ivec2 screenSize() const override { return size_; }
    bool SaveScreenshot(const std::filesystem::path& file) override;
    void EndFrame(Engine&) override { overlay_.Clear(); }

private:
    glm::ivec2 size_;
};

}  // namespace engine
