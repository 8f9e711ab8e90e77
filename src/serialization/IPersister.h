#pragma once

namespace Velmora {
class GamePersisters;
}

namespace Velmora::Serialization {

class IDataSerializer;

// A store of one saved record. IPersister<> is what GamePersisters drives; IPersister<T>
// marks the record type T that a persister keeps.
template <class T = void>
class IPersister;

template <>
class IPersister<void> {
public:
    virtual ~IPersister() = default;
    // Writes the current record to the persister's file.
    virtual void Save(IDataSerializer& serializer) = 0;
    // Returns to the state of a new game (some persisters keep theirs).
    virtual void Reset(IDataSerializer& serializer) = 0;
    // Loads the record, or creates and saves a default one. Must not use other persisters.
    virtual void Init(IDataSerializer& serializer) = 0;
    // Second phase: look peers up with GetPersister<T>().
    virtual void StartPersister(GamePersisters& persisters) = 0;
};

template <class T>
class IPersister : public IPersister<void> {
public:
    using Record = T;
};

}  // namespace Velmora::Serialization
