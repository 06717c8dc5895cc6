#pragma once
// An animation controller driven by named boolean parameters. Each motion plays while its parameter is
// true: it swings a target object about a local axis (sine, in degrees) and may lift it (metres), eased
// in and out, so a model built from parts walks, trots or lies down from data alone.
//   "parameters": ["idle", "walking"], "motions": [{"parameter": "walking", "target": "LegFL",
//    "axis": [1, 0, 0], "degrees": 25, "rate": 2, "phase": 0.5}]
#include <map>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/component.hpp"
#include "platform/core/fields.hpp"

namespace engine {

struct AnimatorMotion {
    std::string parameter;
    GameObject* target = nullptr;
    glm::vec3 axis{1.0f, 0.0f, 0.0f};
    float degrees = 0.0f;    // swing amplitude; with rate 0 a steady turn
    float rate = 0.0f;       // swings per second
    float phase = 0.0f;      // 0..1 of a swing
    glm::vec3 offset{0.0f};  // m, a steady shift while the motion plays

    void DeclareFields(FieldSet& f) {
        f("parameter", parameter)("target", target)("axis", axis)("degrees", degrees)("rate", rate)("phase", phase)(
            "offset", offset);
    }
};

class Animator : public Component {
public:
    // Designer fields
    std::vector<std::string> parameters;  // the boolean parameters, false at start
    std::vector<std::string> on;          // parameters true at start: the default state
    std::vector<AnimatorMotion> motions;
    float blendTime = 0.25f;  // s to ease a motion in or out

    void SetBool(const std::string& name, bool value);
    // False for a parameter that was never declared or set.
    bool GetBool(const std::string& name) const;

    void Awake() override;
    void Update() override;
    void DeclareFields(FieldSet& f) override {
        f("parameters", parameters)("on", on)("motions", motions)("blendTime", blendTime);
    }

private:
    struct Rest {
        glm::vec3 position;
        glm::quat rotation;
    };
    std::map<std::string, bool> values_;
    std::vector<float> weights_;              // per motion, 0..1
    std::map<const GameObject*, Rest> rest_;  // each target's pose at start
    float time_ = 0.0f;
};

}  // namespace engine
