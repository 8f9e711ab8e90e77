/*
 * Declares the speaker component that DialogManager fills and searches by entity id, and a bare
 * text box component. The widgets are pointers to scene objects that Fields exposes by name
 * together with the offsets.
 */
#pragma once
// One speaker on screen: body, face, blinking eyes and a speech box.
#include <string>

#include "platform/SceneObject.h"
#include "platform/Widgets.h"
#include "ui/dialogs/DialogData.h"

namespace Velmora {

class ISceneStarter;

class DialogEntity final : public Host::Component {
public:
    void Init(ISceneStarter* starter) { m_gameStarter = starter; }
    void SetDialogEntityData(const DialogEntityData& data);
    void SetDialogText(const std::string& text);
    // Empty until SetDialogEntityData has run; DialogManager compares it with a line's entity id
    // to choose the box to type into.
    const std::string& EntityId() const { return m_entityId; }
    void OnUpdate(float dt) override;
    void Fields(Host::FieldVisitor& v) override;

    Host::Text* m_text = nullptr;
    Host::Image* m_actorImage = nullptr;
    Host::Image* m_actorFace = nullptr;
    Host::Image* m_actorEye = nullptr;
    // The offsets are anchored positions for the face and eye images, one pair per kind of actor,
    // and Fields can replace these defaults.
    Host::Vector2 m_queenFaceOffset{0.0f, 165.0f};
    Host::Vector2 m_queenEyeOffset{3.5f, 178.7f};
    Host::Vector2 m_princessFaceOffset{-8.5f, 199.0f};
    Host::Vector2 m_princessEyeOffset{-10.0f, 211.5f};

private:
    ISceneStarter* m_gameStarter = nullptr;
    DialogEntityData m_data;
    std::string m_entityId;
    // Seconds since the last blink ended.
    float m_counterBlink = 0.0f;
};

// A text box of a conversation; it carries nothing more.
class DialogText final : public Host::Component {
public:
    void Fields(Host::FieldVisitor& v) override { v("m_text", m_text); }
    Host::Text* m_text = nullptr;
};

}  // namespace Velmora
