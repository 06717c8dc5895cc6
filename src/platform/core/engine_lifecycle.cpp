// Component lifecycle: activation and deactivation of object trees, enabling, destroying, and the passes
// that call Start and the per-frame moments. The order of the frame itself is in engine.cpp.
#include "platform/core/engine.hpp"

#include <algorithm>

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
void CollectActive(GameObject* root, std::vector<Component*>& out) {
    if (!root->activeSelf()) return;
    for (const auto& c : root->components()) out.push_back(c.get());
    for (std::size_t i = 0; i < root->childCount(); ++i) CollectActive(root->GetChild(i), out);
}
}  // namespace

void Engine::ActivateTree(GameObject* root) { ActivateTrees({root}); }

void Engine::ActivateTrees(const std::vector<GameObject*>& roots) {
    std::vector<Component*> list;
    for (GameObject* root : roots)
        if (root->activeInHierarchy()) CollectActive(root, list);
    std::stable_sort(list.begin(), list.end(), RunsBefore);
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
    std::vector<Component*> list;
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
        if (c->awoken_) c->OnDestroy();
        if (!IsAlive(c)) continue;
        GameObject* o = c->gameObject();
        liveComponents_.erase(c);
        StopRoutinesOf(c);
        CancelInvokes(c, nullptr);
        std::erase(startQueue_, c);
        auto& comps = o->components_;
        std::erase_if(comps, [c](const auto& p) { return p.get() == c; });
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

void Engine::FlushLiveList() {
    if (!liveAdded_.empty()) {
        for (Component* c : liveAdded_)
            if (c) live_.push_back(c);
        liveAdded_.clear();
        liveDirty_ = true;
    }
    if (!liveDirty_) return;
    std::erase(live_, nullptr);
    std::stable_sort(live_.begin(), live_.end(), RunsBefore);
    for (std::size_t i = 0; i < live_.size(); ++i) {
        live_[i]->liveSlot_ = i;
        live_[i]->liveSlotInAdded_ = false;
    }
    liveDirty_ = false;
}

// --- lifecycle passes -----------------------------------------------------------------------------

void Engine::RunStarts() {
    FlushLiveList();
    while (!startQueue_.empty()) {
        std::vector<Component*> batch;
        batch.swap(startQueue_);
        std::stable_sort(batch.begin(), batch.end(), RunsBefore);
        for (Component* c : batch) {
            if (!IsAlive(c) || c->started_ || !c->live_) continue;
            c->started_ = true;
            c->Start();
        }
        FlushLiveList();
    }
}

void Engine::RunPass(void (Component::*moment)()) {
    FlushLiveList();
    // Entries enabled during the pass join at the next pass; disabled ones are nulled in place.
    const std::size_t n = live_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = live_[i];
        if (c && c->started_) (c->*moment)();
    }
}

}  // namespace engine
