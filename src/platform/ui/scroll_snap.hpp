#pragma once
// A list of pages that the player drags sideways (or up and down) and that settles with one page
// centred in the list's rectangle. The pages are the active children of `content`; a flick moves one
// page on. Runs on real time so menus scroll while the game is paused.
#include "platform/core/component.hpp"
#include "platform/core/fields.hpp"
#include "platform/ui/pointer_event.hpp"
#include "platform/ui/ui_event.hpp"

namespace engine {

class RectTransform;

class ScrollSnap : public Component, public DragHandler {
public:
    // Designer fields
    RectTransform* content = nullptr;  // holds the pages
    bool horizontal = true;
    int startingPage = 0;
    float snapSpeed = 12.0f;     // 1/s, how fast the list settles
    float flickSpeed = 800.0f;   // canvas units/s of release speed that turn a page
    UIEvent<int> onPageChanged;  // the centred page changed (its index)

    // The page nearest the centre right now (-1 without pages).
    int CenteredIndex() const { return centered_; }
    // The page the list is settling on.
    int targetPage() const { return target_; }
    bool IsDragging() const { return dragging_; }
    int pageCount() const;
    void GoToPage(int page);
    void NextPage() { GoToPage(target_ + 1); }
    void PreviousPage() { GoToPage(target_ - 1); }
    // Puts the page in the centre at once.
    void JumpToPage(int page);

    void OnBeginDrag(PointerEventData& event) override;
    void OnDrag(PointerEventData& event) override;
    void OnEndDrag(PointerEventData& event) override;
    void Start() override;
    void Update() override;
    void DeclareFields(FieldSet& f) override;

private:
    // Offset (local units along the axis) that centres a page; needs a current layout.
    bool OffsetFor(int page, float& offset) const;
    int Nearest() const;
    float axis(glm::vec2 v) const { return horizontal ? v.x : v.y; }
    void Refresh();

    // Run-time state
    int centered_ = -1;
    int target_ = 0;
    bool dragging_ = false;
    bool jumpPending_ = false;  // the first layout has not happened yet
    float velocity_ = 0.0f;     // canvas units/s while dragging
};

}  // namespace engine
