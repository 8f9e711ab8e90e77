/*
 * Owns the tree of scene roots and drives it frame by frame. Tick resumes routines, starts queued
 * components and then updates them, while EndFrame frees destroyed objects before it applies a
 * requested scene load. Destroys and load requests therefore wait in queues while game code runs.
 * A routine's coroutine belongs to its entry in the routine list, which is swept once per pass.
 * The screen settings are file-level globals shared by all worlds.
 */
#include "platform/World.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/Content.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/WebRequest.h"

namespace Host {
namespace {
World* g_current = nullptr;
int g_screenWidth = 1280;
int g_screenHeight = 720;
ScreenInsets g_safeInsets;
float g_pixelsPerDp = 0.0f;

// A parent's components hear before its children's. Nothing is freed here, so the callbacks still
// see the whole subtree.
void CallOnDestroy(SceneObject& o) {
    for (const auto& c : o.Components()) c->OnDestroy();
    for (const auto& ch : o.Children()) CallOnDestroy(*ch);
}
}  // namespace

void Routine::promise_type::unhandled_exception() noexcept {
    try {
        // Rethrown only to sort it by type. The exception ends here, so it does not travel out of
        // resume() and break the frame loop.
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("routine failed: ") + e.what());
    } catch (...) {
        Log::Error("routine failed with an unknown exception");
    }
}

int Screen::Width() {
    return g_screenWidth;
}
int Screen::Height() {
    return g_screenHeight;
}
void Screen::SetSize(int width, int height) {
    g_screenWidth = std::max(width, 1);
    g_screenHeight = std::max(height, 1);
}
ScreenInsets Screen::SafeInsets() {
    return g_safeInsets;
}
float Screen::FingerPixels() {
    if (g_pixelsPerDp > 0.0f) return kFingerDp * g_pixelsPerDp;
    const float w = static_cast<float>(g_screenWidth), h = static_cast<float>(g_screenHeight);
    // At 1280x720 the longer side passes 1.7 * 720 = 1224, so it counts as a phone: 7.62 * 1468.6
    // / 165 is about 68 pixels. At 1024x768 it counts as a tablet: 7.62 * 1280 / 267 is about 37.
    const float shorter = std::min(w, h), longer = std::max(w, h);
    // Phones are long (16:9 and beyond), tablets nearer square.
    const float diagonalMm = longer >= 1.7f * shorter ? kPhoneDiagonalMm : kTabletDiagonalMm;
    return kFingerMm * std::sqrt(shorter * shorter + longer * longer) / diagonalMm;
}
void Screen::SetPixelsPerDp(float pixels) {
    // NaN, infinity and negative values become 0, which sends FingerPixels back to its guess from
    // the screen's shape.
    g_pixelsPerDp = std::isfinite(pixels) && pixels > 0.0f ? pixels : 0.0f;
}
void Screen::SetSafeInsets(ScreenInsets insets) {
    g_safeInsets = {std::max(insets.left, 0.0f), std::max(insets.bottom, 0.0f), std::max(insets.right, 0.0f),
                    std::max(insets.top, 0.0f)};
}

World::World() : m_previous(g_current) {
    g_current = this;
}

World::~World() {
    // Routines go first, because destroying a coroutine runs the destructors of its locals, and
    // those may still refer to scene objects.
    for (auto& r : m_routines)
        if (r.handle) r.handle.destroy();
    m_routines.clear();
    // Every root hears OnDestroy before any is freed, so a callback can still reach objects under
    // other roots.
    for (const auto& root : m_roots) CallOnDestroy(*root);
    m_roots.clear();
    if (g_current == this) g_current = m_previous;
}

World* World::Current() {
    return g_current;
}

SceneObject* World::CreateObject(std::string name, SceneObject* parent) {
    if (parent) return parent->CreateChild(std::move(name));
    auto o = std::make_unique<SceneObject>(std::move(name), this);
    SceneObject* raw = o.get();
    m_roots.push_back(std::move(o));
    return raw;
}

// Only the first name is matched here: for "A/B/C" a root "A" is asked for "B/C". Root names may
// repeat, so when one "A" lacks the rest, the search goes on to the next.
SceneObject* World::Find(std::string_view path) const {
    const size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (const auto& r : m_roots) {
        if (r->Name() != head || r->IsDestroyed()) continue;
        if (slash == std::string_view::npos) return r.get();
        if (SceneObject* o = r->Find(path.substr(slash + 1))) return o;
    }
    return nullptr;
}

std::unique_ptr<SceneObject> World::TakeRoot(SceneObject* o) {
    auto it = std::find_if(m_roots.begin(), m_roots.end(), [&](const auto& p) { return p.get() == o; });
    if (it == m_roots.end()) return nullptr;
    // Moved out before the erase, which would otherwise delete the object. The caller owns it from
    // here.
    std::unique_ptr<SceneObject> self = std::move(*it);
    m_roots.erase(it);
    return self;
}

void World::AdoptRoot(std::unique_ptr<SceneObject> o, int index) {
    o->m_parent = nullptr;
    // A negative index or one past the end appends.
    if (index < 0 || index >= static_cast<int>(m_roots.size()))
        m_roots.push_back(std::move(o));
    else
        m_roots.insert(m_roots.begin() + index, std::move(o));
}

int World::RootIndex(const SceneObject* o) const {
    for (size_t i = 0; i < m_roots.size(); ++i)
        if (m_roots[i].get() == o) return static_cast<int>(i);
    return -1;
}

void World::MoveRoot(SceneObject* o, int index) {
    auto self = TakeRoot(o);
    if (!self) return;
    // The index counts positions after the object is taken out: with roots A, B, C, moving A to 1
    // gives B, A, C. A negative index means the front here, whereas AdoptRoot would append.
    index = std::clamp(index, 0, static_cast<int>(m_roots.size()));
    AdoptRoot(std::move(self), index);
}

void World::Awaken(SceneObject& root) {
    if (root.ActiveInHierarchy()) root.PropagateActivation(true);
}

void World::RunPendingStarts() {
    // Starts queued while starting run in the same pass.
    for (size_t i = 0; i < m_pendingStarts.size(); ++i) {
        Component* c = m_pendingStarts[i];
        // A component queued twice starts once. An inactive one is dropped with the queue and must
        // be queued again to start.
        if (c->started || !c->IsActive()) continue;
        c->started = true;
        c->OnStart();
    }
    m_pendingStarts.clear();
}

void World::Tick(float dt) {
    m_deltaTime = dt;
    m_time += dt;
    ++m_frameCount;
    // Downloads advance first, so a routine waiting for one sees its answer this frame.
    WebRequest::PollAll();
    RunRoutines(dt);
    // Starts follow routines and precede updates, so a component queued by a routine can start and
    // update in this same frame.
    RunPendingStarts();
    RunUpdates(dt);
    // A save that failed on the writer thread is told here, on the game thread.
    Files::ReportWriteFailures();
}

void World::EndFrame() {
    FreeDestroyed();
    if (!m_pendingLoad.empty()) {
        // The request is emptied before loading, so a RequestLoad made while the scene loads is
        // kept for the next EndFrame.
        std::string name = std::move(m_pendingLoad);
        m_pendingLoad.clear();
        ApplyLoad(name);
    }
}

namespace {
void CollectUpdates(SceneObject& o, std::vector<Component*>& out) {
    // An inactive or destroyed object hides its whole subtree.
    if (!o.ActiveSelf() || o.IsDestroyed()) return;
    for (const auto& c : o.Components())
        if (c->started) out.push_back(c.get());
    for (const auto& ch : o.Children()) CollectUpdates(*ch, out);
}
}  // namespace

void World::RunUpdates(float dt) {
    // The list is gathered before any update runs, so objects created by an update wait a frame.
    // Activity is checked again below because an earlier update may have switched a component off.
    m_updateList.clear();
    for (const auto& r : m_roots) CollectUpdates(*r, m_updateList);
    for (Component* c : m_updateList)
        if (c->activeCalled && c->IsActive()) c->OnUpdate(dt);
}

void World::FreeDestroyed() {
    // OnDestroy may destroy further objects, which land in the emptied queue and are handled by
    // another round.
    while (!m_pendingDestroy.empty()) {
        std::vector<SceneObject*> batch;
        batch.swap(m_pendingDestroy);
        // Objects below another dead object go with it.
        std::vector<SceneObject*> tops;
        for (SceneObject* o : batch) {
            bool underDead = false;
            for (SceneObject* p = o->Parent(); p; p = p->Parent())
                if (p->IsDestroyed()) {
                    underDead = true;
                    break;
                }
            // An object queued twice is kept once; freeing it twice would be fatal.
            if (!underDead && std::find(tops.begin(), tops.end(), o) == tops.end()) tops.push_back(o);
        }
        // All the callbacks run before the first free, so dying objects can still reach one
        // another.
        for (SceneObject* o : tops) CallOnDestroy(*o);
        for (SceneObject* o : tops) {
            std::unique_ptr<SceneObject> owned = o->DetachFromParent();
            owned.reset();
        }
    }
}

// ---- scenes --------------------------------------------------------------------------------

void World::RequestLoad(std::string name) {
    m_pendingLoad = std::move(name);
}

void World::LoadBuildIndex() const {
    if (m_buildIndexLoaded) return;
    // Set before reading, so a missing or malformed index is not read and reported again at every
    // lookup.
    m_buildIndexLoaded = true;
    auto text = Resources::ReadText("scenes/index.json");
    if (!text) return;
    // With exceptions off, a syntax error yields a discarded value, which fails the object check
    // below.
    auto j = nlohmann::json::parse(*text, nullptr, false);
    if (!j.is_object() || !j.contains("scenes") || !j["scenes"].is_array()) {
        Log::ContentError("scenes/index.json: $: expected {\"scenes\": [names]}");
        return;
    }
    // Entries that are not strings take no index: ["a", 5, "b"] puts "b" at 1.
    for (const auto& n : j["scenes"])
        if (n.is_string()) m_buildIndex.push_back(n.get<std::string>());
}

int World::BuildIndexOf(const std::string& name) const {
    LoadBuildIndex();
    for (size_t i = 0; i < m_buildIndex.size(); ++i)
        if (m_buildIndex[i] == name) return static_cast<int>(i);
    return -1;
}

void World::ApplyLoad(const std::string& name) {
    LoadSceneNow(name);
}

bool World::LoadSceneNow(const std::string& name) {
    const std::string path = "scenes/" + name + ".scene.json";
    if (!Resources::Exists(path)) {
        Log::ContentError("scene '" + name + "' not found: " + path);
        return false;
    }
    for (const auto& r : m_roots)
        if (!r->IsPersistent()) r->Destroy();
    // Freed now rather than at the end of the frame, so the old objects are gone before the new
    // ones are built.
    FreeDestroyed();

    std::vector<SceneObject*> built = Content::BuildScene(*this, path);
    m_activeScene = SceneInfo{name, BuildIndexOf(name)};
    // Cleared on all new roots before any is awakened, since one root's OnCreate may reach
    // another.
    for (SceneObject* r : built) r->building = false;
    for (SceneObject* r : built) Awaken(*r);
    NotifySceneLoaded();
    RunPendingStarts();
    Log::Info("scene loaded: " + name);
    return true;
}

int World::SubscribeSceneLoaded(SceneLoadedFn fn) {
    m_sceneLoaded.emplace_back(m_nextToken, std::move(fn));
    return m_nextToken++;
}

void World::UnsubscribeSceneLoaded(int token) {
    std::erase_if(m_sceneLoaded, [&](const auto& p) { return p.first == token; });
}

void World::NotifySceneLoaded() {
    const auto subscribers = m_sceneLoaded;  // a subscriber may unsubscribe itself
    // The copy also means that a subscriber removed by an earlier one during this pass is still
    // called.
    for (const auto& [token, fn] : subscribers) fn(m_activeScene);
}

// ---- routines ------------------------------------------------------------------------------

std::uint64_t World::StartRoutine(Component* owner, Routine routine) {
    Routine::Handle h = routine.Release();
    if (!h) return 0;
    const std::uint64_t id = m_nextRoutineId++;
    m_routines.push_back({id, owner, h});
    // Saved and restored because a running routine may start another.
    Routine::Handle saved = m_runningRoutine;
    m_runningRoutine = h;
    h.resume();
    m_runningRoutine = saved;
    // Looked up again by id, as the list may have changed while the routine ran.
    for (auto& e : m_routines)
        if (e.id == id) {
            if (e.dead || h.done()) {
                h.destroy();
                e.handle = {};
                e.dead = true;
            }
            break;
        }
    return id;
}

void World::StopRoutine(std::uint64_t id) {
    for (auto& e : m_routines)
        if (e.id == id && !e.dead) {
            e.dead = true;
            // A coroutine must not be destroyed while it is executing, so one that stops itself is
            // only marked; whoever resumed it destroys it when resume returns.
            if (e.handle && e.handle != m_runningRoutine) {
                e.handle.destroy();
                e.handle = {};
            }
        }
}

void World::StopRoutines(const Component* owner) {
    for (auto& e : m_routines)
        if (e.owner == owner && !e.dead) StopRoutine(e.id);
}

size_t World::RoutineCount() const {
    // Dead entries stay in the list until RunRoutines sweeps them, so they are left out.
    return static_cast<size_t>(
        std::count_if(m_routines.begin(), m_routines.end(), [](const auto& e) { return !e.dead; }));
}

void World::RunRoutines(float dt) {
    // The count is fixed up front: routines started during the pass first advance next frame.
    const size_t n = m_routines.size();
    for (size_t i = 0; i < n; ++i) {
        if (m_routines[i].dead) continue;
        Routine::Handle h = m_routines[i].handle;
        auto& p = h.promise();
        if (p.until) {
            if (!p.until()) continue;
            p.until = nullptr;
        } else {
            // A wait of 0.05 at 0.02 a frame leaves 0.03, 0.01, then -0.01, and resumes on the
            // third frame.
            p.waitRemaining -= dt;
            if (p.waitRemaining > 0.0f) continue;
        }
        Routine::Handle saved = m_runningRoutine;
        m_runningRoutine = h;
        h.resume();
        m_runningRoutine = saved;
        // The vector may have grown while the routine ran: index again.
        auto& e = m_routines[i];
        if (e.dead || h.done()) {
            h.destroy();
            e.handle = {};
            e.dead = true;
        }
    }
    // Erased only after the loop, so the indexes above stay valid.
    std::erase_if(m_routines, [](const RoutineEntry& e) { return e.dead && !e.handle; });
}

}  // namespace Host
