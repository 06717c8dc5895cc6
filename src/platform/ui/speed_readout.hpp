#pragma once
// Shows a body's speed on the Text of its object ("87 km/h"). Without a body set it follows the body of
// the object carrying followTag, found again when that object is replaced; with neither it shows 0.
#include <string>

#include "platform/core/component.hpp"
#include "platform/core/fields.hpp"

namespace engine {

class Rigidbody;
class Text;

class SpeedReadout : public Component {
public:
    // Designer fields
    Rigidbody* body = nullptr;
    std::string followTag;
    float factor = 3.6f;  // shown units per m/s (3.6: km/h)
    std::string suffix = " km/h";

    void Start() override;
    void LateUpdate() override;
    void DeclareFields(FieldSet& f) override;

private:
    // Run-time state
    Text* text_ = nullptr;
    Rigidbody* followed_ = nullptr;
    int shown_ = -1;  // the number on screen, so the text is rebuilt only when it changes
};

}  // namespace engine
