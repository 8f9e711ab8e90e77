#pragma once
// A scripted conversation: its speakers (body and face sprites) and its lines in order.
#include <string>
#include <vector>

#include "platform/Fields.h"

namespace Velmora {

struct DialogEntityData {
    std::string m_entityId;
    std::string m_actorName;
    std::string m_actorSprite;
    std::string m_actorFace;  // empty: no face

    void Fields(Host::FieldVisitor& v) {
        v("m_entityId", m_entityId);
        v("m_actorName", m_actorName);
        v("m_actorSprite", m_actorSprite);
        v("m_actorFace", m_actorFace);
    }
};

struct DialogData {
    std::string m_entityId;
    std::string m_textId;

    void Fields(Host::FieldVisitor& v) {
        v("m_entityId", m_entityId);
        v("m_textId", m_textId);
    }
};

struct DialogSequenceData {
    std::string m_id;
    std::vector<DialogEntityData> m_dialogActors;
    std::vector<DialogData> m_dialogs;

    void Fields(Host::FieldVisitor& v) {
        v("m_id", m_id);
        v("m_dialogActors", m_dialogActors);
        v("m_dialogs", m_dialogs);
    }
};

}  // namespace Velmora
