/*
 * Slides a content rectangle along one axis and brings one of its active children to the middle of
 * the viewport. Dragging writes the content's anchored position directly; releasing only chooses a
 * target page, and Update then eases the position towards that page's offset. Page positions come
 * from the last layout, corrected by how far the content has moved since. Start cannot place the
 * first page before a layout exists, so it leaves a pending jump that Update retries.
 */
#include "platform/ui/scroll_snap.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/engine.hpp"
#include "platform/ui/rect_transform.hpp"

namespace engine {
namespace {
// The rectangle of the content where it stands now: placed afresh in its parent's last layout, so that
// moves made since that layout count (pages keep their place inside the content).
UIRect ContentNow(const RectTransform& content) {
    const GameObject* parent = content.gameObject()->parent();
    const RectTransform* p = parent ? parent->GetComponent<RectTransform>() : nullptr;
    return p ? content.Place(p->rect()) : content.rect();
}
}  // namespace

int ScrollSnap::pageCount() const {
    if (!content) return 0;
    int n = 0;
    // Inactive children are not pages, so hiding one shifts the index of every page after it.
    // OffsetFor and Nearest count the same way.
    for (GameObject* c : content->gameObject()->children())
        if (c->activeSelf()) ++n;
    return n;
}

bool ScrollSnap::OffsetFor(int page, float& offset) const {
    const RectTransform* viewport = gameObject()->GetComponent<RectTransform>();
    // A zero-sized viewport has not been laid out yet. Returning false lets a pending jump try
    // again on a later frame.
    if (!content || !viewport || viewport->rect().size() == glm::vec2(0.0f)) return false;
    int i = 0;
    for (GameObject* c : content->gameObject()->children()) {
        if (!c->activeSelf()) continue;
        if (i++ != page) continue;
        const RectTransform* rt = c->GetComponent<RectTransform>();
        if (!rt) return false;
        // The page keeps its distance from the content's centre. With laid-out centres of 700
        // (page) and 400 (content) and the content now at 350, the page stands at 650; a viewport
        // centre of 400 and a position of -50 then give an offset of -300.
        const float pageNow = axis(rt->rect().center() - content->rect().center() + ContentNow(*content).center());
        offset = axis(content->anchoredPosition) + axis(viewport->rect().center()) - pageNow;
        return true;
    }
    return false;
}

int ScrollSnap::Nearest() const {
    const RectTransform* viewport = gameObject()->GetComponent<RectTransform>();
    if (!content || !viewport) return -1;
    const float centre = axis(viewport->rect().center());
    const glm::vec2 shift = ContentNow(*content).center() - content->rect().center();
    int best = -1, i = 0;
    float bestDistance = std::numeric_limits<float>::max();
    for (GameObject* c : content->gameObject()->children()) {
        if (!c->activeSelf()) continue;
        // A child without a RectTransform cannot be chosen but still uses up an index, which keeps
        // the numbering equal to pageCount. On equal distances the earlier page wins.
        if (const RectTransform* rt = c->GetComponent<RectTransform>()) {
            const float d = std::abs(axis(rt->rect().center() + shift) - centre);
            if (d < bestDistance) {
                bestDistance = d;
                best = i;
            }
        }
        ++i;
    }
    return best;
}

void ScrollSnap::GoToPage(int page) {
    const int n = pageCount();
    if (n == 0) return;
    // Clamping lets NextPage and PreviousPage run past either end harmlessly; without pages the
    // old target is kept.
    target_ = std::clamp(page, 0, n - 1);
}

void ScrollSnap::JumpToPage(int page) {
    GoToPage(page);
    float offset = 0.0f;
    if (!OffsetFor(target_, offset)) return;
    (horizontal ? content->anchoredPosition.x : content->anchoredPosition.y) = offset;
    jumpPending_ = false;
}

void ScrollSnap::OnBeginDrag(PointerEventData&) {
    dragging_ = true;
    velocity_ = 0.0f;
}

void ScrollSnap::OnDrag(PointerEventData& event) {
    if (!content || event.canvasScale <= 0.0f) return;
    const float d = axis(event.delta) / event.canvasScale;
    (horizontal ? content->anchoredPosition.x : content->anchoredPosition.y) += d;
    const float dt = engine().time.unscaledDeltaTime;
    // Each sample closes half the gap to the newest speed, which smooths uneven events: from rest,
    // two samples of 1000 give 500 and then 750.
    if (dt > 0.0f) velocity_ += (d / dt - velocity_) * 0.5f;
    Refresh();
}

void ScrollSnap::OnEndDrag(PointerEventData&) {
    dragging_ = false;
    // A flick counts only if the nearest page is still the target, so a long drag does not skip an
    // extra page. Leftward motion turns forward in a horizontal list, positive y motion in a
    // vertical one.
    int page = Nearest();
    if (page < 0) return;
    // A quick flick turns one page even when the finger did not travel half a page.
    if (page == target_ && std::abs(velocity_) > flickSpeed) page += (velocity_ < 0.0f) == horizontal ? 1 : -1;
    GoToPage(page);
}

void ScrollSnap::Start() {
    GoToPage(startingPage);
    // Taken as already centred, so arriving at the starting page does not raise onPageChanged.
    centered_ = target_;
    jumpPending_ = true;
}

void ScrollSnap::Update() {
    if (!content) return;
    if (jumpPending_) {
        JumpToPage(target_);
        return;
    }
    if (!dragging_) {
        float goal = 0.0f;
        if (OffsetFor(target_, goal)) {
            float& at = horizontal ? content->anchoredPosition.x : content->anchoredPosition.y;
            // Exponential easing makes the result independent of frame rate: at snapSpeed 12 a
            // 1/60 s frame covers about 18% of the gap, and two such frames equal one of 1/30 s.
            const float k = 1.0f - std::exp(-snapSpeed * engine().time.unscaledDeltaTime);
            at += (goal - at) * k;
            if (std::abs(goal - at) < 0.5f) at = goal;
        }
    }
    Refresh();
}

void ScrollSnap::Refresh() {
    const int now = Nearest();
    if (now < 0 || now == centered_) return;
    // Stored before the event goes out, so a listener that reads CenteredIndex gets the new page.
    centered_ = now;
    onPageChanged.Invoke(*this, Json(now), now);
}

void ScrollSnap::DeclareFields(FieldSet& f) {
    f("content", content)("horizontal", horizontal)("startingPage", startingPage)("snapSpeed", snapSpeed)(
        "flickSpeed", flickSpeed)("onPageChanged", onPageChanged.bindings);
    f.Operation("NextPage", &ScrollSnap::NextPage).Operation("PreviousPage", &ScrollSnap::PreviousPage);
    f.Operation("GoToPage", &ScrollSnap::GoToPage);
}

}  // namespace engine
