#pragma once
// The world: scene roots, the frame loop, routines, deferred destroys and engine-scene loads.
//
// Frame order: input (dispatched by the device layer before Frame) -> routines -> starts ->
// updates -> render (the device layer, after Frame's updates) -> deferred destroys and loads.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Routine.h"
#include "platform/SceneObject.h"

namespace Host {

struct SceneInfo {
    std::string name;
    int buildIndex = -1;
};

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world of the running game (the most recently created live world).
    static World* Current();

    // ---- objects ----
    SceneObject* CreateObject(std::string name, SceneObject* parent = nullptr);
    const std::vector<std::unique_ptr<SceneObject>>& Roots() const { return m_roots; }
    // A root by name, or a descendant by "Root/Child" path; null when absent.
    SceneObject* Find(std::string_view path) const;

    // ---- frame ----
    // Runs routines, pending starts, then updates. Call EndFrame after rendering.
    void Tick(float dt);
    void EndFrame();
    // Tick + EndFrame, for headless runs and tests.
    void Frame(float dt) {
        Tick(dt);
        EndFrame();
    }
    float Time() const { return m_time; }
    float DeltaTime() const { return m_deltaTime; }
    std::uint64_t FrameCount() const { return m_frameCount; }

    // ---- engine scenes ----
    // Asks for an engine scene by name; it is loaded at the end of the frame.
    void RequestLoad(std::string name);
    bool HasPendingLoad() const { return !m_pendingLoad.empty(); }
    // Loads a scene now (start-up and tests): old non-persistent roots go, the new scene's
    // objects are built, OnCreate runs, subscribers hear of the load, then OnStart runs.
    bool LoadSceneNow(const std::string& name);
    const SceneInfo& ActiveScene() const { return m_activeScene; }
    // The build index of a scene name from scenes/index.json, or -1.
    int BuildIndexOf(const std::string& name) const;
    using SceneLoadedFn = std::function<void(const SceneInfo&)>;
    int SubscribeSceneLoaded(SceneLoadedFn fn);
    void UnsubscribeSceneLoaded(int token);

    // ---- lifecycle plumbing used by SceneObject and the content reader ----
    void Awaken(SceneObject& root);  // OnCreate/OnActivate for a freshly built active subtree
    void QueueStart(Component* c) { m_pendingStarts.push_back(c); }
    void RunPendingStarts();
    void QueueDestroy(SceneObject* o) { m_pendingDestroy.push_back(o); }
    std::unique_ptr<SceneObject> TakeRoot(SceneObject* o);
    void AdoptRoot(std::unique_ptr<SceneObject> o, int index = -1);
    int RootIndex(const SceneObject* o) const;
    void MoveRoot(SceneObject* o, int index);

    // ---- routines ----
    std::uint64_t StartRoutine(Component* owner, Routine routine);
    void StopRoutine(std::uint64_t id);
    void StopRoutines(const Component* owner);
    size_t RoutineCount() const;

private:
    void RunRoutines(float dt);
    void RunUpdates(float dt);
    void FreeDestroyed();
    void ApplyLoad(const std::string& name);
    void NotifySceneLoaded();
    void LoadBuildIndex() const;

    struct RoutineEntry {
        std::uint64_t id;
        Component* owner;
        Routine::Handle handle;
        bool dead = false;
    };

    std::vector<std::unique_ptr<SceneObject>> m_roots;
    std::vector<Component*> m_pendingStarts;
    std::vector<Component*> m_updateList;  // reused every frame
    std::vector<SceneObject*> m_pendingDestroy;
    std::vector<RoutineEntry> m_routines;
    Routine::Handle m_runningRoutine{};
    std::uint64_t m_nextRoutineId = 1;
    std::string m_pendingLoad;
    SceneInfo m_activeScene;
    mutable std::vector<std::string> m_buildIndex;
    mutable bool m_buildIndexLoaded = false;
    std::vector<std::pair<int, SceneLoadedFn>> m_sceneLoaded;
    int m_nextToken = 1;
    float m_time = 0.0f;
    float m_deltaTime = 0.0f;
    std::uint64_t m_frameCount = 0;
    World* m_previous = nullptr;
};

// Loads an engine scene by name at the end of the frame.
struct Scenes {
    static void Load(const std::string& name) { World::Current()->RequestLoad(name); }
};

// How far in from each edge of the screen buttons and text must stay, in pixels: a phone's
// rounded corners and camera cut-out.
struct ScreenInsets {
    float left = 0, bottom = 0, right = 0, top = 0;
    bool operator==(const ScreenInsets&) const = default;
};

// The screen (window or offscreen surface) in pixels.
struct Screen {
    static int Width();
    static int Height();
    static Vector2 Size() { return {static_cast<float>(Width()), static_cast<float>(Height())}; }
    static void SetSize(int width, int height);
    // What the platform reports as unsafe at the edges (none on a desktop window).
    static ScreenInsets SafeInsets();
    static void SetSafeInsets(ScreenInsets insets);
    // A finger's width, 48 dp (0.3 in, the least of the 7.6 to 9 mm a fingertip covers), in
    // pixels on a device of the screen's shape: a 6.5-inch phone, or a 10.5-inch tablet when
    // the screen is nearer square than 1.7:1.
    static constexpr float kFingerMm = 7.62f;
    static constexpr float kPhoneDiagonalMm = 165.0f;
    static constexpr float kTabletDiagonalMm = 267.0f;
    static float FingerPixels();
    // Where the platform knows the display's density (a browser's device pixel ratio: pixels
    // per dp), a finger is 48 of them instead of the guess from the screen's shape; 0 guesses.
    static constexpr float kFingerDp = 48.0f;
    static void SetPixelsPerDp(float pixels);
};

}  // namespace Host
