#include "presentation/override_pointer_handler.hpp"

#include "platform/base/log.hpp"
#include "platform/core/engine.hpp"
#include "platform/ui/toggle.hpp"

namespace tricircuit {
namespace {
// The live driver-customisation manager of the loaded scenes, found by its registered name so that
// this hook does not tie the presentation folder to the character folder.
engine::Component* FindManager(engine::Engine& engine) {
    for (engine::Component* c : engine.FindObjectsOfType<engine::Component>())
        if (c->typeName() == "CharacterManager" && c->isActiveAndEnabled()) return c;
    return nullptr;
}
}  // namespace

void OverridePointerHandler::OnPointerDown(engine::PointerEventData&) {
    if (!gameObject()->GetComponent<engine::Toggle>()) {
        engine::Log::Warning("OverridePointerHandler on '" + gameObject()->Path() + "' sits on no toggle");
        return;
    }
    engine::Component* manager = FindManager(engine());
    if (!manager) {
        engine::Log::Warning("OverridePointerHandler on '" + gameObject()->Path() + "': no CharacterManager is loaded");
        return;
    }
    // The manager's "CurrentToggle" takes the toggle as the path of its object.
    engine().RunOperation(manager, "CurrentToggle", engine::Json(gameObject()->Path()));
}

}  // namespace tricircuit
