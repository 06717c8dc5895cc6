#pragma once
// Surface friction and bounce, shared by reference among the colliders that name it. Game code may
// rewrite the values every step; the physics world reads them at every contact.
#include "platform/core/component.hpp"
#include "platform/core/fields.hpp"

namespace engine {

// How two colliders' values meet; when they differ, the later one in this list wins.
enum class PhysicMaterialCombine { Average = 0, Multiply = 1, Minimum = 2, Maximum = 3 };

class PhysicMaterial : public Component {
public:
    // Designer fields
    float dynamicFriction = 0.6f;  // 0.. (sliding)
    float staticFriction = 0.6f;   // 0.. (kept for designers; contacts use the dynamic value)
    float bounciness = 0.0f;       // 0..1
    PhysicMaterialCombine frictionCombine = PhysicMaterialCombine::Average;
    PhysicMaterialCombine bounceCombine = PhysicMaterialCombine::Average;

    void DeclareFields(FieldSet& f) override {
        f("dynamicFriction", dynamicFriction)("staticFriction", staticFriction)("bounciness", bounciness);
        f("frictionCombine", frictionCombine)("bounceCombine", bounceCombine);
    }

    static float Combine(float a, PhysicMaterialCombine modeA, float b, PhysicMaterialCombine modeB) {
        const PhysicMaterialCombine mode = Priority(modeA) >= Priority(modeB) ? modeA : modeB;
        switch (mode) {
            case PhysicMaterialCombine::Multiply: return a * b;
            case PhysicMaterialCombine::Minimum: return a < b ? a : b;
            case PhysicMaterialCombine::Maximum: return a > b ? a : b;
            case PhysicMaterialCombine::Average: break;
        }
        return 0.5f * (a + b);
    }

private:
    static int Priority(PhysicMaterialCombine m) {
        switch (m) {
            case PhysicMaterialCombine::Average: return 0;
            case PhysicMaterialCombine::Minimum: return 1;
            case PhysicMaterialCombine::Multiply: return 2;
            case PhysicMaterialCombine::Maximum: return 3;
        }
        return 0;
    }
};

}  // namespace engine
