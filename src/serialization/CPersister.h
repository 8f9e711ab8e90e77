#pragma once
// The common persister: one record, one file, loaded at start-up or created with its
// defaults (and saved at once, so the file exists after the first start), written whole on
// Save, and either renewed or kept on Reset. A feature's persister is then a few lines:
//
//   class InventoryPersister final : public Serialization::CPersister<InventoryData> {
//   public:
//       static constexpr Serialization::PersisterFile kFile{
//           "inventorydata", "inventory", Serialization::ResetPolicy::NewRecord};
//       static std::string GetPath() { return kFile.Path(); }
//       InventoryPersister() : CPersister(kFile) {}
//   };
#include <optional>
#include <string>
#include <utility>

#include "platform/SceneObject.h"
#include "serialization/IDataSerializer.h"
#include "serialization/IPersister.h"

namespace Velmora::Serialization {

// The extension of every save file named by a base name.
inline constexpr const char* SavedFileFormat = ".txt";

// The data folder combined with `baseName` + ".txt".
std::string SavedFilePath(const std::string& baseName);
// The data folder combined with a fixed file name ("crosspromo.txt").
std::string FixedFilePath(const std::string& fileName);

enum class ResetPolicy {
    NewRecord,  // a new game starts from the default record, written at once
    Keep,       // the record survives a new game (settings, consent, the promotion feed)
};

struct PersisterFile {
    // The base name ("inventorydata"), or the whole file name when `fixedName` is set.
    const char* name;
    // The record's kind for the missing-file line: "inventory" gives
    // "inventory data doesnt exist, create new". Null: no line.
    const char* kind;
    ResetPolicy reset;
    bool fixedName = false;

    std::string Path() const { return fixedName ? FixedFilePath(name) : SavedFilePath(name); }
};

// Logs "<kind> data doesnt exist, create new" (nothing when kind is null).
void LogCreateNew(const char* kind);

template <class T>
class CPersister : public Host::Component, public IPersister<T> {
public:
    explicit CPersister(const PersisterFile& file) : m_file(file) {}

    T& GetModel() { return m_model; }
    const T& GetModel() const { return m_model; }
    const PersisterFile& File() const { return m_file; }

    void Init(IDataSerializer& serializer) override {
        m_serializer = &serializer;
        const std::string path = FilePath();
        if (std::optional<T> loaded = serializer.template Load<T>(path)) {
            m_model = std::move(*loaded);
            return;
        }
        LogCreateNew(m_file.kind);
        m_model = CreateDefault();
        serializer.Save(m_model, path);
    }
    void Save(IDataSerializer& serializer) override { serializer.Save(m_model, FilePath()); }
    void Reset(IDataSerializer& serializer) override {
        if (m_file.reset == ResetPolicy::Keep) return;
        // Assigned in place, so whoever holds a reference to the record sees the new game.
        m_model = CreateDefault();
        serializer.Save(m_model, FilePath());
    }
    void StartPersister(GamePersisters&) override {}

protected:
    // The record of a new game; the constructor's values unless a feature says otherwise.
    virtual T CreateDefault() const { return T{}; }
    virtual std::string FilePath() const { return m_file.Path(); }
    // For features with save points of their own (consent given, a setting changed).
    bool SaveNow() { return m_serializer && m_serializer->Save(m_model, FilePath()); }
    IDataSerializer* Serializer() const { return m_serializer; }

    T m_model{};

private:
    PersisterFile m_file;
    IDataSerializer* m_serializer = nullptr;
};

}  // namespace Velmora::Serialization
