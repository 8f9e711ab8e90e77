#include "support/TestSupport.h"

#include <atomic>
#include <filesystem>
#include <fstream>
#include <random>

#include "platform/Content.h"
#include "platform/Resources.h"
#include "platform/SpriteAtlas.h"
#include "platform/WriteFailures.h"

namespace TestSupport {

TempDir::TempDir() {
    std::random_device rd;
    auto base = std::filesystem::temp_directory_path() /
                ("duskmoor-test-" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(base);
    m_path = base.string();
}

TempDir::~TempDir() {
    // Saves still on their way go in first; they must not meet a vanished folder later.
    Host::Files::WaitForWrites();
    std::error_code ec;
    std::filesystem::permissions(m_path, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(m_path, ec);
}

WorldTest::WorldTest() : m_log(false), m_world(std::make_unique<Host::World>()) {
    Host::Files::SetDataDir(m_dataDir.Path());
    // The screen is process-wide: a game run earlier in this process (at 320x180, say) must not
    // leave its size to this test, whose drags and layouts expect the default screen.
    Host::Screen::SetSize(1280, 720);
    // Failing saves are counted, and the player told, once a run: each test is a run.
    Host::WriteFailures::Instance().Reset();
}

WorldTest::~WorldTest() {
    m_world.reset();
    Host::Files::WaitForWrites();
}

void WorldTest::Frames(int n, float dt) {
    for (int i = 0; i < n; ++i) m_world->Frame(dt);
}

void WriteStartedBefore() {
    // The consent record as the game writes it once the player has accepted.
    WriteFile(Host::Files::Combine(Host::Files::DataDir(), "privacypolicy.txt"),
              R"({"m_firstStart": false})");
    // The opening conversation was heard then too (a new game plays it again).
    WriteFile(Host::Files::Combine(Host::Files::DataDir(), "dialogdata.txt"),
              R"({"m_seenDialogIds": ["dialog_opening"]})");
}

void SceneTest::OpenScene(const std::string& name, bool firstStart) {
    if (!firstStart) WriteStartedBefore();
    Host::SpriteAtlases::LoadFolder("sprites");
    Host::Sdl::DeviceOptions o;
    o.headless = true;
    ASSERT_TRUE(m_device.Open(o));
    m_events.SetWorld(m_world.get());
    ASSERT_TRUE(m_world->LoadSceneNow(name));
    Frames(40);
}

void SceneTest::TapOn(const std::string& path) {
    Host::SceneObject* o = m_world->Find(path);
    ASSERT_NE(o, nullptr) << path;
    TapCentre(m_events, *o);
}

Host::SceneObject* OpenFixtureScene(Host::Sdl::Device& device, Host::World& world, const char* sceneText) {
    Host::SpriteAtlases::LoadFolder("sprites");
    Host::Sdl::DeviceOptions o;
    o.headless = true;
    o.width = 640;
    o.height = 360;
    if (!device.Open(o)) {
        ADD_FAILURE() << "the headless device does not open";
        return nullptr;
    }
    auto roots = Host::Content::BuildSceneFromText(world, sceneText, "fixture.scene.json");
    if (roots.size() != 1) {
        ADD_FAILURE() << "the fixture scene has " << roots.size() << " roots, not one";
        return nullptr;
    }
    roots[0]->building = false;
    world.Awaken(*roots[0]);
    return roots[0];
}

void TapCentre(Host::EventSystem& events, const Host::SceneObject& object) {
    const Host::Vector2 p = object.Rect().WorldCenter();
    events.PointerDown(0, p);
    events.PointerUp(0, p);
}

struct FailFileOps::State {
    std::atomic<int> hits{0};
};

FailFileOps::FailFileOps(TestSupport::FileOp op, std::string pathPart) : m_state(std::make_shared<State>()) {
    // Only the writes queued from now on meet the fault, and all of them do.
    Host::Files::WaitForWrites();
    TestSupport::SetFileFaultHook(
        [op, part = std::move(pathPart), state = m_state](TestSupport::FileOp o, const std::string& path) {
            if (o != op || path.find(part) == std::string::npos) return TestSupport::Fault::None;
            ++state->hits;
            return TestSupport::Fault::Fail;
        });
}

FailFileOps::~FailFileOps() {
    Host::Files::WaitForWrites();
    TestSupport::SetFileFaultHook(nullptr);
}

int FailFileOps::Hits() const {
    return m_state->hits;
}

std::string WriteFile(const std::string& path, const std::string& text) {
    // A save still on its way would land over what the test puts there.
    Host::Files::WaitForWrites();
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

}  // namespace TestSupport
