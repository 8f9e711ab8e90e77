#pragma once
// Reads and writes save-file records. Records declare their fields once
// (`void Fields(Host::FieldVisitor&)`); the typed Save/Load below hand that declaration to
// the serializer's file work, which stays out of the headers.
#include <optional>
#include <string>

#include "platform/FieldJson.h"

namespace Velmora::Serialization {

class IDataSerializer {
public:
    using FieldsFn = Host::FieldJson::VisitFn;

    virtual ~IDataSerializer() = default;

    // Writes `data` as the file at `path`. The old file is replaced only by a complete new
    // one; when the write fails it stays as it was and an error is logged. False when the
    // record could not even be taken for writing.
    template <class T>
    bool Save(const T& data, const std::string& path) {
        // Writing only reads the fields; Fields() is non-const because the same declaration
        // also fills the record when reading.
        T& record = const_cast<T&>(data);
        return SaveFields(path, [&record](Host::FieldVisitor& v) { record.Fields(v); });
    }

    // A new record read from the file at `path`: nothing when there is no file, and nothing
    // when the file cannot be used (it is then set aside, never overwritten, and logged).
    // Keys missing from the file keep the record's constructor values.
    template <class T>
    std::optional<T> Load(const std::string& path) {
        std::optional<T> record(std::in_place);
        if (!LoadFields(path, [&record](Host::FieldVisitor& v) { record->Fields(v); })) return std::nullopt;
        return record;
    }

    virtual bool Exists(const std::string& path) const = 0;
    virtual void Delete(const std::string& path) = 0;

protected:
    virtual bool SaveFields(const std::string& path, const FieldsFn& fields) = 0;
    // True when the file existed and was read into `fields` without a fault.
    virtual bool LoadFields(const std::string& path, const FieldsFn& fields) = 0;
};

}  // namespace Velmora::Serialization
