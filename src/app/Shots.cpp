#include "app/Shots.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <tuple>

#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "platform/Widgets.h"
#include "platform/World.h"
#include "platform/sdl/Device.h"
#include "puzzle/PuzzleEntity.h"

namespace Duskmoor {
namespace {

// A view is taken once it has held this long: tweens in and out have finished by then. A
// close-up shows its solve for a moment before the room comes back.
constexpr int kSettledFrames = 18;
constexpr int kSolvedFrames = 8;
// Below this an alpha group shows nothing worth a picture (a panel fading in or out).
constexpr float kShown = 0.5f;

float Alpha(const Host::SceneObject& o) {
    if (!o.ActiveInHierarchy()) return 0.0f;
    float alpha = 1.0f;
    for (const Host::SceneObject* p = &o; p; p = p->Parent())
        if (const auto* g = p->GetComponent<Host::AlphaGroup>()) alpha *= g->alpha;
    return alpha;
}

bool Shown(const Host::SceneObject& o) {
    return Alpha(o) >= kShown;
}

// An object that only holds others (the engine's managers) shows what it holds.
bool Holder(const Host::SceneObject& o) {
    return !o.GetComponent<Host::Image>() && !o.GetComponent<Host::Text>() &&
           !o.GetComponent<Host::AlphaGroup>();
}

// Whether anything under the object draws: systems and sounds are no layer to see.
bool Draws(const Host::SceneObject& o) {
    if (!o.ActiveSelf()) return false;
    if (o.GetComponent<Host::Image>() || o.GetComponent<Host::Text>()) return true;
    for (const auto& child : o.Children())
        if (Draws(*child)) return true;
    return false;
}

// A room is shown solved once every puzzle beside it in its container is.
bool AllSolved(const Host::SceneObject& container) {
    for (const auto& child : container.Children())
        if (const auto* e = child->GetComponent<Velmora::Puzzle::PuzzleEntity>()) {
            auto& data = const_cast<Velmora::Puzzle::PuzzleEntity*>(e)->PuzEntityData();
            if (!data.m_isAlwaysAccessible && !data.m_hasSolved) return false;
        }
    return true;
}

std::string Place(const Host::SceneObject& o, Velmora::Puzzle::PuzzleEntityData& data) {
    const bool room = data.m_isAlwaysAccessible;
    return data.m_id + ((room ? AllSolved(*o.Parent()) : data.m_hasSolved) ? " solved" : "");
}

// The place on show is the room or close-up seen most (one fades out as the next fades in).
void LookAt(const Host::SceneObject& o, ShotTaker::View& view, float& placeAlpha) {
    if (!o.ActiveSelf()) return;
    // A canvas's own children are its layers and panels: the HUD, the diary, an alert's window.
    if (o.GetComponent<Host::Canvas>())
        for (const auto& child : o.Children()) {
            if (!Shown(*child) || !Draws(*child)) continue;
            if (!Holder(*child))
                view.layers.insert(child->Path());
            else
                for (const auto& held : child->Children())
                    if (Shown(*held) && Draws(*held)) view.layers.insert(held->Path());
        }
    if (const auto* entity = o.GetComponent<Velmora::Puzzle::PuzzleEntity>();
        entity && o.Parent() && o.Parent()->Parent() && o.Parent()->Parent()->Name() == "Scenes" &&
        Shown(o) && Alpha(o) >= placeAlpha) {
        placeAlpha = Alpha(o);
        view.place = Place(o, const_cast<Velmora::Puzzle::PuzzleEntity*>(entity)->PuzEntityData());
    }
    for (const auto& child : o.Children()) LookAt(*child, view, placeAlpha);
}

std::string Joined(const std::set<std::string>& names) {
    std::string s;
    for (const auto& n : names) s += (s.empty() ? "" : " ") + n;
    return s;
}

}  // namespace

bool ShotTaker::View::operator<(const View& o) const {
    return std::tie(scene, place, layers) < std::tie(o.scene, o.place, o.layers);
}

ShotTaker::ShotTaker(std::string folder) : m_folder(std::move(folder)) {
    // The folder is made when it is not there yet, as --screenshot's file would be written.
    std::error_code error;
    std::filesystem::create_directories(m_folder, error);
    if (error) Host::Log::Error("cannot make the shots folder " + m_folder + ": " + error.message());
}

ShotTaker::View ShotTaker::Look(const Host::World& world) {
    View view;
    view.scene = world.ActiveScene().name;
    float placeAlpha = 0.0f;
    for (const auto& root : world.Roots()) LookAt(*root, view, placeAlpha);
    return view;
}

void ShotTaker::AfterFrame(const Host::World& world, Host::Sdl::Device& device) {
    View view = Look(world);
    if (view == m_last) {
        ++m_held;
    } else {
        m_last = std::move(view);
        m_held = 0;
    }
    const bool solved =
        m_last.place.size() > 7 && m_last.place.compare(m_last.place.size() - 7, 7, " solved") == 0;
    if (m_held < (solved ? kSolvedFrames : kSettledFrames) || m_seen.count(m_last)) return;
    m_seen.insert(m_last);
    char name[16];
    std::snprintf(name, sizeof name, "%03zu.png", m_shots.size() + 1);
    if (!device.SaveScreenshot(m_folder + "/" + name)) m_failed = true;
    m_shots.emplace_back(name, m_last);
}

bool ShotTaker::Finish() {
    std::ofstream list(m_folder + "/shots.txt");
    for (const auto& [file, view] : m_shots)
        list << file << '\t' << view.scene << '\t' << view.place << '\t' << Joined(view.layers) << '\n';
    list.close();
    if (!list) {
        Host::Log::Error("cannot write " + m_folder + "/shots.txt");
        return false;
    }
    Host::Log::Info(std::to_string(m_shots.size()) + " views saved in " + m_folder);
    return !m_failed;
}

}  // namespace Duskmoor
