#pragma once
// Takes the colour of whatever the pointer holds down on in the scene: the material's colour of an
// untextured object, else the texture's pixel under the pointer (a mesh collider gives the point on the
// texture; another collider samples the texture's corner, with a warning).
#include <cstdint>

#include <glm/glm.hpp>

#include "platform/core/component.hpp"
#include "platform/core/fields.hpp"

namespace tricircuit {

class ObjectPalette : public engine::Component {
public:
    // Designer fields
    std::uint32_t _Layer = 0xffffffffu;  // the layers whose objects it may sample

    // Run-time state
    glm::vec4 value{0.0f};

    void Update() override;
    void DeclareFields(engine::FieldSet& f) override { f.With<engine::LayerMaskCodec>("_Layer", _Layer); }
};

}  // namespace tricircuit
