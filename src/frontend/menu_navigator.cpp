#include "frontend/menu_navigator.hpp"

#include <cmath>
#include <limits>

#include "platform/core/engine.hpp"
#include "platform/input/input.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/ui_press.hpp"

namespace tricircuit {
namespace {

glm::vec2 CentreOf(const engine::Button* button) {
    const auto* rect = button->gameObject()->GetComponent<engine::RectTransform>();
    return rect ? rect->rect().center() : glm::vec2(0.0f);
}

bool Below(const engine::GameObject* object, const engine::GameObject* root) {
    for (const engine::GameObject* o = object; o; o = o->parent())
        if (o == root) return true;
    return false;
}

}  // namespace

void MenuNavigator::DeclareFields(engine::FieldSet& f) {
    f("focusFrame", focusFrame)("modalRoots", modalRoots)("popups", popups)("onlyInPopups", onlyInPopups);
}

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
    if (onlyInPopups) return {};
    return all;
}

engine::Button* MenuNavigator::focused() const {
    engine::GameObject* o = focusedId_ ? engine().FindObject(focusedId_) : nullptr;
    auto* b = o ? o->GetComponent<engine::Button>() : nullptr;
    return b && b->interactable && b->isActiveAndEnabled() ? b : nullptr;
}

void MenuNavigator::Focus(engine::Button* button) {
    focusedId_ = button ? button->gameObject()->id() : 0;
    if (!focusFrame) return;
    if (!button) {
        focusFrame->SetActive(false);
        return;
    }
    focusFrame->SetParent(button->gameObject(), false);
    focusFrame->SetSiblingIndex(static_cast<int>(button->gameObject()->childCount()));
    focusFrame->SetActive(true);
}

bool MenuNavigator::Move(glm::ivec2 direction) {
    const auto candidates = Candidates();
    if (candidates.empty()) return false;
    engine::Button* current = focused();
    bool inPlay = false;
    for (engine::Button* b : candidates) inPlay = inPlay || b == current;
    if (!current || !inPlay) {
        // The first press shows the focus on the button nearest the top left.
        engine::Button* first = candidates.front();
        for (engine::Button* b : candidates) {
            const glm::vec2 c = CentreOf(b), f = CentreOf(first);
            if (c.y - c.x > f.y - f.x) first = b;
        }
        Focus(first);
        return true;
    }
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

bool MenuNavigator::Submit() {
    engine::Button* b = focused();
    return b && engine::ui::PressButton(engine(), b->gameObject()->Path());
}

void MenuNavigator::Update() {
    // Edges of the axes (arrow keys, WASD, the left stick) move the focus once per push.
    const glm::vec2 axes{engine::Input::GetAxis("Horizontal"), engine::Input::GetAxis("Vertical")};
    glm::ivec2 step{0};
    if (std::abs(axes.x) > 0.5f && std::abs(lastAxes_.x) <= 0.5f) step.x = axes.x > 0 ? 1 : -1;
    else if (std::abs(axes.y) > 0.5f && std::abs(lastAxes_.y) <= 0.5f) step.y = axes.y > 0 ? 1 : -1;
    lastAxes_ = axes;
    if (step != glm::ivec2(0)) Move(step);
    if (engine::Input::GetButtonDown("Submit")) Submit();
    if (focusFrame && focusFrame->activeSelf() && !focused()) Focus(nullptr);
}

}  // namespace tricircuit
