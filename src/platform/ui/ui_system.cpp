#include "platform/ui/ui_system.hpp"

#include <algorithm>
#include <array>

#include "platform/core/engine.hpp"
#include "platform/input/input_system.hpp"
#include "platform/render/renderer.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/graphic.hpp"
#include "platform/ui/rect_mask.hpp"
#include "platform/ui/selectable.hpp"
#include "platform/ui/ui_painter.hpp"

namespace engine {
namespace {

// The first object from `object` up through its parents with a live component of handler kind H.
template <class H>
GameObject* FindHandler(GameObject* object) {
    for (GameObject* o = object; o; o = o->parent())
        for (const auto& c : o->components())
            if (dynamic_cast<H*>(c.get()) && c->isActiveAndEnabled()) return o;
    return nullptr;
}

// Sends an event to every live handler of kind H on the object with that id (all of its components
// hear it, in their order); false when none is there any more.
template <class H, class F>
bool Send(Engine& engine, std::uint64_t id, F call) {
    GameObject* o = id ? engine.FindObject(id) : nullptr;
    if (!o || !o->activeInHierarchy()) return false;
    std::vector<H*> handlers;
    for (const auto& c : o->components())
        if (auto* h = dynamic_cast<H*>(c.get()); h && c->isActiveAndEnabled()) handlers.push_back(h);
    for (H* h : handlers) call(*h);
    return !handlers.empty();
}

// Every live canvas under an object, nested ones too.
void CollectCanvases(GameObject* object, std::vector<const Canvas*>& out) {
    if (!object->activeSelf()) return;
    for (const auto& c : object->components())
        if (const auto* canvas = dynamic_cast<const Canvas*>(c.get()); canvas && canvas->isActiveAndEnabled())
            out.push_back(canvas);
    for (std::size_t i = 0; i < object->childCount(); ++i) CollectCanvases(object->GetChild(i), out);
}

// Where an object comes in a depth-first walk of the active scene's roots, then the persistent
// scene's: sibling indices from the root down (deeper than the key holds counts as equal).
struct TreePlace {
    static constexpr int kDepth = 16;
    std::array<int, kDepth + 1> index{};
    int length = 0;

    TreePlace(const GameObject* o, const Scene* persistent) {
        std::array<const GameObject*, kDepth> chain{};
        int depth = 0;
        for (const GameObject* p = o; p; p = p->parent()) {
            if (depth < kDepth) chain[static_cast<std::size_t>(depth)] = p;
            ++depth;
        }
        depth = std::min(depth, kDepth);
        const GameObject* root = chain[static_cast<std::size_t>(depth - 1)];
        index[0] = root->scene() == persistent ? 1 : 0;
        length = 1;
        for (int d = depth - 1; d >= 0; --d)
            index[static_cast<std::size_t>(length++)] = chain[static_cast<std::size_t>(d)]->GetSiblingIndex();
    }
    bool operator<(const TreePlace& other) const {
        return std::lexicographical_compare(index.begin(), index.begin() + length, other.index.begin(),
                                            other.index.begin() + other.length);
    }
};

}  // namespace

void UISystem::BeginFrame(Engine& engine) {
    engine_ = &engine;
    if (const Renderer* r = engine.GetSubsystem<Renderer>()) {
        const glm::ivec2 s = r->screenSize();
        if (s.x > 0 && s.y > 0) screen_ = glm::vec2(s);
    }
    // A run that draws no frame lays out when something reads the layout (a press, a hit test, a
    // rectangle): at once when the last frame's layout was read, so a screen that reads it every frame
    // sees it as the frame began, as every other run does; else on the first read, if any comes.
    SetDeferring(!engine.framesDrawn());
    if (!deferring_ || layoutRead_) Layout(engine);
    else layoutPending_ = true;
    layoutRead_ = false;
    ReadInput();
}

void UISystem::LayoutRead() const {
    layoutRead_ = true;
    // The system is never made const: the layout it put off is its own to make now.
    if (layoutPending_ && engine_) const_cast<UISystem*>(this)->Layout(*engine_);
}

void UISystem::SetDeferring(bool on) {
    if (on == deferring_) return;
    deferring_ = on;
    deferringSystems_ += on ? 1 : -1;
    if (!on) layoutPending_ = false;
}

void UISystem::Render(Engine& engine) {
    engine_ = &engine;
    Renderer* r = engine.GetSubsystem<Renderer>();
    // Headless runs draw nothing: the layout made as the frame began serves their hit tests and rects.
    if (!r || !r->drawsFrames()) return;
    Layout(engine);
    Draw(r->overlay(), glm::vec2(r->screenSize()));
}

void UISystem::CanvasLive(const Canvas* canvas, bool live) {
    std::erase(liveCanvases_, canvas);
    if (live) liveCanvases_.push_back(canvas);
    if (live) partsPrepared_ = false;
}

void UISystem::SceneUnloading(Engine&, Scene&) {
    // Presses in progress belong to objects about to go; the next frame starts clean.
    for (Pointer& p : pointers_) {
        p.press = p.click = p.drag = p.hit = 0;
        p.dragging = false;
    }
    nodes_.clear();
    visited_.clear();
}

// --- layout ---------------------------------------------------------------------------------------

inline const UISystem::Parts& UISystem::PartsOf(const GameObject* object) {
    if (visiting_ < visited_.size()) {
        const Visited& v = visited_[visiting_];
        if (v.object == object && v.id == object->id() && v.parts.version == object->componentsVersion())
            return visited_[visiting_++].parts;
    }
    return RecordParts(object);
}

void UISystem::Layout(Engine& engine) {
    engine_ = &engine;
    layoutPending_ = false;
    // Objects gone or hidden keep their entries until there are many more than objects laid out.
    if (parts_.size() > 4 * nodes_.size() + 256 + preparedParts_) {
        parts_.clear();
        partsPrepared_ = false;
    }
    nodes_.clear();
    canvases_.clear();
    visiting_ = 0;
    if (!canvasesKnown_) {
        liveCanvases_.clear();
        for (const Scene* scene : {engine.activeScene(), &engine.persistentScene()})
            for (std::size_t r = 0; scene && r < scene->rootCount(); ++r)
                CollectCanvases(scene->GetRoot(r), liveCanvases_);
        canvasesKnown_ = true;
    }
    // Canvases gone while this system was not installed told nobody.
    std::erase_if(liveCanvases_, [&engine](const Canvas* c) { return !engine.IsAlive(c) || !c->isActiveAndEnabled(); });
    if (!partsPrepared_) {
        preparedParts_ = 0;
        for (const Canvas* c : liveCanvases_) PrepareParts(c->gameObject());
        nodes_.reserve(preparedParts_);  // room for all of them shown at once
        partsPrepared_ = true;
        // The walk meets no more objects than there are under the live canvases.
        visited_.reserve(preparedParts_);
    }
    // A canvas inside another is laid out as a plain child of it.
    for (const Canvas* c : liveCanvases_) {
        bool nested = false;
        for (const GameObject* p = c->gameObject()->parent(); p && !nested; p = p->parent())
            for (const Canvas* outer : liveCanvases_) nested = nested || outer->gameObject() == p;
        if (!nested) canvases_.push_back(c);
    }
    // Scene order, then sorting order; insertion sorts keep equal ones in place and allocate nothing,
    // and there are only a few canvases.
    const Scene* persistent = &engine.persistentScene();
    const auto sortBy = [this](auto before) {
        for (std::size_t i = 1; i < canvases_.size(); ++i)
            for (std::size_t j = i; j > 0 && before(canvases_[j], canvases_[j - 1]); --j)
                std::swap(canvases_[j - 1], canvases_[j]);
    };
    sortBy([persistent](const Canvas* a, const Canvas* b) {
        return TreePlace(a->gameObject(), persistent) < TreePlace(b->gameObject(), persistent);
    });
    sortBy([](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    for (std::size_t i = 0; i < canvases_.size(); ++i) {
        const Canvas* c = canvases_[i];
        const float k = ScaleOf(i, *c);
        const UIRect whole{{0.0f, 0.0f}, screen_ / k};
        GameObject* o = c->gameObject();
        if (RectTransform* rt = PartsOf(o).rect) rt->rect_ = whole;
        nodes_.push_back({o, whole, whole, 1.0f, k, i});
        for (std::size_t c = 0; c < o->childCount(); ++c) LayoutObject(o->GetChild(c), whole, whole, 1.0f, k, i);
    }
}

float UISystem::ScaleOf(std::size_t index, const Canvas& canvas) {
    if (scales_.size() <= index) scales_.resize(index + 1);
    CanvasScale& memo = scales_[index];
    if (memo.canvas != &canvas || memo.screen != screen_ || memo.reference != canvas.referenceResolution ||
        memo.match != canvas.matchWidthOrHeight)
        memo = {&canvas, screen_, canvas.referenceResolution, canvas.matchWidthOrHeight, canvas.ScaleFor(screen_)};
    return memo.scale;
}

void UISystem::LayoutObject(GameObject* object, const UIRect& parent, const UIRect& clip, float scale,
                            float pixelsPerUnit, std::size_t canvasIndex) {
    if (!object->activeSelf()) return;
    const Parts& parts = PartsOf(object);
    UIRect rect = parent;
    RectTransform* rt = parts.rect;
    if (rt) rect = rt->Place(parent);
    // The object's own scale (and a held control's pressed look) shrinks it about its pivot.
    float own = object->transform.localScale.x;
    if (const Selectable* s = parts.selectable) own *= s->lookScale();
    if (own != 1.0f) {
        const glm::vec2 pivot = rt ? rect.min + rect.size() * rt->pivot : rect.center();
        rect = {pivot + (rect.min - pivot) * own, pivot + (rect.max - pivot) * own};
    }
    if (rt) rt->rect_ = rect;
    nodes_.push_back({object, rect, clip, scale * own, pixelsPerUnit, canvasIndex});
    const UIRect inner = parts.masks ? clip.Intersect(rect) : clip;
    for (std::size_t c = 0; c < object->childCount(); ++c)
        LayoutObject(object->GetChild(c), rect, inner, scale * own, pixelsPerUnit, canvasIndex);
}

const UISystem::Parts& UISystem::RecordParts(const GameObject* object) {
    // The tree changed here (or grew): the walk is recorded afresh from this object on.
    if (visiting_ < visited_.size()) visited_.resize(visiting_);
    const Parts& p = LookUpParts(object);
    visited_.push_back({object, object->id(), p});
    ++visiting_;
    return p;
}

const UISystem::Parts& UISystem::LookUpParts(const GameObject* object) {
    Parts& p = parts_[object->id()];
    if (!p.known || p.version != object->componentsVersion()) {
        p = {true, object->componentsVersion(), object->GetComponent<RectTransform>(),
             object->GetComponent<Selectable>(), object->GetComponent<RectMask>() != nullptr};
    }
    return p;
}

void UISystem::PrepareParts(const GameObject* object) {
    LookUpParts(object);
    ++preparedParts_;
    for (std::size_t c = 0; c < object->childCount(); ++c) PrepareParts(object->GetChild(c));
}

const UISystem::Node* UISystem::NodeOf(const GameObject* object) const {
    LayoutRead();
    for (const Node& n : nodes_)
        if (n.object == object) return &n;
    return nullptr;
}

std::optional<glm::vec2> UISystem::ScreenPoint(const GameObject* object, glm::vec2 fraction) const {
    const Node* n = NodeOf(object);
    if (!n) return std::nullopt;
    return (n->rect.min + n->rect.size() * fraction) * n->pixelsPerUnit;
}

GameObject* UISystem::Raycast(glm::vec2 screen) const {
    LayoutRead();
    for (auto it = nodes_.rbegin(); it != nodes_.rend(); ++it) {
        const glm::vec2 p = screen / it->pixelsPerUnit;
        if (!it->clip.Contains(p)) continue;
        for (const auto& c : it->object->components()) {
            const auto* g = dynamic_cast<const Graphic*>(c.get());
            if (g && g->raycastTarget && g->enabled() && g->Hit(it->rect, p)) return it->object;
        }
    }
    return nullptr;
}

// --- pointers -------------------------------------------------------------------------------------

UISystem::Pointer* UISystem::FindPointer(int id) {
    for (Pointer& p : pointers_)
        if (p.id == id) return &p;
    return nullptr;
}

UISystem::Pointer& UISystem::PointerFor(int id) {
    if (Pointer* p = FindPointer(id)) return *p;
    pointers_.push_back(Pointer{id});
    return pointers_.back();
}

PointerEventData UISystem::EventFor(const Pointer& p, glm::vec2 delta) const {
    LayoutRead();
    PointerEventData e;
    e.pointerId = p.id;
    e.position = p.position;
    e.delta = delta;
    e.pressPosition = p.pressPosition;
    e.dragging = p.dragging;
    e.pointerPress = p.press && engine_ ? engine_->FindObject(p.press) : nullptr;
    e.pointerDrag = p.drag && engine_ ? engine_->FindObject(p.drag) : nullptr;
    e.canvasScale = canvases_.empty() ? 1.0f : canvases_.front()->ScaleFor(screen_);
    const GameObject* under = p.press ? e.pointerPress : p.drag ? e.pointerDrag : nullptr;
    if (const Node* n = under ? NodeOf(under) : nullptr) e.canvasScale = n->pixelsPerUnit;
    return e;
}

void UISystem::ToWorld(PointerPhase phase, const Pointer& p, glm::vec2 delta) {
    const PointerEventData e = EventFor(p, delta);
    const auto listeners = worldListeners_;
    for (const auto& [handle, fn] : listeners) fn(phase, e);
}

void UISystem::PointerDown(int id, glm::vec2 position) {
    if (!engine_) engine_ = Engine::Current();
    if (!engine_) return;
    if (id >= 0) touchSeen_ = true;
    Layout(*engine_);
    Pointer& p = PointerFor(id);
    p.down = true;
    p.position = p.pressPosition = position;
    p.dragging = false;
    p.press = p.click = p.drag = 0;
    GameObject* hit = Raycast(position);
    p.hit = hit ? hit->id() : 0;
    p.overUI = hit != nullptr;
    p.world = !hit;
    if (!hit) {
        ToWorld(PointerPhase::Down, p, {});
        return;
    }
    if (GameObject* o = FindHandler<PointerDownHandler>(hit)) p.press = o->id();
    if (GameObject* o = FindHandler<PointerClickHandler>(hit)) {
        p.click = o->id();
        if (!p.press) p.press = p.click;
    }
    if (GameObject* o = FindHandler<DragHandler>(hit)) p.drag = o->id();
    PointerEventData e = EventFor(p, {});
    Send<PointerDownHandler>(*engine_, p.press, [&](PointerDownHandler& h) { h.OnPointerDown(e); });
}

void UISystem::PointerMove(int id, glm::vec2 position) {
    if (!engine_) engine_ = Engine::Current();
    if (!engine_) return;
    Pointer& p = PointerFor(id);
    const glm::vec2 delta = position - p.position;
    p.position = position;
    if (!p.down) return;
    if (p.world) {
        ToWorld(PointerPhase::Move, p, delta);
        return;
    }
    if (!p.dragging && p.drag && glm::length(position - p.pressPosition) >= kDragThreshold) {
        p.dragging = true;
        // A drag takes the pointer from the control that was pressed: it is released and not clicked.
        if (p.press && p.press != p.drag) {
            PointerEventData e = EventFor(p, delta);
            Send<PointerUpHandler>(*engine_, p.press, [&](PointerUpHandler& h) { h.OnPointerUp(e); });
            p.press = 0;
        }
        p.click = 0;
        PointerEventData e = EventFor(p, delta);
        if (!Send<DragHandler>(*engine_, p.drag, [&](DragHandler& h) { h.OnBeginDrag(e); })) p.dragging = false;
    }
    if (p.dragging) {
        PointerEventData e = EventFor(p, delta);
        Send<DragHandler>(*engine_, p.drag, [&](DragHandler& h) { h.OnDrag(e); });
    }
}

void UISystem::PointerUp(int id, glm::vec2 position) {
    if (!engine_) engine_ = Engine::Current();
    Pointer* found = FindPointer(id);
    if (!engine_ || !found || !found->down) return;
    if (position != found->position) PointerMove(id, position);
    Pointer& p = *FindPointer(id);
    if (p.world) {
        ToWorld(PointerPhase::Up, p, {});
        if (glm::length(position - p.pressPosition) < kDragThreshold) ToWorld(PointerPhase::Click, p, {});
    } else {
        Layout(*engine_);
        PointerEventData e = EventFor(p, {});
        Send<PointerUpHandler>(*engine_, p.press, [&](PointerUpHandler& h) { h.OnPointerUp(e); });
        GameObject* hit = Raycast(position);
        GameObject* clicked = hit ? FindHandler<PointerClickHandler>(hit) : nullptr;
        if (p.click && clicked && clicked->id() == p.click)
            Send<PointerClickHandler>(*engine_, p.click, [&](PointerClickHandler& h) { h.OnPointerClick(e); });
        if (p.dragging) Send<DragHandler>(*engine_, p.drag, [&](DragHandler& h) { h.OnEndDrag(e); });
    }
    Pointer* after = FindPointer(id);
    if (!after) return;
    after->down = after->dragging = after->world = after->overUI = false;
    after->press = after->click = after->drag = 0;
    // A lifted finger is gone; the mouse stays where it is and may still hover.
    if (id >= 0) std::erase_if(pointers_, [id](const Pointer& q) { return q.id == id; });
}

bool UISystem::IsPointerOverUI(int id) const {
    for (const Pointer& p : pointers_) {
        if (id != kAnyPointer && p.id != id) continue;
        if (p.down ? p.overUI : Raycast(p.position) != nullptr) return true;
    }
    return false;
}

int UISystem::AddWorldListener(WorldPointerListener listener) {
    worldListeners_.emplace_back(nextListener_, std::move(listener));
    return nextListener_++;
}

void UISystem::RemoveWorldListener(int handle) {
    std::erase_if(worldListeners_, [handle](const auto& l) { return l.first == handle; });
}

void UISystem::ReadInput() {
    const InputSystem* input = InputSystem::Current();
    if (!input) return;
    const InputState& s = input->state();
    for (const Touch& t : s.touches()) {
        auto it = std::find_if(fingers_.begin(), fingers_.end(), [&](const auto& f) { return f.first == t.fingerId; });
        if (it == fingers_.end()) {
            if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
                if (t.phase == TouchPhase::Ended) {
                    // Pressed and lifted within one update: still a tap.
                    int id = 0;
                    while (FindPointer(id)) ++id;
                    PointerDown(id, t.position);
                    PointerUp(id, t.position);
                }
                continue;
            }
            int id = 0;
            while (FindPointer(id) ||
                   std::any_of(fingers_.begin(), fingers_.end(), [id](const auto& f) { return f.second == id; }))
                ++id;
            fingers_.emplace_back(t.fingerId, id);
            PointerDown(id, t.position);
            continue;
        }
        const int id = it->second;
        if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
            PointerUp(id, t.position);
            fingers_.erase(it);
        } else {
            const Pointer* p = FindPointer(id);
            if (p && p->position != t.position) PointerMove(id, t.position);
        }
    }
    // Touch screens also report each touch as a mouse press; while fingers are down the mouse is theirs.
    const bool mouseDown = s.MouseButton(0);
    if (!s.touches().empty()) {
        mouseWasDown_ = mouseDown;
        return;
    }
    const glm::vec2 at = s.mousePosition();
    if (mouseDown && !mouseWasDown_) PointerDown(-1, at);
    else if (!mouseDown && mouseWasDown_) PointerUp(-1, at);
    else if (const Pointer* p = FindPointer(-1); !p || p->position != at) PointerMove(-1, at);
    mouseWasDown_ = mouseDown;
}

// --- drawing --------------------------------------------------------------------------------------

void UISystem::Draw(DrawList2D& list, glm::vec2 screenPixels) {
    LayoutRead();
    if (screenPixels != screen_ && screenPixels.x > 0.0f && screenPixels.y > 0.0f) {
        screen_ = screenPixels;
        if (engine_) Layout(*engine_);
    }
    UIPainter painter(list, screen_);
    for (const Node& n : nodes_) {
        for (const auto& c : n.object->components())
            if (auto* s = dynamic_cast<Selectable*>(c.get()); s && c->enabled()) s->ApplyLook();
        for (const auto& c : n.object->components()) {
            auto* g = dynamic_cast<Graphic*>(c.get());
            if (!g || !g->enabled()) continue;
            painter.SetCanvasScale(n.pixelsPerUnit);
            painter.PushClip(n.clip);
            g->Paint(painter, n.rect, n.scale);
            painter.PopClip();
        }
    }
}

}  // namespace engine
