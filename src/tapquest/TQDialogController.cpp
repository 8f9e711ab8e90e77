/*
 * Plays a room's first unheard conversation after a short delay and remembers it once it has
 * ended. The update drives it all: it fades the overlay, counts down a pending conversation, and
 * otherwise looks for one when the room changes. Begin hands the lines to the dialog manager, taps
 * step through them, and End marks the conversation as heard and starts the fade out. The pending
 * and playing pointers point into m_dialogs, so that list must not change while either is set.
 */
#include "tapquest/TQDialogController.h"

#include <algorithm>
#include <string_view>

#include "core/ISceneController.h"
#include "core/VelEngine.h"
#include "platform/Log.h"
#include "platform/Widgets.h"
#include "serialization/GamePersisters.h"
#include "tapquest/TQConstants.h"
#include "tapquest/TQProgressPersister.h"
#include "ui/dialogs/DialogManager.h"

namespace Velmora::Tapquest {

bool TQDialogPersister::HasSeen(const std::string& dialogId) const {
    const auto& seen = m_model.m_seenDialogIds;
    return std::find(seen.begin(), seen.end(), dialogId) != seen.end();
}

// A known id returns early, which keeps the list free of duplicates and avoids a needless save.
void TQDialogPersister::MarkSeen(const std::string& dialogId) {
    if (HasSeen(dialogId)) return;
    m_model.m_seenDialogIds.push_back(dialogId);
    SaveNow();
}

void TQDialogController::StartSubGameController(ISceneStarter& sceneStarter, ITQGameController&) {
    Core::VelEngine* engine = sceneStarter.Engine();
    m_gamePersisters = engine ? engine->GetSystem<GamePersisters>() : nullptr;
    if (m_dialogManager) m_dialogManager->Init(&sceneStarter);
    if (m_view) {
        m_view->alpha = 0.0f;
        m_view->Object().SetActive(false);
    }
    // Forgetting the checked room makes the next update look at the current one even if the player
    // has not moved.
    m_checkedScene.clear();
    m_pending = m_playing = nullptr;
}

void TQDialogController::UpdateSubGameController(float dt) {
    if (m_view && m_view->Object().ActiveSelf()) {
        // Alpha changes by the share of the fade that this frame covers: 0.03 s of a 0.3 s fade is
        // a step of 0.1. A duration of zero fades in a single frame instead of dividing by zero.
        const float step = m_fadeDuration > 0.0f ? dt / m_fadeDuration : 1.0f;
        m_view->alpha = std::clamp(m_view->alpha + (m_closing ? -step : step), 0.0f, 1.0f);
        // The overlay is switched off only when fully faded, since the fade itself runs only while
        // the object is active.
        if (m_closing && m_view->alpha <= 0.0f) {
            m_closing = false;
            m_view->Object().SetActive(false);
        }
    }
    // While a conversation plays, neither the countdown nor the room check below runs; a room
    // change is noticed after it ends.
    if (m_playing) {
        ShowSpeaker();
        return;
    }
    if (m_pending) {
        m_wait -= dt;
        if (m_wait <= 0.0f) Begin(*m_pending);
        return;
    }
    auto* progress = m_gamePersisters ? m_gamePersisters->GetPersister<TQProgressPersister>() : nullptr;
    auto* seen = m_gamePersisters ? m_gamePersisters->GetPersister<TQDialogPersister>() : nullptr;
    if (!progress || !seen) return;
    // Looked at every frame: a view, so nothing is copied until the room changes.
    const std::string_view current = progress->CurrentScene().empty()
                                         ? std::string_view(TQConstants::DefaultSceneId)
                                         : std::string_view(progress->CurrentScene());
    // A room is searched once per arrival. If it has two unheard conversations, the second waits
    // until the player leaves and comes back.
    if (current == m_checkedScene) return;
    m_checkedScene = std::string(current);
    for (const TQSceneDialogData& d : m_dialogs)
        if (d.m_sceneId == current && !seen->HasSeen(d.m_dialog.m_id)) {
            m_pending = &d;
            m_wait = m_delay;
            return;
        }
}

// Doesn't ask whether the conversation was heard before. It replaces one that is still waiting,
// and if another is playing, the delay starts to count only after that one ends.
bool TQDialogController::Play(const std::string& dialogId, float delay) {
    for (const TQSceneDialogData& d : m_dialogs)
        if (d.m_dialog.m_id == dialogId) {
            m_pending = &d;
            m_wait = delay;
            return true;
        }
    Host::Log::Error("dialog: no conversation " + dialogId + " to play");
    return false;
}

// If the manager or view is absent, the conversation is dropped without being marked as heard.
void TQDialogController::Begin(const TQSceneDialogData& dialog) {
    m_pending = nullptr;
    if (!m_dialogManager || !m_view) {
        Host::Log::Warning("dialog: no dialog manager or view, " + dialog.m_dialog.m_id + " is not played");
        return;
    }
    m_playing = &dialog;
    // The overlay may still be fading out from the last conversation; this turns the fade round
    // from its present alpha.
    m_closing = false;
    m_view->Object().SetActive(true);
    m_dialogManager->SetDialogData(dialog.m_dialog);
    // Brings up the first line. m_playing must be set by now, because with no line to show this
    // goes straight to End, which reads the id from it.
    Advance();
}

// Taps during the delay or the fade out do nothing, as m_playing is null then.
void TQDialogController::OnTap() {
    if (!m_playing || !m_dialogManager) return;
    // The manager counts a typed-out line as still playing until it is acknowledged; the
    // player sees it finished, so one tap moves on to the next line.
    if (m_dialogManager->IsPlaying() && !m_dialogManager->IsTyping()) m_dialogManager->NextDialog();
    Advance();
}

// Callers must have checked m_dialogManager.
void TQDialogController::Advance() {
    if (!m_dialogManager->NextDialog()) End();
}

void TQDialogController::ShowSpeaker() {
    if (!m_dialogManager) return;
    // Only the speaker's box shows; the one listening stands a little in the shade.
    const DialogData* line = m_dialogManager->CurrentLine();
    // With no current line nobody counts as speaking, so every box is hidden and every figure
    // shaded.
    for (DialogEntity* e : m_dialogManager->m_dialogEntities) {
        if (!e) continue;
        const bool speaking = line && e->EntityId() == line->m_entityId;
        // The text's parent is switched, so the whole box goes and not just the words.
        if (e->m_text && e->m_text->Object().Parent()) e->m_text->Object().Parent()->SetActive(speaking);
        const float shade = speaking ? 1.0f : 0.6f;
        for (Host::Image* part : {e->m_actorImage, e->m_actorFace, e->m_actorEye})
            if (part) part->color = {shade, shade, shade, 1.0f};
    }
}

void TQDialogController::End() {
    // Copied before m_playing is cleared. As marking happens only here, a conversation left
    // halfway is not recorded as heard.
    const std::string id = m_playing ? m_playing->m_dialog.m_id : std::string();
    m_playing = nullptr;
    m_closing = true;
    if (auto* seen = m_gamePersisters ? m_gamePersisters->GetPersister<TQDialogPersister>() : nullptr)
        seen->MarkSeen(id);
    Host::Log::Info("dialog: " + id + " heard");
}

void TQDialogController::Fields(Host::FieldVisitor& v) {
    v("m_dialogManager", m_dialogManager);
    v("m_view", m_view);
    v("m_dialogs", m_dialogs);
    v("m_delay", m_delay);
    v("m_fadeDuration", m_fadeDuration);
}

}  // namespace Velmora::Tapquest
