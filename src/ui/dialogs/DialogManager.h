#pragma once
// Plays a conversation line by line: one call starts a line (typed letter by letter into
// its speaker's box), the next completes or acknowledges it, the next starts the following.
#include <memory>
#include <vector>

#include "platform/SceneObject.h"
#include "ui/dialogs/DialogData.h"
#include "ui/dialogs/DialogEntity.h"
#include "ui/dialogs/TypeWriter.h"

namespace Velmora {

class ILocalizedTextSource;
class ISceneStarter;

class DialogManager final : public Host::Component {
public:
    void Init(ISceneStarter* gameStarter);
    void SetDialogData(const DialogSequenceData& data);
    // False once the conversation is over.
    bool NextDialog();
    void EndCurDialog();
    bool IsPlaying() const { return m_isPlaying; }
    // A line is still being written out letter by letter.
    bool IsTyping() const { return m_typeWriter && m_typeWriter->IsWriting(); }
    // The line started last while it plays, or null.
    const DialogData* CurrentLine() const {
        return m_isPlaying && m_next > 0 && m_next <= m_lines.size() ? &m_lines[m_next - 1] : nullptr;
    }
    void OnUpdate(float dt) override;
    void Fields(Host::FieldVisitor& v) override;

    std::vector<DialogEntity*> m_dialogEntities;
    float m_duration = 1.5f;

private:
    ISceneStarter* m_gameStarter = nullptr;
    const ILocalizedTextSource* m_localizationManager = nullptr;
    std::vector<DialogData> m_lines;
    size_t m_next = 0;
    std::unique_ptr<TypeWriter> m_typeWriter;
    bool m_isPlaying = false;
};

}  // namespace Velmora
