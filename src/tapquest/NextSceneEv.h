#pragma once
#include <string>

#include "platform/Fields.h"

namespace Velmora::Tapquest {

// Asks the adventure to move to another adventure scene; travels on an entity's messenger.
struct NextSceneEv {
    std::string m_sceneId;

    NextSceneEv() = default;
    explicit NextSceneEv(std::string sceneId) : m_sceneId(std::move(sceneId)) {}
    bool IsEqual(const NextSceneEv& other) const { return m_sceneId == other.m_sceneId; }
    void Fields(Host::FieldVisitor& v) { v("m_sceneId", m_sceneId); }
};

}  // namespace Velmora::Tapquest
