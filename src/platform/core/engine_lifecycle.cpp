// Component lifecycle: activation and deactivation of object trees, enabling, destroying, and the passes
// that call Start and the per-frame moments. The order of the frame itself is in engine.cpp.
#include "platform/core/engine.hpp"

#include <algorithm>
#include <iterator>

namespace engine {

// Lower execution order first; within one order, creation order (file order for loaded scenes).
bool Engine::RunsBefore(const Component* a, const Component* b) {
    return a->order_ != b->order_ ? a->order_ < b->order_ : a->sequence_ < b->sequence_;
}

void Engine::CollectLive(GameObject* root, std::vector<Component*>& out, bool wantLive) const {
    if (wantLive && !root->activeSelf_) return;
    for (const auto& c : root->components_)
        if (!c->destroyed_ && (!wantLive || c->live_)) out.push_back(c.get());
    for (const auto& ch : root->children_) CollectLive(ch.get(), out, wantLive);
}

namespace {

// Stable order by execution order. std::stable_sort takes a buffer from the heap on every call; the short
// lists of a frame (an object switched on, the components added since the last frame) sort in place.
void SortByExecutionOrder(std::vector<Component*>& list, bool (*before)(const Component*, const Component*)) {
    constexpr std::size_t kInPlace = 64;
    if (list.size() > kInPlace) {
        std::stable_sort(list.begin(), list.end(), before);
        return;
    }
    for (std::size_t i = 1; i < list.size(); ++i)
        for (std::size_t j = i; j > 0 && before(list[j], list[j - 1]); --j) std::swap(list[j], list[j - 1]);
}

void CollectActive(GameObject* root, std::vector<Component*>& out) {
    if (!root->activeSelf()) return;
    for (const auto& c : root->components()) out.push_back(c.get());
    for (std::size_t i = 0; i < root->childCount(); ++i) CollectActive(root->GetChild(i), out);
}
}  // namespace

Engine::ComponentList::ComponentList(Engine& engine)
    : items((engine.componentListsInUse_ == engine.componentLists_.size()
                 ? engine.componentLists_.emplace_back()
                 : engine.componentLists_[engine.componentListsInUse_])),
      engine_(engine) {
    ++engine_.componentListsInUse_;
}

Engine::ComponentList::~ComponentList() {
    items.clear();
    --engine_.componentListsInUse_;
}

void Engine::ActivateTree(GameObject* root) { ActivateTrees(std::span<GameObject* const>(&root, 1)); }

void Engine::ActivateTrees(std::span<GameObject* const> roots) {
    ComponentList borrowed(*this);
    std::vector<Component*>& list = borrowed.items;
    for (GameObject* root : roots)
        if (root->activeInHierarchy()) CollectActive(root, list);
    SortByExecutionOrder(list, RunsBefore);
    for (Component* c : list) {
        // Earlier components may have switched objects off or destroyed them.
        if (!IsAlive(c) || c->destroyed_ || !c->gameObject()->activeInHierarchy()) continue;
        if (!c->awoken_) {
            c->awoken_ = true;
            c->Awake();
        }
        if (IsAlive(c) && c->enabled_ && !c->live_ && c->gameObject()->activeInHierarchy()) EnableComponent(c);
    }
}

void Engine::DeactivateTree(GameObject* root) {
    ComponentList borrowed(*this);
    std::vector<Component*>& list = borrowed.items;
    CollectLive(root, list, false);
    for (Component* c : list)
        if (IsAlive(c) && c->live_) DisableComponent(c);
}

void Engine::EnableComponent(Component* c) {
    if (c->live_ || c->destroyed_) return;
    if (!c->awoken_) {
        c->awoken_ = true;
        c->Awake();
        if (!IsAlive(c) || c->live_ || !c->enabled_) return;
    }
    c->live_ = true;
    c->liveSlot_ = liveAdded_.size();
    c->liveSlotInAdded_ = true;
    liveAdded_.push_back(c);
    if (!c->started_) startQueue_.push_back(c);
    c->OnEnable();
}

void Engine::DisableComponent(Component* c) {
    if (!c->live_) return;
    c->live_ = false;
    DropFromLiveLists(c);
    StopRoutinesOf(c);
    c->OnDisable();
}

void Engine::Destroy(GameObject* object, float delay) {
    if (!object || object->destroyPending_) return;
    if (delay > 0.0f) {
        delayedDestroys_.push_back({object->id(), time.time + delay});
        return;
    }
    object->destroyPending_ = true;
    destroyQueue_.push_back(object);
}

void Engine::Destroy(Component* component) {
    if (!component || component->destroyed_) return;
    componentDestroyQueue_.push_back(component);
}

void Engine::DestroyNow(GameObject* object) {
    object->destroyPending_ = true;
    if (object->activeInHierarchy()) DeactivateTree(object);
    std::vector<Component*> all;
    CollectLive(object, all, false);
    for (Component* c : all) {
        if (!IsAlive(c)) continue;
        c->destroyed_ = true;
        ++c->gameObject()->componentsVersion_;
        if (c->awoken_) c->OnDestroy();
    }
    if (GameObject* o = FindObject(object->id())) {
        std::unique_ptr<GameObject> owned = o->Detach();
        owned.reset();
    }
}

void Engine::FlushDestroyed() {
    for (std::size_t i = 0; i < delayedDestroys_.size();) {
        if (time.time + 1e-9 >= delayedDestroys_[i].due) {
            if (GameObject* o = FindObject(delayedDestroys_[i].objectId)) Destroy(o);
            delayedDestroys_.erase(delayedDestroys_.begin() + static_cast<long>(i));
        } else {
            ++i;
        }
    }
    while (!componentDestroyQueue_.empty()) {
        Component* c = componentDestroyQueue_.back();
        componentDestroyQueue_.pop_back();
        if (!IsAlive(c)) continue;
        if (c->live_) DisableComponent(c);
        c->destroyed_ = true;
        ++c->gameObject()->componentsVersion_;
        if (c->awoken_) c->OnDestroy();
        if (!IsAlive(c)) continue;
        GameObject* o = c->gameObject();
        liveComponents_.erase(c);
        StopRoutinesOf(c);
        CancelInvokes(c, nullptr);
        std::erase(startQueue_, c);
        auto& comps = o->components_;
        std::erase_if(comps, [c](const auto& p) { return p.get() == c; });
        ++o->componentsVersion_;
    }
    while (!destroyQueue_.empty()) {
        GameObject* o = destroyQueue_.back();
        destroyQueue_.pop_back();
        if (FindObject(o->id()) == o) DestroyNow(o);
    }
}

void Engine::DropFromLiveLists(Component* c) {
    std::vector<Component*>& list = c->liveSlotInAdded_ ? liveAdded_ : live_;
    if (c->liveSlot_ < list.size() && list[c->liveSlot_] == c) {
        list[c->liveSlot_] = nullptr;
    } else {
        // Not where its slot says (not in a list at all): make sure no list keeps it.
        std::replace(live_.begin(), live_.end(), c, static_cast<Component*>(nullptr));
        std::replace(liveAdded_.begin(), liveAdded_.end(), c, static_cast<Component*>(nullptr));
    }
    liveDirty_ = true;
}

void Engine::ReserveLiveRoom() {
    const std::size_t count = liveComponents_.size();
    const auto reserve = [count](auto& list) {
        if (list.capacity() < count) list.reserve(count * 2);
    };
    // Not the start batch: components starting from it may be creating these objects. It follows the
    // queue's room once its walk is over.
    for (std::vector<Component*>* list : {&live_, &liveMerge_, &liveAdded_, &startQueue_}) reserve(*list);
    for (std::vector<std::uint32_t>& list : passLists_) reserve(list);
}

// The live list stays in execution order: the components added since the last flush are sorted on their
// own and merged in (into a kept second list), so a frame that switches objects on allocates nothing.
void Engine::FlushLiveList() {
    if (!liveAdded_.empty()) {
        std::erase(liveAdded_, nullptr);
        SortByExecutionOrder(liveAdded_, RunsBefore);
        std::erase(live_, nullptr);
        liveMerge_.clear();
        std::merge(live_.begin(), live_.end(), liveAdded_.begin(), liveAdded_.end(), std::back_inserter(liveMerge_),
                   RunsBefore);
        live_.swap(liveMerge_);
        liveAdded_.clear();
        liveDirty_ = true;
    }
    if (!liveDirty_) return;
    std::erase(live_, nullptr);
    for (std::vector<std::uint32_t>& list : passLists_) list.clear();
    for (std::size_t i = 0; i < live_.size(); ++i) {
        Component* c = live_[i];
        c->liveSlot_ = i;
        c->liveSlotInAdded_ = false;
        const auto slot = static_cast<std::uint32_t>(i);
        if (c->moments_ & FrameMoments::kFixedUpdate) passLists_[0].push_back(slot);
        if (c->moments_ & FrameMoments::kUpdate) passLists_[1].push_back(slot);
        if (c->moments_ & FrameMoments::kLateUpdate) passLists_[2].push_back(slot);
    }
    liveDirty_ = false;
}

// --- lifecycle passes -----------------------------------------------------------------------------

void Engine::RunStarts() {
    FlushLiveList();
    while (!startQueue_.empty()) {
        // The two lists swap their buffers back and forth, so starting components allocates nothing.
        std::vector<Component*>& batch = startBatch_;
        batch.swap(startQueue_);
        SortByExecutionOrder(batch, RunsBefore);
        for (Component* c : batch) {
            if (!IsAlive(c) || c->started_ || !c->live_) continue;
            c->started_ = true;
            c->Start();
        }
        batch.clear();
        if (batch.capacity() < startQueue_.capacity()) batch.reserve(startQueue_.capacity());
        FlushLiveList();
    }
}

namespace {

// Calls one moment on the components at the listed places of the live list. Entries enabled during the
// pass join at the next pass; disabled ones are nulled in place, so they are skipped.
template <void (Component::*Moment)()>
void RunListed(const std::vector<std::uint32_t>& list, const std::vector<Component*>& live) {
    const std::size_t n = list.size();
    for (std::size_t i = 0; i < n && i < list.size(); ++i) {
        const std::uint32_t slot = list[i];
        if (slot >= live.size()) continue;
        Component* c = live[slot];
        if (c && c->started()) (c->*Moment)();
    }
}

}  // namespace

void Engine::RunPass(Pass pass) {
    FlushLiveList();
    switch (pass) {
        case Pass::FixedUpdate: RunListed<&Component::FixedUpdate>(passLists_[0], live_); break;
        case Pass::Update: RunListed<&Component::Update>(passLists_[1], live_); break;
        case Pass::LateUpdate: RunListed<&Component::LateUpdate>(passLists_[2], live_); break;
    }
}

}  // namespace engine
