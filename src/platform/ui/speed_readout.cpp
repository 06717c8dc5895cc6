/*
 * Each LateUpdate picks a body, converts its speed to a rounded whole number and rewrites the
 * label if that number changed. An explicit body takes precedence over the tagged one.
 */
#include "platform/ui/speed_readout.hpp"

#include <cmath>

#include "platform/core/engine.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/ui/text.hpp"

namespace engine {

void SpeedReadout::Start() { text_ = gameObject()->GetComponent<Text>(); }

void SpeedReadout::LateUpdate() {
    if (!text_) return;
    Rigidbody* b = body;
    if (!b && !followTag.empty()) {
        // The cached pointer is checked before use, so the tag search runs only while nothing live
        // is held.
        if (!followed_ || !engine().IsAlive(followed_)) {
            GameObject* tagged = engine().FindWithTag(followTag);
            followed_ = tagged ? tagged->GetComponent<Rigidbody>() : nullptr;
        }
        b = followed_;
    }
    const int speed = b ? static_cast<int>(std::lround(glm::length(b->velocity()) * factor)) : 0;
    // shown_ starts at -1, which no speed equals, so even a first 0 is written.
    if (speed == shown_) return;
    shown_ = speed;
    text_->SetText(std::to_string(speed) + suffix);
}

void SpeedReadout::DeclareFields(FieldSet& f) {
    f("body", body)("followTag", followTag)("factor", factor)("suffix", suffix);
}

}  // namespace engine
