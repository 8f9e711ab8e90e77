/*
 * Lays out the credits text, scrolls it and carries the game from its last puzzle to the menu. The
 * ending mutes the music as the solve starts, holds the solve while a conversation is busy, then
 * gives the controller a callback. The controller shows the screen, starts the music and the view,
 * and the view reports back through OnDoneCredits once the roll is over. That runs the callback
 * once, or brings back the level's music when there is none. StartSceneController has to run
 * before AnimateCredits, as it lays out the text and sets where the roll starts.
 */
#include "tapquest/Credits.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "audio/AudioManager.h"
#include "audio/BgmManager.h"
#include "core/VelEngine.h"
#include "locale/LocalizationManager.h"
#include "platform/Application.h"
#include "platform/Log.h"
#include "platform/Widgets.h"
#include "platform/World.h"
#include "serialization/GamePersisters.h"
#include "tapquest/InventoryController.h"
#include "tapquest/TQConstants.h"
#include "tapquest/TQDialogController.h"
#include "tapquest/TQGameController.h"
#include "tapquest/TQServices.h"
#include "ui/screens/CScreenManager.h"

namespace Velmora::Tapquest {

// --- CreditsView ----------------------------------------------------------------------

void CreditsView::Setup(CreditsController& controller, const std::string& text) {
    m_controller = &controller;
    Host::LayoutRect& rect = Object().Rect();
    if (m_text) {
        // The block is as tall as its lines (at least a screen), and starts just below the
        // screen, so the whole of it passes by.
        const float height = std::max(LayOutLines(text), rect.ParentSize().y);
        rect.sizeDelta.y = height;
        rect.anchoredPosition.y = -height;
    }
    m_originPos = rect.anchoredPosition;
    // Only a starting value: UpdateView raises the target to the block's own height. A block 3000
    // high then travels from -3000 to 3000 and stands at 0 halfway through.
    m_destPos = {0.0f, 0.0f};
}

// Needs m_text, which Setup checks. The lines of an earlier call are destroyed first so that they
// don't pile up, and the text itself is emptied because its children now draw the words.
float CreditsView::LayOutLines(const std::string& text) {
    for (Host::SceneObject* line : m_lines) line->Destroy();
    m_lines.clear();
    m_text->SetText("");
    const std::string_view heading = HeadingMark;
    // With font size 40 and line spacing 1, a plain or blank line moves down 52. A heading is set
    // at 28.8 and moves down 43.2, whatever the line spacing.
    const float step = m_text->fontSize * 1.3f * m_text->lineSpacing;
    float y = 0.0f;
    // The `<=` lets empty text, or text that ends in a newline, count one last blank line. After
    // the final line `start` is one past the size, which ends the loop.
    for (size_t start = 0; start <= text.size();) {
        const size_t end = std::min(text.find('\n', start), text.size());
        std::string_view line(text.data() + start, end - start);
        start = end + 1;
        if (line.empty()) {
            y += step;
            continue;
        }
        const bool isHeading = line.starts_with(heading);
        if (isHeading) line.remove_prefix(heading.size());
        const float size = isHeading ? m_text->fontSize * 0.72f : m_text->fontSize;
        Host::SceneObject* o = Object().CreateChild(isHeading ? "Heading" : "Line");
        Host::LayoutRect& r = o->Rect();
        r.anchorMin = {0, 1};
        r.anchorMax = {1, 1};
        r.pivot = {0.5f, 1};
        r.anchoredPosition = {0, -y};
        r.sizeDelta = {0, size * 1.3f};
        auto& t = o->AddComponent<Host::Text>();
        t.SetText(std::string(line));
        t.font = isHeading ? "bold" : m_text->font;
        t.fontSize = size;
        t.color = isHeading ? Host::Color{0.96f, 0.78f, 0.42f, m_text->color.a} : m_text->color;
        t.alignment = m_text->alignment;
        t.wrap = false;
        t.origin = m_text->origin;
        m_lines.push_back(o);
        y += isHeading ? size * 1.5f : step;
    }
    return y;
}

void CreditsView::Animate() {
    m_t = 0.0f;
    m_shouldAnimate = true;
    Object().Rect().anchoredPosition = m_originPos;
    // Credits that never move would never end and strand the player in them.
    if (m_moveSpeed <= 0.0f) {
        Host::Log::Warning("credits: scroll speed " + std::to_string(m_moveSpeed) +
                           " would never end; they end now");
        // The next UpdateView skips the scrolling and reports the end, so the callback still runs.
        m_t = 1.0f;
    }
}

void CreditsView::UpdateView(float dt) {
    if (!m_shouldAnimate) return;
    Host::LayoutRect& rect = Object().Rect();
    const float h = rect.Size().y;
    if (h > m_destPos.y) m_destPos = {0.0f, h};
    if (m_t < 1.0f) {
        // m_t is the share of the way covered, not a distance, so a longer text scrolls faster
        // rather than longer. At the default speed of 0.001 the roll ends once the `dt` values add
        // up to 1000.
        m_t += m_moveSpeed * dt;
        const float k = std::clamp(m_t, 0.0f, 1.0f);
        rect.anchoredPosition = {m_originPos.x + (m_destPos.x - m_originPos.x) * k,
                                 m_originPos.y + (m_destPos.y - m_originPos.y) * k};
        return;
    }
    // Cleared before the call, so the end is reported once per Animate and a roll started from the
    // callback keeps its flag.
    m_shouldAnimate = false;
    if (m_controller) m_controller->OnDoneCredits();
}

// --- CreditsController ----------------------------------------------------------------

void CreditsController::StartSceneController(ISceneStarter& sceneStarter) {
    Core::VelEngine* engine = sceneStarter.Engine();
    m_localeManager = engine ? engine->GetSystem<Locale::LocalizationManager>() : nullptr;
    m_audioManager = engine ? engine->GetSystem<AudioManager>() : nullptr;
    m_screenManager = sceneStarter.GetController<UI::CScreenManager>();
    if (!m_view) {
        Host::Log::Error("CreditsController on " + Object().Path() + " has no view");
        return;
    }
    std::string text = m_localeManager ? m_localeManager->GetLocalizedText(m_textId) : m_textId;
    // The small print at the very end: which build this is, for a player's report.
    if (!Host::Application::Version().empty()) text += "\n\n\nDuskmoor " + Host::Application::Version();
    m_view->Setup(*this, text);
}

void CreditsController::UpdateSceneController(float dt) {
    if (m_view) m_view->UpdateView(dt);
}

void CreditsController::AnimateCredits(OnCompleteCallback callback) {
    if (m_screenManager) m_screenManager->ShowScreen(TQConstants::ScreenCreditsId, true);
    // Stored before the view is asked for, since without a view OnDoneCredits runs within this
    // very call.
    m_callback = std::move(callback);
    m_playsMusic = !m_music.m_name.empty() && m_audioManager && m_audioManager->Bgm();
    if (m_playsMusic) m_audioManager->Bgm()->Play(m_music);
    if (m_view)
        m_view->Animate();
    else
        OnDoneCredits();
}

void CreditsController::OnDoneCredits() {
    // One-shot: cleared before it runs, as it may load another scene.
    auto callback = std::move(m_callback);
    m_callback = nullptr;
    const bool playedMusic = std::exchange(m_playsMusic, false);
    if (callback) {
        // The ending decides what plays next (the menu's music, once the menu is loaded).
        callback();
        return;
    }
    if (playedMusic && m_audioManager && m_audioManager->Bgm()) m_audioManager->Bgm()->PlayCurrentLevel();
}

// --- TQCreditsEnding ------------------------------------------------------------------

void TQCreditsEnding::SetupStateObserver(ISceneStarter& sceneStarter, Puzzle::IPuzzleEntity&) {
    m_engine = sceneStarter.Engine();
    m_persisters = m_engine ? m_engine->GetSystem<GamePersisters>() : nullptr;
    m_creditsController = sceneStarter.GetController<CreditsController>();
    m_audioManager = m_engine ? m_engine->GetSystem<AudioManager>() : nullptr;
    m_inventoryController = FindSubController<InventoryController>(sceneStarter);
    m_dialogController = FindSubController<TQDialogController>(sceneStarter);
    // Read at setup, before the hush sets the volume to 0, so there is a real level to go back to.
    if (m_audioManager && m_audioManager->Bgm()) m_prevBgmVol = m_audioManager->Bgm()->Volume();
    if (!m_creditsController)
        Host::Log::Error("TQCreditsEnding on " + Object().Path() + ": the scene has no credits");
}

void TQCreditsEnding::OnPuzzleableStartSolved() {
    if (m_audioManager && m_audioManager->Bgm()) m_audioManager->Bgm()->SetVolume(0.0f);
    if (m_inventoryController) m_inventoryController->ShowInventory(false, false);
    if (!m_dialogId.empty() && m_dialogController) m_dialogController->Play(m_dialogId, m_dialogDelay);
}

// True lets the solve finish. A missing dialog id or controller counts as nothing to wait for, so
// the ending can't hang on it.
bool TQCreditsEnding::OnPuzzleableSolving() {
    return m_dialogId.empty() || !m_dialogController || !m_dialogController->IsBusy();
}

void TQCreditsEnding::OnPuzzleableDoneSolving() {
    // Captures copies of the pointers and the volume instead of `this`, because the controller
    // keeps the function until the roll is over.
    auto end = [engine = m_engine, audio = m_audioManager, persisters = m_persisters, volume = m_prevBgmVol] {
        TQServices::StopAllSounds(engine);
        if (audio && audio->Bgm()) audio->Bgm()->SetVolume(volume);
        // A new game: the adventure's files only; settings and consent stay as they are. It
        // happens once the menu has replaced the adventure, whose puzzles share the records.
        if (persisters) persisters->ResetWhenSceneChanges();
        // Comes last: the reset above waits for a scene change, so it has to be requested before
        // this load.
        Host::Scenes::Load(TQConstants::SceneMenuId);
    };
    // The hush ends with the credits' own track, which fades in up to the player's volume: the
    // ceiling comes back now, the silenced track stays silent until the credits replace it.
    if (m_audioManager && m_audioManager->Bgm()) m_audioManager->Bgm()->SetCeiling(m_prevBgmVol);
    if (m_creditsController)
        m_creditsController->AnimateCredits(end);
    else
        end();
}

}  // namespace Velmora::Tapquest
