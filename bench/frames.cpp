// Whole-game figures, each measured in a fresh process: cold start to the first menu frame,
// the headless walkthrough (wall time, drawing per frame, peak memory), the peak memory of
// showing every room in turn with the adventure's rooms and with three times as many, and the
// processor share of an idle menu and of a still room in a window whose present does not wait
// for the display (the frame pacer then sleeps instead).
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "Targets.h"
#include "app/Registry.h"
#include "platform/EventSystem.h"
#include "platform/Log.h"
#include "platform/ParticleEmitter.h"
#include "platform/Resources.h"
#include "platform/SpriteAtlas.h"
#include "platform/Widgets.h"
#include "platform/World.h"
#include "platform/sdl/Device.h"
#include "platform/sdl/FramePacer.h"
#include "platform/sdl/UiRenderer.h"
#include "tween/ITween.h"

namespace fs = std::filesystem;
extern char** environ;

namespace {

struct Run {
    int status = -1;
    double wallSeconds = 0.0;
    long peakKb = 0;
    std::string output;
};

// Every folder TempFolder made, removed as the program ends.
std::vector<std::string>& MadeFolders() {
    static std::vector<std::string> folders;
    return folders;
}

std::string TempFolder(const char* what) {
    std::string pattern =
        (fs::temp_directory_path() / (std::string("duskmoor-bench-") + what + "-XXXXXX")).string();
    if (!mkdtemp(pattern.data())) return {};
    MadeFolders().push_back(pattern);
    return pattern;
}

void RemoveMadeFolders() {
    std::error_code ec;
    for (const std::string& folder : MadeFolders()) fs::remove_all(folder, ec);
    MadeFolders().clear();
}

// Runs a program with its output in a file, and takes its wall time and peak memory.
Run Spawn(const std::vector<std::string>& args) {
    Run run;
    const std::string out = TempFolder("out") + "/output.txt";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) return run;
    posix_spawn_file_actions_destroy(&actions);
    rusage usage{};
    wait4(pid, &run.status, 0, &usage);
    run.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.peakKb = usage.ru_maxrss;
    std::ifstream in(out);
    std::stringstream ss;
    ss << in.rdbuf();
    run.output = ss.str();
    return run;
}

// Runs `body` in a child process and takes its peak memory.
template <class Body>
long PeakOfChild(Body body) {
    std::fflush(stdout);
    const pid_t pid = fork();
    if (pid == 0) {
        body();
        std::fflush(stdout);
        _exit(BenchSupport::TargetsMissed() > 0 ? 2 : 0);  // 2: ran, and missed a target
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    const bool ran = WIFEXITED(status) && (WEXITSTATUS(status) == 0 || WEXITSTATUS(status) == 2);
    if (ran && WEXITSTATUS(status) == 2) ++BenchSupport::TargetsMissed();
    return ran ? usage.ru_maxrss : -1;
}

double Number(const std::string& text, const std::string& pattern) {
    std::smatch m;
    if (std::regex_search(text, m, std::regex(pattern))) return std::stod(m[1]);
    return -1.0;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

void ColdStart(const std::string& game) {
    std::vector<double> ms;
    for (int i = 0; i < 7; ++i) {
        const Run r = Spawn({game, "--headless", "--frames", "1", "--data-dir", TempFolder("data")});
        const double first = Number(r.output, "first frame ([0-9.]+) ms after start");
        if (first >= 0) ms.push_back(first);
    }
    BenchSupport::AtMost("frames: cold start to the first menu frame, headless, median of 7 runs",
                         ms.empty() ? -1.0 : Median(ms), 60.0, "ms");
}

// The drawing figures of a headless walkthrough's log line.
struct Drawing {
    double median = -1, p99 = -1, worst = -1, first = -1, drawn = -1, heldBack = -1;
};
Drawing DrawingOf(const std::string& log) {
    Drawing d;
    d.median = Number(log, "drawing took ([0-9.]+) ms per frame");
    d.p99 = Number(log, "\\(median\\), ([0-9.]+) at the 99th percentile");
    d.worst = Number(log, "percentile, ([0-9.]+) at most after the first");
    d.first = Number(log, "after the first \\(([0-9.]+)\\)");
    d.drawn = Number(log, "; ([0-9]+) frames drawn");
    d.heldBack = Number(log, "([0-9]+) held back");
    return d;
}

void Walkthrough(const std::string& game) {
    // Every frame drawn, at a landscape phone's size and at the desktop's: the worst frame drawn
    // (scene changes and close-ups included) and the 99th percentile.
    for (const char* size : {"1280x720", "2400x1080"}) {
        const Run all = Spawn({game, "--headless", "--walkthrough", "--draw-every", "1", "--size", size,
                               "--data-dir", TempFolder("data")});
        const Drawing d = DrawingOf(all.output);
        std::printf(
            "frames: walkthrough at %s drawing every frame: %s, %.2f s wall, %.0f frames drawn (%.0f held "
            "back "
            "while a picture was decoded), median %.2f ms, the first %.1f ms, peak %.1f MB\n",
            size, all.status == 0 ? "played to the end" : "FAILED", all.wallSeconds, d.drawn, d.heldBack,
            d.median, d.first, all.peakKb / 1024.0);
        const std::string at = std::string("frames: walkthrough at ") + size;
        BenchSupport::AtMost((at + ", the worst frame drawn after the first").c_str(),
                             all.status == 0 ? d.worst : -1, 8.0, "ms");
        BenchSupport::AtMost((at + ", the 99th percentile of frames drawn").c_str(),
                             all.status == 0 ? d.p99 : -1, 2.0, "ms");
    }
    // As it runs by default: one frame in six drawn (nobody looks at the others).
    const Run r = Spawn({game, "--headless", "--walkthrough", "--data-dir", TempFolder("data")});
    std::printf("frames: headless walkthrough: %s\n", r.status == 0 ? "played to the end" : "FAILED");
    BenchSupport::AtMost("frames: headless walkthrough, wall time", r.status == 0 ? r.wallSeconds : -1, 12.0,
                         "s");
    BenchSupport::AtMost("frames: one room frame drawn in the walkthrough, median",
                         DrawingOf(r.output).median, 3.0, "ms");
    BenchSupport::AtMost("frames: peak memory of the walkthrough", r.peakKb / 1024.0, 100.0, "MB");
}

// The first room drawn in full at `width` x `height` in the software renderer: the median of
// 60 frames, each drawn again from its still layer up (as when something on it moves).
double RoomFrameMs(int width, int height) {
    Host::Files::SetDataDir(TempFolder("data"));
    std::ofstream(Host::Files::Combine(Host::Files::DataDir(), "privacypolicy.txt"))
        << R"({"m_firstStart": false})";
    std::ofstream(Host::Files::Combine(Host::Files::DataDir(), "dialogdata.txt"))
        << R"({"m_seenDialogIds": ["dialog_opening"]})";
    Duskmoor::RegisterAllComponents();
    Host::SpriteAtlases::LoadFolder("sprites");
    Host::Sdl::Device device;
    Host::Sdl::DeviceOptions o;
    o.headless = true;
    o.width = width;
    o.height = height;
    if (!device.Open(o)) return -1.0;
    Host::World world;
    Host::EventSystem events(&world);
    Host::EventSystem::SetCurrent(&events);
    if (!world.LoadSceneNow("Gameplay")) return -1.0;
    for (int i = 0; i < 120; ++i) {
        world.Frame(1.0f / 60.0f);
        device.Render(world);
    }
    std::vector<double> ms;
    for (int i = 0; i < 60; ++i) {
        device.Ui().Invalidate();
        const auto start = std::chrono::steady_clock::now();
        device.Render(world);
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    Host::EventSystem::SetCurrent(nullptr);
    return Median(ms);
}

void RoomFrames() {
    for (const auto& [w, h, limit] : {std::tuple{2400, 1080, 2.0}, std::tuple{3840, 2160, 8.0}}) {
        // In a child of its own: a figure of a fresh process, whose memory goes with it.
        std::fflush(stdout);
        int pipe[2] = {-1, -1};
        if (::pipe(pipe) != 0) return;
        const pid_t pid = fork();
        if (pid == 0) {
            const double ms = RoomFrameMs(w, h);
            RemoveMadeFolders();  // the child's own data folder
            if (::write(pipe[1], &ms, sizeof ms) != sizeof ms) _exit(1);
            _exit(0);
        }
        ::close(pipe[1]);
        double ms = -1.0;
        if (::read(pipe[0], &ms, sizeof ms) != sizeof ms) ms = -1.0;
        ::close(pipe[0]);
        waitpid(pid, nullptr, 0);
        const std::string what = "frames: a room frame at " + std::to_string(w) + "x" + std::to_string(h) +
                                 " in the software renderer, median";
        BenchSupport::AtMost(what.c_str(), ms, limit, "ms");
    }
}

// The game in a window under a virtual display: its own first frame after start.
void WindowFirstFrame(const std::string& game) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
        std::printf(
            "frames: the first frame in a window: no display here (./run bench under xvfb-run gives one)\n");
        return;
    }
    std::vector<double> ms;
    for (int i = 0; i < 5; ++i) {
        const Run r = Spawn({game, "--frames", "2", "--data-dir", TempFolder("data")});
        const double first = Number(r.output, "first frame ([0-9.]+) ms after start");
        if (first >= 0) ms.push_back(first);
    }
    BenchSupport::AtMost("frames: the first frame in a window after start, median of 5 runs",
                         ms.empty() ? -1.0 : Median(ms), 100.0, "ms");
}

// A resources folder whose sprites are the shipped atlases `copies` times over, under new
// names: an adventure with that many times the rooms' pictures.
std::string ManyRooms(int copies, std::vector<std::vector<std::string>>& roomSprites) {
    const std::string root = TempFolder("rooms");
    const fs::path shipped = Host::Resources::Root();
    for (const auto& entry : fs::directory_iterator(shipped))
        if (entry.path().filename() != "sprites")
            fs::create_symlink(entry.path(), fs::path(root) / entry.path().filename());
    fs::create_directory(fs::path(root) / "sprites");
    for (const auto& entry : fs::directory_iterator(shipped / "sprites")) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        const nlohmann::json atlas = nlohmann::json::parse(in, nullptr, false);
        if (atlas.is_discarded() || !atlas.contains("sprites")) continue;
        for (int k = 0; k < copies; ++k) {
            nlohmann::json copy = atlas;
            const std::string suffix = "_copy" + std::to_string(k);
            const std::string image = atlas.value("image", "");
            const std::string copyImage = fs::path(image).stem().string() + suffix + ".png";
            copy["atlas"] = atlas.value("atlas", "") + suffix;
            copy["image"] = copyImage;
            std::vector<std::string> names;
            for (auto& s : copy["sprites"]) {
                s["name"] = s.value("name", "") + suffix;
                names.push_back(s["name"]);
            }
            fs::create_symlink(entry.path().parent_path() / image, fs::path(root) / "sprites" / copyImage);
            std::ofstream(fs::path(root) / "sprites" / (entry.path().stem().string() + suffix + ".json"))
                << copy.dump();
            roomSprites.push_back(names);
        }
    }
    return root;
}

// Shows every atlas in turn, as the rooms of an adventure would be: its first (largest) picture
// over the whole screen and a few more on it, for 40 frames with one of them moving.
void ShowEveryRoom(int copies) {
    std::vector<std::vector<std::string>> rooms;
    const std::string root = ManyRooms(copies, rooms);
    Host::Resources::SetRoot(root);
    Host::SpriteAtlases::LoadFolder("sprites");
    Host::Sdl::Device device;
    Host::Sdl::DeviceOptions o;
    o.headless = true;
    if (!device.Open(o)) _exit(1);
    Host::World world;
    Host::SceneObject* canvas = world.CreateObject("Canvas");
    canvas->AddComponent<Host::Canvas>();
    canvas->AddComponent<Host::CanvasScaler>();
    for (const auto& room : rooms) {
        Host::SceneObject* holder = canvas->CreateChild("Room");
        for (std::size_t i = 0; i < room.size() && i < 8; ++i) {
            Host::SceneObject* picture = holder->CreateChild(room[i]);
            picture->Rect().sizeDelta = i == 0 ? Host::Vector2{1920, 1080} : Host::Vector2{200, 200};
            picture->Rect().anchoredPosition = {static_cast<float>(i) * 90.0f - 300.0f, 0};
            picture->AddComponent<Host::Image>().SetSpriteByName(room[i]);
        }
        for (int f = 0; f < 40; ++f) {
            holder->Children().back()->Rect().anchoredPosition.y = static_cast<float>(f);
            world.Frame(1.0f / 60.0f);
            device.Render(world);
        }
        holder->Destroy();
        world.Frame(1.0f / 60.0f);
    }
    std::error_code ec;
    fs::remove_all(root, ec);
}

double CpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The game's loop at 60 Hz with a present that returns at once, paced by the frame pacer;
// the share of one core it takes over `seconds`.
double PacedShare(Host::World& world, Host::Sdl::Device& device, double seconds,
                  double* drawnPerSecond = nullptr) {
    Host::Sdl::FramePacer pacer(60.0);
    const auto wallStart = std::chrono::steady_clock::now();
    const double cpuStart = CpuSeconds();
    const long long drawnBefore = device.GetRenderTimes().frames;
    while (std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count() < seconds) {
        const float dt = pacer.BeginFrame();
        world.Tick(dt);
        const bool drawn = device.Render(world);
        device.Present();
        world.EndFrame();
        pacer.EndFrame(drawn, false);
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    if (drawnPerSecond)
        *drawnPerSecond = static_cast<double>(device.GetRenderTimes().frames - drawnBefore) / wall;
    return (CpuSeconds() - cpuStart) / wall;
}

void IdleShares() {
    // Made in the child that measures: it removes it itself.
    const std::string data = TempFolder("data");
    Host::Files::SetDataDir(data);
    // A player who accepted the consent panel and heard the opening conversation at an earlier
    // start: the menu and the first room as they idle.
    std::ofstream(Host::Files::Combine(Host::Files::DataDir(), "privacypolicy.txt"))
        << R"({"m_firstStart": false})";
    std::ofstream(Host::Files::Combine(Host::Files::DataDir(), "dialogdata.txt"))
        << R"({"m_seenDialogIds": ["dialog_opening"]})";
    Duskmoor::RegisterAllComponents();
    Host::SpriteAtlases::LoadFolder("sprites");
    Host::Sdl::Device device;
    Host::Sdl::DeviceOptions o;
    // In a window when there is a display (its present does not wait either), else headless.
    const char* display = std::getenv("DISPLAY");
    o.headless = !(display && *display);
    o.vsync = false;
    if (!device.Open(o)) _exit(1);
    std::printf("frames: idle figures %s\n",
                device.IsHeadless() ? "headless (no display)" : "in a window on the display");
    Host::World world;
    Host::EventSystem events(&world);
    Host::EventSystem::SetCurrent(&events);
    if (!world.LoadSceneNow("Menu")) _exit(1);
    PacedShare(world, device, 1.0);  // the opening tweens
    double drawn = 0.0;
    const double menu = PacedShare(world, device, 3.0, &drawn);
    std::printf("frames: idle menu, paced without vsync: %.0f frames drawn a second\n", drawn);
    BenchSupport::AtMost("frames: idle menu, paced without vsync, share of one core", menu * 100.0, 10.0,
                         "%");
    if (!world.LoadSceneNow("Gameplay")) _exit(1);
    PacedShare(world, device, 2.0);
    const double room = PacedShare(world, device, 3.0, &drawn);
    std::printf(
        "frames: the first room, paced without vsync: %.1f %% of one core, %.0f frames drawn a second\n",
        room * 100.0, drawn);
    // The same room once its embers, glows and flickers are stopped: nothing on it moves.
    for (const auto& root : world.Roots()) {
        for (auto* emitter : root->GetComponentsInChildren<Host::ParticleEmitter>(true)) {
            emitter->Stop();
            emitter->Clear();
        }
        for (auto* tween : root->GetComponentsInChildren<Velmora::Tween::ITween>(true)) tween->Stop();
    }
    PacedShare(world, device, 1.0);
    const double still = PacedShare(world, device, 3.0, &drawn);
    std::printf("frames: a room with nothing moving, paced without vsync: %.0f frames drawn a second\n",
                drawn);
    BenchSupport::AtMost("frames: a room with nothing moving, paced without vsync, share of one core",
                         still * 100.0, 3.0, "%");
    Host::EventSystem::SetCurrent(nullptr);
    std::error_code ec;
    fs::remove_all(data, ec);
}

}  // namespace

// With arguments, only the parts named: cold, walkthrough, rooms, frame, window, idle.
int main(int argc, char** argv) {
    Host::Log::SetEchoLevel(Host::LogLevel::Error);
    const fs::path self = fs::canonical("/proc/self/exe");
    const std::string game = (self.parent_path().parent_path() / "src" / "app" / "duskmoor").string();
    Host::Resources::SetRoot(Host::Resources::Locate(argv[0]));
    auto wanted = [&](const char* part) {
        if (argc < 2) return true;
        for (int i = 1; i < argc; ++i)
            if (std::string(argv[i]) == part) return true;
        return false;
    };
    std::printf("frames: %u cores on this machine\n", std::thread::hardware_concurrency());
    if (wanted("cold")) ColdStart(game);
    if (wanted("walkthrough")) Walkthrough(game);
    if (wanted("rooms")) {
        const long one = PeakOfChild([] { ShowEveryRoom(1); });
        const long three = PeakOfChild([] { ShowEveryRoom(3); });
        std::printf("frames: every room in turn: peak memory %.1f MB; with three times the rooms %.1f MB\n",
                    one / 1024.0, three / 1024.0);
        BenchSupport::AtMost("frames: every room in turn, growth of the peak with three times the rooms",
                             one > 0 && three > 0 ? (static_cast<double>(three) / one - 1.0) * 100.0 : -1.0,
                             10.0, "%");
    }
    if (wanted("frame")) RoomFrames();
    if (wanted("window")) WindowFirstFrame(game);
    if (wanted("idle")) PeakOfChild([] { IdleShares(); });
    RemoveMadeFolders();
    return BenchSupport::TargetsExitCode();
}
