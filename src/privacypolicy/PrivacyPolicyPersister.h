#pragma once
// Whether the player has accepted the privacy policy and the terms: "privacypolicy.txt".
// Written only when the player accepts; saving all and a new game leave it alone.
#include <string>

#include "platform/Fields.h"
#include "serialization/CPersister.h"

namespace PrivacyPolicy {

struct PrivacyPolicyPersisterData {
    bool m_firstStart = true;  // not accepted yet
    void ResetData() { m_firstStart = true; }
    void Fields(Host::FieldVisitor& v) { v("m_firstStart", m_firstStart); }
};

class PrivacyPolicyPersister final : public Velmora::Serialization::CPersister<PrivacyPolicyPersisterData> {
public:
    static constexpr const char* filename = "privacypolicy.txt";
    static constexpr Velmora::Serialization::PersisterFile kFile{
        filename, nullptr, Velmora::Serialization::ResetPolicy::Keep, true};
    static std::string GetPath() { return kFile.Path(); }
    PrivacyPolicyPersister() : CPersister(kFile) {}

    bool FirstStart() const { return m_model.m_firstStart; }
    void SetFirstStart(bool v) { m_model.m_firstStart = v; }
    // The consent's own save point.
    bool Save() { return SaveNow(); }
    void Save(Velmora::Serialization::IDataSerializer&) override {}
};

}  // namespace PrivacyPolicy
