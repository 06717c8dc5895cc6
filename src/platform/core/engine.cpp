/*
 * Drives the whole run: each frame moves time, components, routines, tweens and subsystems forward
 * in a fixed order, and leaves destruction and scene changes to its end. Scenes arrive as JSON
 * text, are built by a SceneLoader and only then activated, so components wake in a finished
 * hierarchy. One active scene is replaced on each load while a persistent one lasts until Quit.
 * Objects are registered by id and components in a set of living ones, and both must be kept in
 * step with creation and deletion, because lookups and callbacks rely on them to recognise what
 * still exists.
 */
#include "platform/core/engine.hpp"

#include <algorithm>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "platform/base/log.hpp"
#include "platform/core/fields.hpp"
#include "platform/core/scene_loader.hpp"
#include "platform/storage/atomic_file.hpp"
#include "platform/storage/save_failures.hpp"

namespace engine {

Engine* Engine::current_ = nullptr;

Engine::Engine(ComponentRegistry& registry, EngineOptions options) : registry_(registry), options_(std::move(options)) {
    current_ = this;
    // Routines and delayed calls of a race with many karts, so that starting one takes no allocation.
    routines_.reserve(1024);
    invocations_.reserve(512);
    // The index -1 marks a scene that has no place in the build list; scenes made from text or on
    // demand use it too.
    persistent_ = std::make_unique<Scene>(*this, "DontDestroyOnLoad", -1);
    SaveFailures::Reset();
    if (!options_.dataDir.empty()) prefs.Open(options_.dataDir / "prefs.json");
    ReadBuildList();
    ReadLayerNames();
}

Engine::~Engine() {
    // Objects go first, while the engine is still the current one and can serve their last
    // callbacks. Coroutine frames that remain are then destroyed by hand, as a bare handle does
    // not free its frame.
    Quit();
    for (RoutineSlot& s : routines_) s.handle.destroy();
    routines_.clear();
    if (current_ == this) current_ = nullptr;
}

void Engine::AddSubsystem(Subsystem* subsystem) {
    subsystems_.push_back(subsystem);
    SubsystemsChanged();
}
void Engine::RemoveSubsystem(Subsystem* subsystem) {
    std::erase(subsystems_, subsystem);
    SubsystemsChanged();
}

void Engine::SubsystemsChanged() {
    subsystemLookups_.clear();
    const auto renderer =
        std::find_if(subsystems_.begin(), subsystems_.end(), [](const Subsystem* s) { return s->isRenderer(); });
    // With no renderer attached, frames count as drawn; otherwise the renderer decides.
    framesDrawn_ = renderer == subsystems_.end() || (*renderer)->drawsFrames();
}

// ---------------------------------------------------------------------------------------------------
// The frame, in order:
//   1. back-ends begin the frame (input is polled)
//   2. time advances (scaled, capped)
//   3. components enabled since the last frame get Start
//   4. fixed steps of 0.02 s of game time: FixedUpdate, then the physics back-end steps and delivers
//      trigger and collision events (none while the time scale is 0); then moving bodies are shown
//      between their last two steps, so motion is even at any frame rate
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
    // Allows one step more than the largest frame time holds, since time left over from the
    // previous frame can complete an extra one.
    const int maxSteps = static_cast<int>(Time::kMaximumDeltaTime / time.fixedDeltaTime) + 1;
    // With steps of 0.02 s, a 0.05 s frame starting from an empty accumulator runs two steps and
    // keeps 0.01 s, giving a fraction of 0.5 below. The tiny tolerance stops rounding error from
    // putting off a step that is due.
    while (fixedAccumulator_ + 1e-9 >= time.fixedDeltaTime && steps < maxSteps) {
        fixedAccumulator_ -= time.fixedDeltaTime;
        ++steps;
        time.fixedTime += time.fixedDeltaTime;
        time.inFixedStep = true;
        RunPass(Pass::FixedUpdate);
        for (Subsystem* s : subsystems_) s->FixedStep(*this, time.fixedDeltaTime);
        time.inFixedStep = false;
    }
    // At the step limit the remaining time is dropped, so a slow frame leaves no backlog for the
    // next one.
    if (steps == maxSteps) fixedAccumulator_ = 0.0;
    // The tolerance above can leave the accumulator slightly below zero, hence the lower clamp.
    time.fixedStepFraction = std::clamp(static_cast<float>(fixedAccumulator_ / time.fixedDeltaTime), 0.0f, 1.0f);
    for (Subsystem* s : subsystems_) s->AfterFixedSteps(*this);

    RunStarts();
    RunPass(Pass::Update);
    ResumeRoutines(false);
    RunInvokes();
    tweens.Tick(time.unscaledDeltaTime, time.deltaTime);
    RunPass(Pass::LateUpdate);
    for (Subsystem* s : subsystems_) s->Render(*this);
    ResumeRoutines(true);
    for (Subsystem* s : subsystems_) s->EndFrame(*this);

    FlushDestroyed();
    FlushLiveList();
    prefs.Flush();
    // The request is copied and cleared before loading, so a LoadScene call made while the new
    // scene wakes up is kept and served at the end of the next frame.
    if (pendingScene_) {
        std::string name = *pendingScene_;
        pendingScene_.reset();
        LoadSceneNow(name);
    }
}

// The flag is set before any callback runs, so a nested call or the later destructor does nothing.
// Quit callbacks run while both scenes are intact; then the active scene is torn down, followed by
// the persistent one.
void Engine::Quit() {
    if (quitDone_) return;
    quitDone_ = true;
    std::vector<Component*> all;
    for (GameObject* r : AllRoots()) CollectLive(r, all, false);
    // An earlier callback may have destroyed a component in this list, so each is checked before
    // it is touched.
    for (Component* c : all)
        if (IsAlive(c) && c->awoken_) c->OnApplicationQuit();
    prefs.Flush();
    UnloadActiveScene();
    if (persistent_) {
        for (Subsystem* s : subsystems_) s->SceneUnloading(*this, *persistent_);
        for (GameObject* r : persistent_->roots()) DestroyNow(r);
        FlushDestroyed();
    }
    // Flushes a second time because callbacks run during the teardown may have changed
    // preferences.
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
    // A scene's build index is its position among the accepted names: entries that are not strings
    // are skipped, so [\"Menu\", 5, \"Race\"] gives Race index 1.
    buildScenes_.clear();
    if (options_.assetDir.empty()) return;
    const auto file = options_.assetDir / "scenes" / "build.json";
    std::string error;
    auto text = ReadFile(file, &error);
    if (!text) {
        Log::Error("Build list: " + error);
        return;
    }
    // Parsing without exceptions yields a discarded document on bad input, which the next check
    // catches together with a wrong shape.
    Json doc = Json::parse(*text, nullptr, false);
    if (doc.is_discarded() || !doc.contains("scenes") || !doc["scenes"].is_array()) {
        Log::Error(file.string() + ": expected {\"scenes\": [names...]}");
        return;
    }
    for (const Json& n : doc["scenes"])
        if (n.is_string()) buildScenes_.push_back(n.get<std::string>());
}

void Engine::ReadLayerNames() {
    layerNames_.clear();
    const auto file = options_.assetDir / "layers.json";
    // The layer file is optional: its absence is no error and leaves the table empty.
    if (options_.assetDir.empty() || !std::filesystem::exists(file)) return;
    std::string error;
    auto text = ReadFile(file, &error);
    // Unreadable text becomes a null document, so read failures and malformed content share the
    // one error branch below.
    Json doc = text ? Json::parse(*text, nullptr, false) : Json();
    if (!doc.is_object() || !doc.contains("layers") || !doc["layers"].is_object()) {
        Log::Error(file.string() + ": expected {\"layers\": {name: number 0 to 31, ...}}" +
                   (text ? "" : " (" + error + ")"));
        return;
    }
    for (const auto& [name, number] : doc["layers"].items()) {
        if (number.is_number_integer() && number.get<int>() >= 0 && number.get<int>() <= 31)
            layerNames_[name] = number.get<int>();
        else Log::Error(file.string() + ": layer '" + name + "' is not a number from 0 to 31");
    }
}

// Only records the request; the load happens at the end of the frame, and a later request in the
// same frame replaces this one. True means the name was accepted, not that the scene has loaded.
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

// Loads at once, without requiring the name to be in the build list; an unlisted scene gets index
// -1. The file is read before anything is unloaded, so a missing one leaves the current scene
// running.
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
    return LoadSceneText(name, index, *text, file.string());
}

bool Engine::LoadSceneFromText(const std::string& name, const std::string& jsonText) {
    return LoadSceneText(name, -1, jsonText, name);
}

namespace {

// A scene load frees the old scene and the parsed document of the new one, leaving free pages spread
// through the heap; hand them back (after the unload and after the build) so a process that loads scene
// after scene stays near one size.
void ReturnFreedPages() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

}  // namespace

bool Engine::LoadSceneText(const std::string& name, int buildIndex, const std::string& text, const std::string& file) {
    if (!SceneLoader::FitsSizeLimit(text, file)) return false;
    bool loaded = false;
    {
        // The inner block frees the parsed document before the freed pages are handed back. A
        // parse error returns before the old scene is unloaded.
        Json doc;
        try {
            doc = Json::parse(text);
        } catch (const Json::exception& e) {  // parse errors, and numbers beyond any range (1e999)
            Log::Error(file + ": " + e.what());
            return false;
        }
        loaded = LoadSceneJson(name, buildIndex, doc, file);
    }
    ReturnFreedPages();
    return loaded;
}

// The old scene is gone from the first line on, so a false result here, unlike a read or parse
// failure, does not leave it running.
bool Engine::LoadSceneJson(const std::string& name, int buildIndex, const Json& doc, const std::string& file) {
    UnloadActiveScene();
    ReturnFreedPages();
    active_ = std::make_unique<Scene>(*this, name, buildIndex);
    SceneLoader loader(*this, file);
    if (!loader.BuildScene(doc, *active_)) return false;
    // One activation over all roots, so execution order holds across the whole scene.
    ActivateTrees(active_->roots());
    return true;
}

void Engine::UnloadActiveScene() {
    if (!active_) return;
    // Subsystems hear of the unload while the objects still exist, and the scene itself outlives
    // the flush of its destroyed objects.
    for (Subsystem* s : subsystems_) s->SceneUnloading(*this, *active_);
    for (GameObject* r : active_->roots()) DestroyNow(r);
    FlushDestroyed();
    active_.reset();
}

// --- objects --------------------------------------------------------------------------------------

std::vector<GameObject*> Engine::AllRoots() const {
    // Builds a separate list with the active scene's roots first, an order the tag searches
    // inherit.
    std::vector<GameObject*> out;
    if (active_) out = active_->roots();
    for (GameObject* r : persistent_->roots()) out.push_back(r);
    return out;
}

GameObject* Engine::CreateObject(const std::string& name, GameObject* parent) {
    if (parent) return parent->CreateChild(name);
    // Code may create objects before any scene is loaded; an empty scene is made to hold them.
    if (!active_) active_ = std::make_unique<Scene>(*this, "Untitled", -1);
    GameObject* o = active_->AddRoot(std::make_unique<GameObject>(name));
    OnObjectCreated(o);
    return o;
}

void Engine::OnObjectCreated(GameObject* object) {
    objects_[object->id()] = object;
    for (const auto& c : object->components_) liveComponents_.insert(c.get());
    ReserveLiveRoom();
}

// Removes every engine reference to the object and its components while they are still readable. A
// tween, routine, delayed call or queue entry left behind would later reach freed memory.
void Engine::OnObjectDeleted(GameObject* object) {
    objects_.erase(object->id());
    tweens.CancelAll(object);
    for (const auto& c : object->components_) {
        liveComponents_.erase(c.get());
        StopRoutinesOf(c.get());
        CancelInvokes(c.get(), nullptr);
        if (c->live_) DropFromLiveLists(c.get());
        if (!startQueue_.empty()) std::erase(startQueue_, c.get());
    }
    std::erase(destroyQueue_, object);
}

// Null for an id that is no longer registered, which is how ComponentRef detects a destroyed
// object.
GameObject* Engine::FindObject(std::uint64_t id) const {
    auto it = objects_.find(id);
    return it == objects_.end() ? nullptr : it->second;
}

// Takes the registered type's name and execution order, and the next creation number.
void Engine::Adopt(Component* c) {
    // Looks up the most derived type. An unregistered type keeps its defaults: order 0 and all
    // per-frame moments.
    if (const auto* e = registry_.Find(typeid(*c))) {
        if (c->typeName_.empty()) c->typeName_ = e->name;
        c->order_ = e->order;
        c->moments_ = e->moments;
    }
    c->sequence_ = ++componentSequence_;
    liveComponents_.insert(c);
}

// Adopts a parent's components before its children's, so creation numbers follow the hierarchy
// from the top down, depth first.
void Engine::RegisterTree(GameObject* root) {
    objects_[root->id()] = root;
    for (const auto& c : root->components_) Adopt(c.get());
    for (const auto& ch : root->children_) RegisterTree(ch.get());
    ReserveLiveRoom();
}

void Engine::OnComponentAdded(Component* c) {
    Adopt(c);
    ReserveLiveRoom();
    GameObject* o = c->gameObject();
    // On an inactive object the component is only registered here, and Awake is not called yet.
    if (o->activeInHierarchy()) {
        c->awoken_ = true;
        c->Awake();
        // Awake may have destroyed, disabled or already enabled the component, or deactivated its
        // object, so everything is checked again. The alive test must come first because the
        // others read the component.
        if (IsAlive(c) && c->enabled_ && o->activeInHierarchy() && !c->live_) EnableComponent(c);
    }
}

// Hands over ownership without rebuilding, so pointers to the object stay valid. The object must
// already belong to a scene; if that scene gives nothing back, nothing moves.
void Engine::MoveToPersistent(GameObject* root) {
    if (root->scene_ == persistent_.get()) return;
    std::unique_ptr<GameObject> owned = root->scene_->TakeRoot(root);
    if (owned) persistent_->AddRoot(std::move(owned));
}

GameObject* Engine::Instantiate(const GameObject& original, GameObject* parent) {
    SceneLoader loader(*this, "clone of " + original.Path());
    // Without a parent the copy joins the original's scene, which may be the persistent one.
    GameObject* copy = loader.Clone(original, parent, parent ? parent->scene() : original.scene());
    if (copy && copy->activeInHierarchy()) ActivateTree(copy);
    return copy;
}

GameObject* Engine::Instantiate(const GameObject& original, const glm::vec3& position, const glm::quat& rotation) {
    SceneLoader loader(*this, "clone of " + original.Path());
    // Unlike the overload above, this prefers the active scene, so a copy of a persistent object
    // goes away with the current scene.
    GameObject* copy = loader.Clone(original, nullptr, active_ ? active_.get() : original.scene());
    if (!copy) return nullptr;
    // Placed before activation, so Awake and OnEnable already see the final position. The copy has
    // no parent, so local values are also world values.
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

// Each prefab is read and parsed once, then served from memory. Failures are not cached, so a
// later call tries the file again and logs again.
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
    if (!SceneLoader::FitsSizeLimit(*text, file.string())) return nullptr;
    try {
        return &prefabCache_.emplace(prefab, Json::parse(*text)).first->second;
    } catch (const Json::exception& e) {  // parse errors, and numbers beyond any range (1e999)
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
    // An inactive object hides its whole subtree. As the search starts at the roots, testing each
    // object's own flag is enough to establish that it is active in the hierarchy.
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
        // An inactive match does not end the search: the persistent scene is still tried after the
        // active one.
        if (GameObject* o = s->Find(path); o && o->activeInHierarchy()) return o;
    }
    return nullptr;
}

}  // namespace engine
