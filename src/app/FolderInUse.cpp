#include "app/FolderInUse.h"

#include <exception>

#include "app/Game.h"
#include "locale/LocaleCode.h"
#include "platform/DataFolderLock.h"
#include "platform/EventSystem.h"
#include "platform/FieldJson.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/SystemLocale.h"
#include "platform/Widgets.h"
#include "platform/World.h"
#include "platform/sdl/Device.h"
#include "platform/sdl/FramePacer.h"
#include "serialization/CJson.h"
#include "shell/TQSettingsPersister.h"

namespace Duskmoor {

namespace {

constexpr float kNoticeSeconds = 8.0f;

// The language the game would have spoken: the player's saved choice, else the system's first
// language we offer, else English. Only read: this game writes nothing.
std::string PlayerLanguage() {
    Velmora::SettingsData settings;
    if (auto text = Host::Files::ReadText(Velmora::Tapquest::TQSettingsPersister::GetPath(), 64 * 1024)) {
        try {
            if (Host::FieldJson::FromText(*text, settings) && Velmora::Locale::ParseLocaleId(settings.Lang))
                return settings.Lang;
        } catch (const std::exception&) {
            // Unreadable: the other game will set it aside; here it only means no saved language.
        }
    }
    for (const std::string& code : Host::SystemLocale::PreferredLanguages())
        if (auto offered = Velmora::Locale::FromSystemLanguage(code))
            return Velmora::Locale::LocaleId(*offered);
    return "en";
}

std::string NoticeText(const std::string& lang) {
    for (const std::string& l : {lang, std::string("en")}) {
        const std::string file = "locale/locale_" + l + ".json";
        auto text = Host::Resources::ReadText(file, false, size_t{4} << 20);
        if (!text) continue;
        Velmora::Serialization::CJson json;
        const auto table = json.Deserialize(*text, file);
        if (auto it = table.find(kFolderInUseTextId); it != table.end()) return it->second;
    }
    return "Duskmoor is already open with these saves.";
}

// One root: a dark screen with the notice across its middle.
void BuildNotice(Host::World& world, const std::string& text) {
    Host::SceneObject* root = world.CreateObject("FolderInUse");
    root->AddComponent<Host::Canvas>();
    auto& scaler = root->AddComponent<Host::CanvasScaler>();
    scaler.matchWidthOrHeight = 0.5f;
    auto stretch = [](Host::SceneObject* o, Host::Vector2 min, Host::Vector2 max) {
        o->Rect().anchorMin = min;
        o->Rect().anchorMax = max;
        o->Rect().sizeDelta = {0, 0};
    };
    Host::SceneObject* dim = root->CreateChild("Dim");
    stretch(dim, {0, 0}, {1, 1});
    dim->AddComponent<Host::Image>().color = {0.06f, 0.04f, 0.1f, 1.0f};
    Host::SceneObject* line = root->CreateChild("Text");
    stretch(line, {0.1f, 0.2f}, {0.9f, 0.8f});
    auto& label = line->AddComponent<Host::Text>();
    label.text = text;
    label.fontSize = 52;
    label.color = {0.99f, 0.93f, 0.8f, 1.0f};
    world.Awaken(*root);
}

// Shown until the player closes the window or a few seconds have gone; headless, one frame
// (and the screenshot when one was asked for).
void ShowNotice(const Options& options) {
    Host::Sdl::Device device;
    if (!device.Open(DeviceOptionsOf(options))) return;
    Host::World world;
    BuildNotice(world, NoticeText(PlayerLanguage()));
    Host::EventSystem events(&world);
    Host::Sdl::FramePacer pacer(device.RefreshRate());
    const bool headless = device.IsHeadless();
    for (float shown = 0; shown < kNoticeSeconds;) {
        if (!device.PumpEvents(events)) break;
        device.UpdateScreenSize();
        const float dt = headless ? kHeadlessFrameTime : pacer.BeginFrame();
        shown += headless ? kNoticeSeconds : dt;
        world.Tick(dt);
        device.Render(world);
        if (headless && !options.screenshot.empty()) device.SaveScreenshot(options.screenshot);
        device.Present();
        world.EndFrame();
        if (!headless) pacer.EndFrame(true, true);
    }
}

}  // namespace

bool TakeTheDataFolder(const Options& options) {
    const std::string& dir = Host::Files::DataDir();
    std::string why;
    switch (Host::DataFolderLock::Acquire(dir, &why)) {
        case Host::DataFolderLock::Result::Held:
            return true;
        case Host::DataFolderLock::Result::Unavailable:
            // Most likely a folder we may not write: the saves will say so for themselves.
            Host::Log::Warning("cannot lock the data folder (" + why + "); playing on without the lock");
            return true;
        case Host::DataFolderLock::Result::InUse:
            break;
    }
    Host::Log::Error("another Duskmoor is already playing from the data folder " + dir +
                     "; this one stops without saving anything (exit " + std::to_string(kExitFolderInUse) +
                     ")");
    if (!options.headless || !options.screenshot.empty()) ShowNotice(options);
    return false;
}

}  // namespace Duskmoor
