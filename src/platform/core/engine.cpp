#include "platform/core/engine.hpp"

#include <algorithm>

#include "platform/core/fields.hpp"
#include "platform/core/log.hpp"
#include "platform/core/scene_loader.hpp"
#include "platform/storage/atomic_file.hpp"

namespace engine {

Engine* Engine::current_ = nullptr;

Engine::Engine(ComponentRegistry& registry, EngineOptions options)
    : registry_(registry), options_(std::move(options)) {
    current_ = this;
    persistent_ = std::make_unique<Scene>(*this, "DontDestroyOnLoad", -1);
    if (!options_.dataDir.empty()) prefs.Open(options_.dataDir / "prefs.json");
    ReadBuildList();
}

Engine::~Engine() {
    Quit();
    for (RoutineSlot& s : routines_) s.handle.destroy();
    routines_.clear();
    if (current_ == this) current_ = nullptr;
}

void Engine::AddSubsystem(Subsystem* subsystem) { subsystems_.push_back(subsystem); }
void Engine::RemoveSubsystem(Subsystem* subsystem) { std::erase(subsystems_, subsystem); }

// ---------------------------------------------------------------------------------------------------
// The frame, in order:
//   1. back-ends begin the frame (input is polled)
//   2. time advances (scaled, capped)
//   3. components enabled since the last frame get Start
//   4. fixed steps of 0.02 s of game time: FixedUpdate, then the physics back-end steps and delivers
//      trigger and collision events (none while the time scale is 0)
//   5. Start for components enabled during the fixed steps, then Update
//   6. waiting routines (next frame, seconds) and delayed calls by name
//   7. tweens (real time)
//   8. LateUpdate
//   9. rendering
//  10. routines waiting for the end of the frame, back-ends end the frame
//  11. destroyed objects and components go; the preferences are flushed; a requested scene loads
// ---------------------------------------------------------------------------------------------------
void Engine::Frame(float realSeconds) {
    for (Subsystem* s : subsystems_) s->BeginFrame(*this);
    time.BeginFrame(realSeconds);
    RunStarts();

    fixedAccumulator_ += time.deltaTime;
    int steps = 0;
    const int maxSteps = static_cast<int>(Time::kMaximumDeltaTime / time.fixedDeltaTime) + 1;
    while (fixedAccumulator_ + 1e-9 >= time.fixedDeltaTime && steps < maxSteps) {
        fixedAccumulator_ -= time.fixedDeltaTime;
        ++steps;
        time.fixedTime += time.fixedDeltaTime;
        time.inFixedStep = true;
        RunPass(&Component::FixedUpdate);
        for (Subsystem* s : subsystems_) s->FixedStep(*this, time.fixedDeltaTime);
        time.inFixedStep = false;
    }
    if (steps == maxSteps) fixedAccumulator_ = 0.0;

    RunStarts();
    RunPass(&Component::Update);
    ResumeRoutines(false);
    RunInvokes();
    tweens.Tick(time.unscaledDeltaTime, time.deltaTime);
    RunPass(&Component::LateUpdate);
    for (Subsystem* s : subsystems_) s->Render(*this);
    ResumeRoutines(true);
    for (Subsystem* s : subsystems_) s->EndFrame(*this);

    FlushDestroyed();
    FlushLiveList();
    prefs.Flush();
    if (pendingScene_) {
        std::string name = *pendingScene_;
        pendingScene_.reset();
        LoadSceneNow(name);
    }
}

void Engine::Quit() {
    if (quitDone_) return;
    quitDone_ = true;
    std::vector<Component*> all;
    for (GameObject* r : AllRoots()) CollectLive(r, all, false);
    for (Component* c : all)
        if (IsAlive(c) && c->awoken_) c->OnApplicationQuit();
    prefs.Flush();
    UnloadActiveScene();
    if (persistent_) {
        for (Subsystem* s : subsystems_) s->SceneUnloading(*this, *persistent_);
        for (GameObject* r : persistent_->roots()) DestroyNow(r);
        FlushDestroyed();
    }
    prefs.Flush();
}

void Engine::SetApplicationPaused(bool paused) {
    std::vector<Component*> all;
    for (GameObject* r : AllRoots()) CollectLive(r, all, true);
    for (Component* c : all)
        if (IsAlive(c)) c->OnApplicationPause(paused);
    if (paused) prefs.Flush();
}

// --- scenes ---------------------------------------------------------------------------------------

void Engine::ReadBuildList() {
    buildScenes_.clear();
    if (options_.assetDir.empty()) return;
    const auto file = options_.assetDir / "scenes" / "build.json";
    std::string error;
    auto text = ReadFile(file, &error);
    if (!text) {
        Log::Error("Build list: " + error);
        return;
    }
    Json doc = Json::parse(*text, nullptr, false);
    if (doc.is_discarded() || !doc.contains("scenes") || !doc["scenes"].is_array()) {
        Log::Error(file.string() + ": expected {\"scenes\": [names...]}");
        return;
    }
    for (const Json& n : doc["scenes"])
        if (n.is_string()) buildScenes_.push_back(n.get<std::string>());
}

bool Engine::LoadScene(const std::string& name) {
    if (std::find(buildScenes_.begin(), buildScenes_.end(), name) == buildScenes_.end()) {
        Log::Error("Scene '" + name + "' couldn't be loaded because it is not in the build list");
        return false;
    }
    pendingScene_ = name;
    return true;
}

bool Engine::LoadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(buildScenes_.size())) {
        Log::Error("Scene with build index " + std::to_string(buildIndex) + " couldn't be loaded");
        return false;
    }
    pendingScene_ = buildScenes_[buildIndex];
    return true;
}

bool Engine::LoadSceneNow(const std::string& name) {
    const auto it = std::find(buildScenes_.begin(), buildScenes_.end(), name);
    const int index = it == buildScenes_.end() ? -1 : static_cast<int>(it - buildScenes_.begin());
    const auto file = options_.assetDir / "scenes" / (name + ".json");
    std::string error;
    auto text = ReadFile(file, &error);
    if (!text) {
        Log::Error("Scene '" + name + "': " + error);
        return false;
    }
    Json doc;
    try {
        doc = Json::parse(*text);
    } catch (const Json::parse_error& e) {
        Log::Error(file.string() + ": " + e.what());
        return false;
    }
    return LoadSceneJson(name, index, doc, file.string());
}

bool Engine::LoadSceneFromText(const std::string& name, const std::string& jsonText) {
    Json doc;
    try {
        doc = Json::parse(jsonText);
    } catch (const Json::parse_error& e) {
        Log::Error(name + ": " + e.what());
        return false;
    }
    return LoadSceneJson(name, -1, doc, name);
}

bool Engine::LoadSceneJson(const std::string& name, int buildIndex, const Json& doc, const std::string& file) {
    UnloadActiveScene();
    active_ = std::make_unique<Scene>(*this, name, buildIndex);
    SceneLoader loader(*this, file);
    if (!loader.BuildScene(doc, *active_)) return false;
    // One activation over all roots, so execution order holds across the whole scene.
    ActivateTrees(active_->roots());
    return true;
}

void Engine::UnloadActiveScene() {
    if (!active_) return;
    for (Subsystem* s : subsystems_) s->SceneUnloading(*this, *active_);
    for (GameObject* r : active_->roots()) DestroyNow(r);
    FlushDestroyed();
    active_.reset();
}

// --- objects --------------------------------------------------------------------------------------

std::vector<GameObject*> Engine::AllRoots() const {
    std::vector<GameObject*> out;
    if (active_) out = active_->roots();
    for (GameObject* r : persistent_->roots()) out.push_back(r);
    return out;
}

GameObject* Engine::CreateObject(const std::string& name, GameObject* parent) {
    if (parent) return parent->CreateChild(name);
    if (!active_) active_ = std::make_unique<Scene>(*this, "Untitled", -1);
    GameObject* o = active_->AddRoot(std::make_unique<GameObject>(name));
    OnObjectCreated(o);
    return o;
}

void Engine::OnObjectCreated(GameObject* object) {
    objects_[object->id()] = object;
    for (const auto& c : object->components_) liveComponents_.insert(c.get());
}

void Engine::OnObjectDeleted(GameObject* object) {
    objects_.erase(object->id());
    tweens.CancelAll(object);
    for (const auto& c : object->components_) {
        liveComponents_.erase(c.get());
        StopRoutinesOf(c.get());
        CancelInvokes(c.get(), nullptr);
        std::replace(live_.begin(), live_.end(), c.get(), static_cast<Component*>(nullptr));
        std::erase(liveAdded_, c.get());
        std::erase(startQueue_, c.get());
    }
    std::erase(destroyQueue_, object);
}

GameObject* Engine::FindObject(std::uint64_t id) const {
    auto it = objects_.find(id);
    return it == objects_.end() ? nullptr : it->second;
}

void Engine::RegisterTree(GameObject* root) {
    objects_[root->id()] = root;
    for (const auto& c : root->components_) {
        if (const auto* e = registry_.Find(typeid(*c))) {
            if (c->typeName_.empty()) c->typeName_ = e->name;
            c->order_ = e->order;
        }
        c->sequence_ = ++componentSequence_;
        liveComponents_.insert(c.get());
    }
    for (const auto& ch : root->children_) RegisterTree(ch.get());
}

void Engine::OnComponentAdded(Component* c) {
    if (c->typeName_.empty() || c->order_ == 0) {
        if (const auto* e = registry_.Find(typeid(*c))) {
            if (c->typeName_.empty()) c->typeName_ = e->name;
            c->order_ = e->order;
        }
    }
    c->sequence_ = ++componentSequence_;
    liveComponents_.insert(c);
    GameObject* o = c->gameObject();
    if (o->activeInHierarchy()) {
        c->awoken_ = true;
        c->Awake();
        if (IsAlive(c) && c->enabled_ && o->activeInHierarchy() && !c->live_) EnableComponent(c);
    }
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
    std::stable_sort(list.begin(), list.end(), [](const Component* a, const Component* b) {
        return a->order_ != b->order_ ? a->order_ < b->order_ : a->sequence_ < b->sequence_;
    });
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
    liveAdded_.push_back(c);
    if (!c->started_) startQueue_.push_back(c);
    c->OnEnable();
}

void Engine::DisableComponent(Component* c) {
    if (!c->live_) return;
    c->live_ = false;
    std::replace(live_.begin(), live_.end(), c, static_cast<Component*>(nullptr));
    std::erase(liveAdded_, c);
    liveDirty_ = true;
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

void Engine::FlushLiveList() {
    if (!liveAdded_.empty()) {
        for (Component* c : liveAdded_) live_.push_back(c);
        liveAdded_.clear();
        liveDirty_ = true;
    }
    if (!liveDirty_) return;
    std::erase(live_, nullptr);
    std::stable_sort(live_.begin(), live_.end(), [](const Component* a, const Component* b) {
        return a->order_ != b->order_ ? a->order_ < b->order_ : a->sequence_ < b->sequence_;
    });
    liveDirty_ = false;
}

void Engine::MoveToPersistent(GameObject* root) {
    if (root->scene_ == persistent_.get()) return;
    std::unique_ptr<GameObject> owned = root->scene_->TakeRoot(root);
    if (owned) persistent_->AddRoot(std::move(owned));
}

GameObject* Engine::Instantiate(const GameObject& original, GameObject* parent) {
    SceneLoader loader(*this, "clone of " + original.Path());
    GameObject* copy = loader.Clone(original, parent, parent ? parent->scene() : original.scene());
    if (copy && copy->activeInHierarchy()) ActivateTree(copy);
    return copy;
}

GameObject* Engine::Instantiate(const GameObject& original, const glm::vec3& position, const glm::quat& rotation) {
    SceneLoader loader(*this, "clone of " + original.Path());
    GameObject* copy = loader.Clone(original, nullptr, active_ ? active_.get() : original.scene());
    if (!copy) return nullptr;
    copy->transform.localPosition = position;
    copy->transform.localRotation = rotation;
    if (copy->activeInHierarchy()) ActivateTree(copy);
    return copy;
}

GameObject* Engine::InstantiatePrefab(const std::string& prefab, GameObject* parent) {
    if (!active_) active_ = std::make_unique<Scene>(*this, "Untitled", -1);
    SceneLoader loader(*this, prefab);
    GameObject* o = loader.Prefab(prefab, parent, *active_);
    if (o && o->activeInHierarchy()) ActivateTree(o);
    return o;
}

const Json* Engine::CachedPrefab(const std::string& prefab) {
    auto it = prefabCache_.find(prefab);
    if (it != prefabCache_.end()) return &it->second;
    const auto file = options_.assetDir / "prefabs" / (prefab + ".json");
    std::string error;
    auto text = ReadFile(file, &error);
    if (!text) {
        Log::Error("Prefab '" + prefab + "': " + error);
        return nullptr;
    }
    try {
        return &prefabCache_.emplace(prefab, Json::parse(*text)).first->second;
    } catch (const Json::parse_error& e) {
        Log::Error(file.string() + ": " + e.what());
        return nullptr;
    }
}

GameObject* Engine::FindWithTag(const std::string& tag) const {
    auto all = FindGameObjectsWithTag(tag);
    return all.empty() ? nullptr : all.front();
}

namespace {
void CollectTagged(GameObject* o, const std::string& tag, std::vector<GameObject*>& out) {
    if (!o->activeSelf()) return;
    if (o->tag == tag) out.push_back(o);
    for (std::size_t i = 0; i < o->childCount(); ++i) CollectTagged(o->GetChild(i), tag, out);
}
}  // namespace

std::vector<GameObject*> Engine::FindGameObjectsWithTag(const std::string& tag) const {
    std::vector<GameObject*> out;
    for (GameObject* r : AllRoots()) CollectTagged(r, tag, out);
    return out;
}

GameObject* Engine::Find(const std::string& path) const {
    for (Scene* s : {active_.get(), persistent_.get()}) {
        if (!s) continue;
        if (GameObject* o = s->Find(path); o && o->activeInHierarchy()) return o;
    }
    return nullptr;
}

// --- lifecycle passes -----------------------------------------------------------------------------

void Engine::RunStarts() {
    FlushLiveList();
    while (!startQueue_.empty()) {
        std::vector<Component*> batch;
        batch.swap(startQueue_);
        std::stable_sort(batch.begin(), batch.end(), [](const Component* a, const Component* b) {
            return a->order_ != b->order_ ? a->order_ < b->order_ : a->sequence_ < b->sequence_;
        });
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

// --- delayed calls --------------------------------------------------------------------------------

void Engine::ScheduleInvoke(Component* owner, const std::string& operation, float delay, float rate) {
    invocations_.push_back({owner, operation, time.time + std::max(0.0f, delay), std::max(0.0f, rate),
                            time.frameCount});
}

void Engine::CancelInvokes(Component* owner, const std::string* operation) {
    for (Invocation& i : invocations_)
        if (i.owner == owner && (!operation || i.operation == *operation)) i.cancelled = true;
}

bool Engine::IsInvoking(const Component* owner, const std::string& operation) const {
    for (const Invocation& i : invocations_)
        if (i.owner == owner && !i.cancelled && i.operation == operation) return true;
    return false;
}

bool Engine::RunOperation(Component* component, const std::string& operation, const Json& argument) {
    std::vector<std::pair<std::string, OperationFn>> table;
    FieldSet f(table, component);
    component->DeclareFields(f);
    for (auto& [name, fn] : table)
        if (name == operation) {
            fn(argument);
            return true;
        }
    Log::Error("'" + component->typeName() + "' on '" + component->gameObject()->Path() +
               "' has no operation named '" + operation + "'");
    return false;
}

void Engine::RunInvokes() {
    // Calls scheduled this frame wait for a following frame, even with no delay.
    const std::size_t n = invocations_.size();
    for (std::size_t k = 0; k < n; ++k) {
        Invocation inv = invocations_[k];
        if (inv.cancelled || inv.frameScheduled >= time.frameCount || time.time + 1e-9 < inv.due) continue;
        if (inv.rate > 0.0f) invocations_[k].due += inv.rate;
        else invocations_[k].cancelled = true;
        if (IsAlive(inv.owner)) RunOperation(inv.owner, inv.operation);
    }
    std::erase_if(invocations_, [](const Invocation& i) { return i.cancelled; });
}

// --- waiting routines -----------------------------------------------------------------------------

RoutineId Engine::StartRoutine(Component* owner, Routine routine) {
    if (!routine.valid()) return 0;
    const RoutineId id = nextRoutineId_++;
    routines_.push_back({id, owner, routine.Release(), time.frameCount});
    Resume(routines_.size() - 1);
    return id;
}

void Engine::Arm(RoutineSlot& slot) {
    WaitState& w = slot.handle.promise().wait;
    switch (w.kind) {
        case WaitKind::ScaledSeconds: w.until = time.time + w.seconds; break;
        case WaitKind::RealSeconds: w.until = time.unscaledTime + w.seconds; break;
        default: break;
    }
    w.frame = time.frameCount;
}

void Engine::Resume(std::size_t index) {
    Routine::Handle h = routines_[index].handle;
    h.resume();
    // The routine may have started others (the vector may have moved) or stopped itself.
    RoutineSlot& slot = routines_[index];
    if (h.done()) slot.stopped = true;
    else if (!slot.stopped) Arm(slot);
}

void Engine::ResumeRoutines(bool endOfFrame) {
    const std::size_t n = routines_.size();
    for (std::size_t i = 0; i < n; ++i) {
        RoutineSlot& slot = routines_[i];
        if (slot.stopped) continue;
        const WaitState& w = slot.handle.promise().wait;
        bool ready = false;
        if (endOfFrame) {
            ready = w.kind == WaitKind::EndOfFrame;
        } else if (w.kind != WaitKind::EndOfFrame && w.frame < time.frameCount) {
            switch (w.kind) {
                case WaitKind::ScaledSeconds: ready = time.time + 1e-9 >= w.until; break;
                case WaitKind::RealSeconds: ready = time.unscaledTime + 1e-9 >= w.until; break;
                case WaitKind::Until: ready = w.predicate && w.predicate(); break;
                default: ready = true; break;
            }
        }
        if (ready) Resume(i);
    }
    for (std::size_t i = 0; i < routines_.size();) {
        if (routines_[i].stopped) {
            routines_[i].handle.destroy();
            routines_.erase(routines_.begin() + static_cast<long>(i));
        } else {
            ++i;
        }
    }
}

void Engine::StopRoutine(RoutineId id) {
    for (RoutineSlot& s : routines_)
        if (s.id == id) s.stopped = true;
}

void Engine::StopRoutinesOf(const Component* owner) {
    for (RoutineSlot& s : routines_)
        if (s.owner == owner) s.stopped = true;
}

std::size_t Engine::runningRoutines() const {
    return static_cast<std::size_t>(
        std::count_if(routines_.begin(), routines_.end(), [](const RoutineSlot& s) { return !s.stopped; }));
}

}  // namespace engine
