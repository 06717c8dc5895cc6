#pragma once
// The UI back-end: lays out every canvas, routes pointer presses, releases, clicks and drags (mouse and
// touch, from the input system, or injected by tests and scripted runs) to the UI objects under them,
// and draws the canvases into the renderer's 2D layer. Presses that land on no UI object go to the
// world listeners instead, so a tap on a button never also steers a camera or picks a 3D object.
//
// Layout and hit tests need no renderer: headless runs use the screen size given here (the reference
// landscape phone by default) or the renderer's when there is one.
#include <cstdint>
#include <functional>
#include <optional>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/subsystem.hpp"
#include "platform/render/draw_list.hpp"
#include "platform/ui/pointer_event.hpp"
#include "platform/ui/rect_transform.hpp"

namespace engine {

class Selectable;

class Canvas;
class Engine;
class GameObject;

enum class PointerPhase { Down, Up, Click, Move };
using WorldPointerListener = std::function<void(PointerPhase, const PointerEventData&)>;

class UISystem : public Subsystem {
public:
    static constexpr int kAnyPointer = -2;
    static constexpr float kDragThreshold = 10.0f;  // screen pixels before a press becomes a drag

    explicit UISystem(glm::vec2 screenPixels = {1920.0f, 1080.0f}) : screen_(screenPixels) {}
    ~UISystem() override { SetDeferring(false); }
    UISystem(const UISystem&) = delete;
    UISystem& operator=(const UISystem&) = delete;

    void BeginFrame(Engine& engine) override;
    void Render(Engine& engine) override;
    void SceneUnloading(Engine& engine, Scene& scene) override;

    // The screen the layout fills when no renderer says otherwise.
    void SetScreenSize(glm::vec2 pixels) { screen_ = pixels; }
    glm::vec2 screenSize() const { return screen_; }

    // Lays out every active canvas now (the frame does this itself before events and drawing).
    void Layout(Engine& engine);
    // Every reader of the layout (its hit tests, rects, screen points) calls this first: a run that draws
    // no frame puts the frame's layout off until then (see BeginFrame).
    void LayoutRead() const;
    // True while some UI system runs in an engine that draws no frame: RectTransform::rect() then asks it.
    static bool anyDeferring() { return deferringSystems_ > 0; }
    // Screen pixels (origin bottom left) of a point of an object's last laid-out rectangle, given as
    // fractions of it; nothing when the object was not laid out.
    std::optional<glm::vec2> ScreenPoint(const GameObject* object, glm::vec2 fraction = {0.5f, 0.5f}) const;
    // The topmost UI object that takes pointer hits at a screen point.
    GameObject* Raycast(glm::vec2 screen) const;

    // Pointer input in screen pixels, origin bottom left; id -1 the mouse, 0.. touches.
    void PointerDown(int id, glm::vec2 position);
    void PointerMove(int id, glm::vec2 position);
    void PointerUp(int id, glm::vec2 position);
    // Whether the pointer (any pointer by default) is held or hovering over a UI object.
    bool IsPointerOverUI(int id = kAnyPointer) const;
    // True once any touch was seen; touch-only controls appear from then on.
    bool touchSeen() const { return touchSeen_; }
    // The on-screen driving controls are shown even without a touch (a setting or a command-line switch).
    void SetTouchControlsRequested(bool on) { touchControlsRequested_ = on; }
    bool touchControlsRequested() const { return touchControlsRequested_; }

    // Pointer events that no UI object took.
    int AddWorldListener(WorldPointerListener listener);
    void RemoveWorldListener(int handle);

    // Draws every canvas into a draw list for a screen of that size (the renderer's 2D layer).
    void Draw(DrawList2D& list, glm::vec2 screenPixels);

    // Called by canvases as they go live and stop.
    void CanvasLive(const Canvas* canvas, bool live);

private:
    struct Node {
        GameObject* object;
        UIRect rect;  // canvas units
        UIRect clip;  // canvas units; everything when not clipped
        float scale;  // product of the local scales down to this object
        float pixelsPerUnit;
        std::size_t canvasIndex;
    };
    struct Pointer {
        int id;
        glm::vec2 position{0.0f};
        glm::vec2 pressPosition{0.0f};
        bool down = false;
        bool overUI = false;  // the press began over a UI object
        bool dragging = false;
        bool world = false;     // the press went to the world listeners
        std::uint64_t hit = 0;  // object ids (resolved each time; objects may go away)
        std::uint64_t press = 0;
        std::uint64_t click = 0;
        std::uint64_t drag = 0;
    };

    // What the layout needs of an object's components, looked up again only when they change.
    struct Parts {
        bool known = false;
        std::uint32_t version = 0;
        RectTransform* rect = nullptr;
        const Selectable* selectable = nullptr;
        bool masks = false;
    };
    void LayoutObject(GameObject* object, const UIRect& parent, const UIRect& clip, float scale, float pixelsPerUnit,
                      std::size_t canvasIndex);
    // The object's parts: at its place in the last walk when it is the same object with the same
    // components (every laid-out object asks: kept small enough to inline), else looked up and recorded.
    const Parts& PartsOf(const GameObject* object);
    const Parts& RecordParts(const GameObject* object);
    const Parts& LookUpParts(const GameObject* object);  // in parts_, made again when the components changed
    // Looks up the parts of an object and everything under it, hidden ones too, so that showing one
    // later adds no entry.
    void PrepareParts(const GameObject* object);
    const Node* NodeOf(const GameObject* object) const;
    Pointer& PointerFor(int id);
    Pointer* FindPointer(int id);
    PointerEventData EventFor(const Pointer& p, glm::vec2 delta) const;
    void ReadInput();
    void ToWorld(PointerPhase phase, const Pointer& p, glm::vec2 delta);

    void SetDeferring(bool on);

    Engine* engine_ = nullptr;
    glm::vec2 screen_;
    bool deferring_ = false;              // in an engine that draws no frame: layouts wait for a reader
    mutable bool layoutPending_ = false;  // this frame's layout was put off and nothing has read it yet
    mutable bool layoutRead_ = false;     // something read the layout since the frame began
    static inline int deferringSystems_ = 0;
    std::vector<Node> nodes_;
    std::unordered_map<std::uint64_t, Parts> parts_;  // by object id; forgotten now and then for objects gone
    // The objects the last layout visited, in its order, with their parts: a layout of an unchanged tree
    // meets the same objects in the same order and finds each one's parts at its place here.
    struct Visited {
        const GameObject* object;
        std::uint64_t id;
        Parts parts;
    };
    std::vector<Visited> visited_;
    std::size_t visiting_ = 0;  // the place of the next object in this layout's walk
    // Each laid-out canvas's scale and what it was worked out from (it takes a logarithm and a power).
    struct CanvasScale {
        const Canvas* canvas = nullptr;
        glm::vec2 screen{0.0f}, reference{0.0f};
        float match = 0.0f;
        float scale = 1.0f;
    };
    float ScaleOf(std::size_t index, const Canvas& canvas);
    std::vector<CanvasScale> scales_;          // by place in canvases_
    std::vector<const Canvas*> canvases_;      // laid out this frame: live, outside other canvases, in order
    std::vector<const Canvas*> liveCanvases_;  // every live canvas, nested ones too
    bool partsPrepared_ = false;               // the live canvases' objects all have entries
    std::size_t preparedParts_ = 0;            // the objects under live canvases when they were last looked up
    bool canvasesKnown_ = false;               // canvases live before this system was installed were found
    std::vector<Pointer> pointers_;
    std::vector<std::pair<long long, int>> fingers_;  // SDL finger id to pointer id
    std::vector<std::pair<int, WorldPointerListener>> worldListeners_;
    int nextListener_ = 1;
    bool touchSeen_ = false;
    bool touchControlsRequested_ = false;
    bool mouseWasDown_ = false;
};

}  // namespace engine
