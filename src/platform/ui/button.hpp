#pragma once
// A UI button: interactable flag and click listeners. Pointer handling and the pressed look come with
// the UI layer.
#include <functional>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/fields.hpp"

namespace engine {

class Button : public Component {
public:
    // Designer fields
    bool interactable = true;

    std::vector<std::function<void()>> onClick;

    void Click() {
        if (!interactable) return;
        for (auto& listener : onClick) listener();
    }
    void DeclareFields(FieldSet& f) override { f("interactable", interactable); }
};

}  // namespace engine
