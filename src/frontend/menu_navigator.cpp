#include "frontend/menu_navigator.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "garage/color_picker_wheel_ui.hpp"
#include "platform/core/engine.hpp"
#include "platform/input/input.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/event_trigger.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/ui_press.hpp"

namespace tricircuit {
namespace {

glm::vec2 CentreOf(const engine::Button* button) {
    const auto* rect = button->gameObject()->GetComponent<engine::RectTransform>();
    return rect ? rect->rect().center() : glm::vec2(0.0f);
}

constexpr std::size_t kMaxOpeners = 16;  // panels deep enough for any menu; older ones are forgotten

bool Below(const engine::GameObject* object, const engine::GameObject* root) {
    for (const engine::GameObject* o = object; o; o = o->parent())
        if (o == root) return true;
    return false;
}

}  // namespace

void MenuNavigator::DeclareFields(engine::FieldSet& f) {
    f("focusFrame", focusFrame)("modalRoots", modalRoots)("popups", popups)("onlyInPopups", onlyInPopups);
    f("backButtons", backButtons)("firstButtons", firstButtons)("pickerStep", pickerStep)("heldColor", heldColor);
}

void MenuNavigator::Start() {
    frameId_ = focusFrame ? focusFrame->id() : 0;
    if (const auto* canvas = focusFrame ? focusFrame->GetComponentInParent<engine::Canvas>() : nullptr)
        ownCanvasId_ = canvas->gameObject()->id();
    if (const auto* image = focusFrame ? focusFrame->GetComponent<engine::Image>() : nullptr)
        frameColor_ = image->color;
}

engine::GameObject* MenuNavigator::frame() const { return frameId_ ? engine().FindObject(frameId_) : nullptr; }

std::vector<engine::Button*> MenuNavigator::Candidates() const {
    std::vector<engine::Button*> all;
    const engine::Canvas* top = nullptr;
    for (engine::Button* b : engine().FindObjectsOfType<engine::Button>()) {
        if (!b->interactable || !b->isActiveAndEnabled()) continue;
        const auto* canvas = b->gameObject()->GetComponentInParent<engine::Canvas>();
        if (!canvas) continue;
        if (!top || canvas->sortingOrder > top->sortingOrder) top = canvas;
        all.push_back(b);
    }
    std::erase_if(all,
                  [top](engine::Button* b) { return b->gameObject()->GetComponentInParent<engine::Canvas>() != top; });
    // An open pop-up keeps the focus to itself (the last open one when several are).
    const auto inside = [&all](const engine::GameObject* popup) {
        std::vector<engine::Button*> found;
        for (engine::Button* b : all)
            if (Below(b->gameObject(), popup)) found.push_back(b);
        return found;
    };
    for (const engine::GameObject* root : modalRoots) {
        if (!root || !root->activeInHierarchy()) continue;
        for (std::size_t i = root->childCount(); i-- > 0;)
            if (const engine::GameObject* popup = root->GetChild(i); popup->activeSelf())
                if (auto found = inside(popup); !found.empty()) return found;
    }
    for (std::size_t i = popups.size(); i-- > 0;)
        if (popups[i] && popups[i]->activeInHierarchy())
            if (auto found = inside(popups[i]); !found.empty()) return found;
    if (onlyInPopups) {
        // An overlay drawn above this screen (an advert over the race) takes the focus as a pop-up does.
        const engine::GameObject* own = ownCanvasId_ ? engine().FindObject(ownCanvasId_) : nullptr;
        const auto* canvas = own ? own->GetComponent<engine::Canvas>() : nullptr;
        if (top && canvas && top != canvas && top->sortingOrder > canvas->sortingOrder) return all;
        return {};
    }
    return all;
}

engine::Button* MenuNavigator::focused() const {
    engine::GameObject* o = focusedId_ ? engine().FindObject(focusedId_) : nullptr;
    auto* b = o ? o->GetComponent<engine::Button>() : nullptr;
    return b && b->interactable && b->isActiveAndEnabled() ? b : nullptr;
}

void MenuNavigator::Focus(engine::Button* button) {
    focusedId_ = button ? button->gameObject()->id() : 0;
    Hold(nullptr);
    engine::GameObject* shown = frame();
    if (!shown) return;
    if (!button) {
        shown->SetActive(false);
        return;
    }
    shown->SetParent(button->gameObject(), false);
    shown->SetSiblingIndex(static_cast<int>(button->gameObject()->childCount()));
    shown->SetActive(true);
}

bool MenuNavigator::FocusFirst() {
    const auto candidates = Candidates();
    if (candidates.empty()) return false;
    // The screen's main answer when it has one (GOT IT rather than SKIP), else the button nearest the top left.
    for (const std::string& name : firstButtons)
        for (engine::Button* b : candidates)
            if (b->gameObject()->name == name) {
                Focus(b);
                return true;
            }
    engine::Button* first = candidates.front();
    for (engine::Button* b : candidates) {
        const glm::vec2 c = CentreOf(b), f = CentreOf(first);
        if (c.y - c.x > f.y - f.x) first = b;
    }
    Focus(first);
    return true;
}

ColorPickerWheelUI* MenuNavigator::heldPicker() const {
    engine::GameObject* o = heldId_ ? engine().FindObject(heldId_) : nullptr;
    return o && o->activeInHierarchy() ? o->GetComponent<ColorPickerWheelUI>() : nullptr;
}

void MenuNavigator::Hold(ColorPickerWheelUI* picker) {
    heldId_ = picker ? picker->gameObject()->id() : 0;
    if (auto* image = frame() ? frame()->GetComponent<engine::Image>() : nullptr)
        image->color = picker ? heldColor : frameColor_;
}

void MenuNavigator::StepPicker(glm::ivec2 direction) {
    ColorPickerWheelUI* picker = heldPicker();
    const auto* rect = picker ? picker->gameObject()->GetComponent<engine::RectTransform>() : nullptr;
    if (!rect) return;
    // The thumb's place in canvas units, one step on; the picker keeps it on its spectrum.
    const glm::vec2 size = rect->rect().size();
    const glm::vec2 step = glm::vec2(direction) * size * pickerStep;
    picker->MoveThumb(rect->rect().center() + picker->thumbOffset + step);
    picker->WasClicked = true;
    // What else a press on the spectrum does (hand the colour on), without moving the thumb to the pointer.
    if (const auto* trigger = picker->gameObject()->GetComponent<engine::EventTrigger>())
        for (const engine::UIEventBinding& call : trigger->onPointerDown.bindings)
            if (call.component != "ColorPickerWheelUI") engine::detail::RunBinding(*trigger, call, engine::Json());
}

bool MenuNavigator::Back() {
    const auto candidates = Candidates();
    for (const std::string& name : backButtons)
        for (engine::Button* b : candidates)
            if (b->gameObject()->name == name) return engine::ui::PressButton(engine(), b->gameObject()->Path());
    return false;
}

bool MenuNavigator::Move(glm::ivec2 direction) {
    const auto candidates = Candidates();
    if (candidates.empty()) return false;
    engine::Button* current = focused();
    // The first press shows the focus on the button nearest the top left.
    if (std::find(candidates.begin(), candidates.end(), current) == candidates.end()) return FocusFirst();
    // The nearest button within 45 degrees of the direction; only when there is none, the nearest one
    // anywhere on that side. A button straight to the right wins over a closer one far above it.
    const glm::vec2 from = CentreOf(current), dir = glm::vec2(direction);
    engine::Button* best = nullptr;
    bool bestInCone = false;
    float bestScore = std::numeric_limits<float>::max();
    for (engine::Button* b : candidates) {
        if (b == current) continue;
        const glm::vec2 d = CentreOf(b) - from;
        const float along = glm::dot(d, dir);
        if (along <= 1.0f) continue;
        const float across = std::abs(dir.x != 0 ? d.y : d.x);
        const bool inCone = across <= along;
        const float score = along + 2.0f * across;
        if ((inCone && !bestInCone) || (inCone == bestInCone && score < bestScore)) {
            bestScore = score;
            bestInCone = inCone;
            best = b;
        }
    }
    if (!best) return false;
    Focus(best);
    return true;
}

bool MenuNavigator::InPlay(const engine::Button* button) const {
    if (!button) return false;
    const auto candidates = Candidates();
    return std::find(candidates.begin(), candidates.end(), button) != candidates.end();
}

bool MenuNavigator::Submit() {
    engine::Button* b = focused();
    if (!InPlay(b)) return false;
    // A spectrum is taken in hand rather than pressed.
    if (auto* picker = b->gameObject()->GetComponent<ColorPickerWheelUI>()) {
        Hold(picker);
        return true;
    }
    return engine::ui::PressButton(engine(), b->gameObject()->Path());
}

void MenuNavigator::Update() {
    // Edges of the axes (arrow keys, WASD, the left stick) move the focus once per push.
    const glm::vec2 axes{engine::Input::GetAxis("Horizontal"), engine::Input::GetAxis("Vertical")};
    glm::ivec2 step{0};
    if (std::abs(axes.x) > 0.5f && std::abs(lastAxes_.x) <= 0.5f) step.x = axes.x > 0 ? 1 : -1;
    else if (std::abs(axes.y) > 0.5f && std::abs(lastAxes_.y) <= 0.5f) step.y = axes.y > 0 ? 1 : -1;
    lastAxes_ = axes;
    const bool submit = engine::Input::GetButtonDown("Submit"), cancel = engine::Input::GetButtonDown("Cancel");
    if (heldPicker()) {
        if (submit || cancel) Hold(nullptr);
        else if (step != glm::ivec2(0)) StepPicker(step);
        return;
    }
    if (step != glm::ivec2(0)) usingKeys_ = Move(step) || usingKeys_;
    if (submit) usingKeys_ = Submit() || usingKeys_;
    if (cancel) usingKeys_ = Back() || usingKeys_;
    // The focused button went or a pop-up opened over it (a panel switched, a pop-up opened or closed):
    // it is remembered, and keys go on from the new screen's first button. Back on a screen left earlier
    // (BACK, a pop-up closed), the focus returns to the button that left it, also from a button both
    // screens show (the top bar's).
    if (!focusedId_ && openers_.empty()) return;
    const auto candidates = Candidates();
    bool lost = false;
    if (focusedId_ && std::find(candidates.begin(), candidates.end(), focused()) == candidates.end()) {
        if (openers_.size() >= kMaxOpeners) openers_.erase(openers_.begin());
        openers_.push_back(focusedId_);
        Focus(nullptr);
        lost = true;
    }
    if (!FocusOpener(candidates) && lost && usingKeys_) FocusFirst();
}

bool MenuNavigator::FocusOpener(const std::vector<engine::Button*>& candidates) {
    for (std::size_t i = openers_.size(); i-- > 0;) {
        engine::GameObject* o = engine().FindObject(openers_[i]);
        engine::Button* b = o ? o->GetComponent<engine::Button>() : nullptr;
        if (!b || std::find(candidates.begin(), candidates.end(), b) == candidates.end()) continue;
        // What was opened from it is closed now: forget those along with it.
        openers_.resize(i);
        Focus(b);
        return true;
    }
    return false;
}

}  // namespace tricircuit
