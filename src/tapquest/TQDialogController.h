#pragma once
// The adventure's conversations: each belongs to a room and plays the first time the player
// is there, once per adventure; one without a room plays only when asked for (the ending's). Which ones were
// heard is saved ("dialogdata"); a new game forgets them, so the opening conversation greets every new
// adventure.
#include <string>
#include <vector>

#include "platform/SceneObject.h"
#include "serialization/CPersister.h"
#include "tapquest/ITQGameController.h"
#include "ui/dialogs/DialogData.h"

namespace Host {
class AlphaGroup;
class Image;
}  // namespace Host

namespace Velmora {
class DialogManager;
class GamePersisters;
}  // namespace Velmora

namespace Velmora::Tapquest {

struct TQDialogRecord {
    std::vector<std::string> m_seenDialogIds;
    void Fields(Host::FieldVisitor& v) { v("m_seenDialogIds", m_seenDialogIds); }
};

class TQDialogPersister final : public Serialization::CPersister<TQDialogRecord> {
public:
    static constexpr Serialization::PersisterFile kFile{"dialogdata", "dialog",
                                                        Serialization::ResetPolicy::NewRecord};
    static std::string GetPath() { return kFile.Path(); }
    TQDialogPersister() : CPersister(kFile) {}

    bool HasSeen(const std::string& dialogId) const;
    // Noted and written at once: a conversation heard stays heard, whatever happens next.
    void MarkSeen(const std::string& dialogId);
};

// A conversation and the room it plays in.
struct TQSceneDialogData {
    std::string m_sceneId;
    DialogSequenceData m_dialog;
    void Fields(Host::FieldVisitor& v) {
        v("m_sceneId", m_sceneId);
        v("m_dialog", m_dialog);
    }
};

class TQDialogController final : public Host::Component, public ITQSubGameController {
public:
    void StartSubGameController(ISceneStarter& sceneStarter, ITQGameController& gameController) override;
    void UpdateSubGameController(float dt) override;
    // Bound to the tap that covers the screen while a conversation is up: a line still being
    // typed is completed, a finished one gives way to the next, the last one ends the talk.
    void OnTap();
    bool IsTalking() const { return m_playing != nullptr; }
    // Plays the conversation of that id after `delay` seconds, wherever the player is; false
    // when there is none of that id.
    bool Play(const std::string& dialogId, float delay);
    // A conversation waits for its delay or is being heard.
    bool IsBusy() const { return m_playing != nullptr || m_pending != nullptr; }
    void Fields(Host::FieldVisitor& v) override;

    DialogManager* m_dialogManager = nullptr;
    Host::AlphaGroup* m_view = nullptr;  // the conversation's overlay
    std::vector<TQSceneDialogData> m_dialogs;
    float m_delay = 0.8f;         // seconds after arriving in the room, once it has faded in
    float m_fadeDuration = 0.3f;  // the overlay's fade in and out

private:
    void Begin(const TQSceneDialogData& dialog);
    void Advance();
    void ShowSpeaker();
    void End();

    GamePersisters* m_gamePersisters = nullptr;
    std::string m_checkedScene;
    const TQSceneDialogData* m_pending = nullptr;
    const TQSceneDialogData* m_playing = nullptr;
    float m_wait = 0.0f;
    bool m_closing = false;
};

}  // namespace Velmora::Tapquest
