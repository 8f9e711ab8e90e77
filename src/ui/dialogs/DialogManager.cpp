/*
 * Steps through a conversation's lines and has a TypeWriter write each into its speaker's box.
 * SetDialogData loads the lines and assigns the actors, NextDialog alternates between starting a
 * line and ending it, and OnUpdate feeds time to the writer while a line plays.
 */
#include "ui/dialogs/DialogManager.h"

#include "core/ISceneController.h"
#include "core/VelEngine.h"
#include "ui/ILocalizedTextSource.h"

namespace Velmora {

void DialogManager::Init(ISceneStarter* gameStarter) {
    m_gameStarter = gameStarter;
    // Without a starter the engine's global instance supplies the text source.
    Core::VelEngine* engine = gameStarter ? gameStarter->Engine() : Core::VelEngine::Instance();
    m_localizationManager = engine ? engine->GetSystem<ILocalizedTextSource>() : nullptr;
    for (DialogEntity* e : m_dialogEntities)
        if (e) e->Init(gameStarter);
    m_typeWriter = std::make_unique<TypeWriter>(m_duration);
}

void DialogManager::SetDialogData(const DialogSequenceData& data) {
    m_lines = data.m_dialogs;
    m_next = 0;
    // Actors and entities are paired by position; whichever list is longer has its surplus
    // ignored.
    for (size_t i = 0; i < data.m_dialogActors.size() && i < m_dialogEntities.size(); ++i)
        if (m_dialogEntities[i]) m_dialogEntities[i]->SetDialogEntityData(data.m_dialogActors[i]);
}

bool DialogManager::NextDialog() {
    if (!m_typeWriter) Init(m_gameStarter);
    // A line counts as playing until this call ends it, even when its typing is done. Two lines
    // therefore take four calls that return true, and the fifth returns false.
    if (m_isPlaying) {
        EndCurDialog();
        return true;
    }
    if (m_next >= m_lines.size()) return false;
    m_isPlaying = true;
    const DialogData& line = m_lines[m_next++];
    for (DialogEntity* e : m_dialogEntities) {
        // A line whose id matches no speaker still plays, but writes nothing.
        if (!e || e->EntityId() != line.m_entityId) continue;
        // The box must hold the full text before AddText, since the writer takes its text from the
        // box and then empties it.
        e->SetDialogText(m_localizationManager ? m_localizationManager->GetLocalizedText(line.m_textId)
                                               : line.m_textId);
        m_typeWriter->AddText(e->m_text);
        break;
    }
    return true;
}

void DialogManager::EndCurDialog() {
    m_isPlaying = false;
    if (m_typeWriter) m_typeWriter->FastForward();
}

void DialogManager::OnUpdate(float dt) {
    if (m_isPlaying && m_typeWriter) m_typeWriter->UpdateTypeWriter(dt);
}

void DialogManager::Fields(Host::FieldVisitor& v) {
    v("m_dialogEntities", m_dialogEntities);
    v("m_duration", m_duration);
}

}  // namespace Velmora
