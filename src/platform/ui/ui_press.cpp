/*
 * Plays a whole press on the object at a path by calling its down, up and click handlers in that
 * order, without a hit test. Each kind of handler is looked up separately from the object upwards,
 * so the three may sit on different objects. A refused press returns before any handler runs.
 */
#include "platform/ui/ui_press.hpp"

#include <vector>

#include "platform/base/log.hpp"
#include "platform/core/engine.hpp"
#include "platform/ui/pointer_event.hpp"
#include "platform/ui/selectable.hpp"
#include "platform/ui/ui_system.hpp"

namespace engine::ui {
namespace {
// Every live handler of kind H on the first object, from `object` up, that has one.
template <class H>
std::vector<H*> Handlers(GameObject* object) {
    std::vector<H*> out;
    for (GameObject* o = object; o && out.empty(); o = o->parent())
        for (const auto& c : o->components())
            if (auto* h = dynamic_cast<H*>(c.get()); h && c->isActiveAndEnabled()) out.push_back(h);
    return out;
}
}  // namespace

bool PressButton(Engine& engine, const std::string& path) {
    GameObject* object = engine.Find(path);
    if (!object || !object->activeInHierarchy()) {
        Log::Warning("Press: no active UI object at '" + path + "'");
        return false;
    }
    const auto down = Handlers<PointerDownHandler>(object);
    const auto up = Handlers<PointerUpHandler>(object);
    const auto click = Handlers<PointerClickHandler>(object);
    // A handler for the up event alone does not count as taking a press.
    if (down.empty() && click.empty()) {
        Log::Warning("Press: nothing at '" + path + "' takes a press");
        return false;
    }
    if (const auto* s = object->GetComponent<Selectable>(); s && !s->interactable) {
        Log::Warning("Press: '" + path + "' is not interactable");
        return false;
    }
    PointerEventData e;
    // Ids from 0 up are fingers in the UI system; the mouse is -1.
    e.pointerId = 0;
    // An object without a place in the layout is still pressed, only the event's positions stay at
    // their defaults.
    if (const UISystem* ui = engine.GetSubsystem<UISystem>())
        if (auto at = ui->ScreenPoint(object)) e.position = e.pressPosition = *at;
    e.pointerPress = object;
    for (auto* h : down) h->OnPointerDown(e);
    for (auto* h : up) h->OnPointerUp(e);
    for (auto* h : click) h->OnPointerClick(e);
    return true;
}

}  // namespace engine::ui
