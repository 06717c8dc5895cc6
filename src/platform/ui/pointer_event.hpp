#pragma once
// Pointer events of the UI: what a press, release, click or drag carries, and the handler interfaces a
// component implements to receive them. The UI system sends each event to the first object, from the
// one under the pointer up through its parents, that has a component handling that kind of event.
#include <glm/glm.hpp>

namespace engine {

class GameObject;

struct PointerEventData {
    int pointerId = -1;                  // -1 the mouse, 0.. the touches in the order they began
    glm::vec2 position{0.0f};            // screen pixels, origin bottom left
    glm::vec2 delta{0.0f};               // pixels moved since the last event of this pointer
    glm::vec2 pressPosition{0.0f};       // where the press began
    GameObject* pointerPress = nullptr;  // the object that took the press
    GameObject* pointerDrag = nullptr;   // the object being dragged
    bool dragging = false;
    float canvasScale = 1.0f;  // screen pixels per canvas unit of the object under the pointer
};

class PointerDownHandler {
public:
    virtual ~PointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& event) = 0;
};

class PointerUpHandler {
public:
    virtual ~PointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& event) = 0;
};

// A release over the same object that took the press.
class PointerClickHandler {
public:
    virtual ~PointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& event) = 0;
};

class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& event) {}
    virtual void OnDrag(PointerEventData& event) = 0;
    virtual void OnEndDrag(PointerEventData& event) {}
};

}  // namespace engine
