#include "platform/ui/ui_press.hpp"

#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/ui/pointer_event.hpp"
#include "platform/ui/selectable.hpp"
#include "platform/ui/ui_system.hpp"

namespace engine::ui {
namespace {
template <class H>
H* Handler(GameObject* object) {
    for (GameObject* o = object; o; o = o->parent())
        for (const auto& c : o->components())
            if (auto* h = dynamic_cast<H*>(c.get()); h && c->isActiveAndEnabled()) return h;
    return nullptr;
}
}  // namespace

bool PressButton(Engine& engine, const std::string& path) {
    GameObject* object = engine.Find(path);
    if (!object || !object->activeInHierarchy()) {
        Log::Warning("Press: no active UI object at '" + path + "'");
        return false;
    }
    auto* down = Handler<PointerDownHandler>(object);
    auto* up = Handler<PointerUpHandler>(object);
    auto* click = Handler<PointerClickHandler>(object);
    if (!down && !click) {
        Log::Warning("Press: nothing at '" + path + "' takes a press");
        return false;
    }
    if (const auto* s = object->GetComponent<Selectable>(); s && !s->interactable) {
        Log::Warning("Press: '" + path + "' is not interactable");
        return false;
    }
    PointerEventData e;
    e.pointerId = 0;
    if (const UISystem* ui = engine.GetSubsystem<UISystem>())
        if (auto at = ui->ScreenPoint(object)) e.position = e.pressPosition = *at;
    e.pointerPress = object;
    if (down) down->OnPointerDown(e);
    if (up) up->OnPointerUp(e);
    if (click) click->OnPointerClick(e);
    return true;
}

}  // namespace engine::ui
