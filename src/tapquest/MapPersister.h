#pragma once
#include <string>
#include <vector>

#include "serialization/CPersister.h"

namespace Velmora::Tapquest {

// The adventure scenes visited so far, in the order of their first visit.
struct MapData {
    std::vector<std::string> m_openedSceneIds;
    void Fields(Host::FieldVisitor& v) { v("m_openedSceneIds", m_openedSceneIds); }
};

class MapPersister final : public Serialization::CPersister<MapData> {
public:
    static constexpr Serialization::PersisterFile kFile{"mapdata", "map",
                                                        Serialization::ResetPolicy::NewRecord};
    static std::string GetPath() { return kFile.Path(); }
    MapPersister() : CPersister(kFile) {}

    // The record's own list: appending to it changes what the next save writes. The record
    // is renewed in place on reset, so this stays valid across a new game.
    std::vector<std::string>& OpenedSceneIds() { return m_model.m_openedSceneIds; }
};

}  // namespace Velmora::Tapquest
