/*
 * Works the texture offset out afresh each frame from the game clock, so no error adds up: 3 s at
 * 0.5 gives 1.5.
 */
#include "presentation/uv_scroll.hpp"

#include "platform/core/engine.hpp"

namespace tricircuit {

void UVscroll::Update() {
    if (!rend) return;
    const auto& materials = rend->materials();
    if (materialId < 0 || materialId >= static_cast<int>(materials.size())) return;
    const float t = static_cast<float>(engine().time.time);
    materials[materialId]->mainTextureOffset = {t * scrollSpeedX, t * scrollSpeedY};
}

}  // namespace tricircuit
