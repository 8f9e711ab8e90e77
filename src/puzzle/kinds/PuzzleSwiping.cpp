/*
 * Puts a content-listed set of swiping units behind one processor that admits their swipe steps
 * and saves their state between swipes. Start-up sets the units up and then restores them. Each
 * admitted step raises m_swiped, and UpdateVariant watches that flag until it can save once for
 * the whole set. The rest registers the swiping components and gives the slider a content check of
 * its track geometry.
 */
#include "puzzle/kinds/PuzzleSwiping.h"

#include "platform/ComponentRegistry.h"
#include "platform/ContentCheck.h"
#include "platform/Log.h"
#include "puzzle/kinds/CircularSwipingUnit.h"
#include "puzzle/kinds/FillSwipingUnit.h"
#include "puzzle/kinds/LinearSwipingUnit.h"
#include "puzzle/kinds/PuzzleKinds.h"
#include "puzzle/kinds/SliderUnit.h"

namespace Velmora::Puzzle {

void PuzzleSwiping::StartProcessor(ISceneStarter&) {
    if (m_units.empty()) Host::Log::Error("PuzzleSwiping " + Object().Path() + " lists no m_units");
    for (ISwipingUnit* unit : m_units)
        if (unit) unit->Setup(*this);
    // Comes after the setup loop: SliderUnit, for one, works out its track flag and knob position
    // in SetupSwipe, which would overwrite a value restored earlier.
    RestoreUnits();
}

bool PuzzleSwiping::Process(ISwipingUnit&) {
    if (!Admit(m_swipeSound, true)) return false;
    // Raised only for an admitted step, so a refused swipe causes no save.
    m_swiped = true;
    return true;
}

void PuzzleSwiping::UpdateVariant(float) {
    if (!m_swiped) return;
    // A single unit still being swiped puts off the save for all; m_swiped stays up, so the next
    // update asks again.
    for (const ISwipingUnit* unit : m_units)
        if (unit && unit->IsSwiping()) return;
    m_swiped = false;
    SaveUnits();
}

namespace {

// The knob must be able to come to rest within its leeway of the correct place.
void CheckSlider(SliderUnit& slider, Host::ContentCheck& check) {
    const Host::Vector2 track = slider.m_max - slider.m_min;
    const float length2 = track.x * track.x + track.y * track.y;
    // Leaving here also keeps the division by length2 further down away from zero.
    if (length2 <= 0.0f) {
        check.Problem("the track's two ends (m_min, m_max) are one point: the knob cannot move");
        return;
    }
    if (slider.m_speed <= 0.0f) check.Problem("m_speed is not above 0: the knob does not follow the finger");
    if (slider.m_leeway <= 0.0f)
        check.Problem("m_leeway is not above 0: no place of the knob counts as correct");
    // The nearest point of the track to the correct place.
    const Host::Vector2 rel = slider.m_correctPos - slider.m_min;
    // Projects the correct place onto the track and clamps it to the ends. With a track from (0,0)
    // to (100,0) and a correct place of (120,10), t is 1.2, clamped to 1; the nearest point is
    // (100,0), about 22.4 away, which a leeway of 25 still accepts.
    const float t = std::clamp((rel.x * track.x + rel.y * track.y) / length2, 0.0f, 1.0f);
    const Host::Vector2 off = slider.m_min + track * t - slider.m_correctPos;
    if (std::sqrt(off.x * off.x + off.y * off.y) > slider.m_leeway)
        check.Problem("m_correctPos lies off the track (m_min to m_max) by more than m_leeway");
}

}  // namespace

void RegisterSwiping(Host::ComponentRegistry& r) {
    r.Register<PuzzleSwiping>("PuzzleSwiping");
    r.Register<CircularSwipingUnit>("CircularSwipingUnit");
    r.Register<FillSwipingUnit>("FillSwipingUnit");
    r.Register<SliderUnit>("SliderUnit");
    r.AddCheck<SliderUnit>("SliderUnit", CheckSlider);
    r.Register<LinearSwipingUnit>("LinearSwipingUnit");
}

}  // namespace Velmora::Puzzle
