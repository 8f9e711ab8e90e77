#pragma once
#include <cstddef>
#include <map>
#include <set>
#include <string>

#include "serialization/IDataSerializer.h"

namespace Velmora::Serialization {

// Save files as pretty-printed JSON text, keys in declaration order, read leniently: unknown
// keys are ignored and missing keys keep the constructor value.
//
// The game thread only turns a record into text; the file layer's writer thread puts it on
// storage through a temporary file beside the target that is flushed and then renamed over
// it, so a crash mid-save leaves the previous file whole. A write that fails there is one
// error line, keeps the old file, and is tried again at the next save of that record. A file that exists but
// cannot be read (truncated, not JSON, wrong types, empty, a folder in its place) is moved
// aside to "<file>.corrupt" and reported, and loading carries on as if it were missing: the
// player's old bytes are kept for recovery and the game still starts.
//
// A save whose text is the same as what this serializer last read from or wrote to that file
// is not written again: SaveAll touches every file, but a change of scene alters only a few,
// and each durable write costs a flush to storage. A file larger than kMaxSaveBytes is
// unreadable.
class JsonDataSerializer final : public IDataSerializer {
public:
    bool Exists(const std::string& path) const override;
    void Delete(const std::string& path) override;

    // Where an unreadable file at `path` goes: "<path>.corrupt", or "<path>.corrupt.N" when
    // earlier ones are still there.
    static std::string SetAsidePath(const std::string& path);

    // No save of ours comes near this; a larger file is set aside like any unreadable one.
    static constexpr size_t kMaxSaveBytes = size_t{1} << 20;

protected:
    bool SaveFields(const std::string& path, const FieldsFn& fields) override;
    bool LoadFields(const std::string& path, const FieldsFn& fields) override;

private:
    void SetAside(const std::string& path, const std::string& reason);
    void Remember(const std::string& path, const std::string& text);
    bool IsOnDisk(const std::string& path, const std::string& text) const;

    struct Known {
        size_t hash = 0;
        size_t size = 0;
    };
    // What each file is known to hold, by path.
    std::map<std::string, Known> m_known;

    // Unreadable files that could not be moved aside; writing over them would destroy them.
    std::set<std::string> m_pinned;
};

}  // namespace Velmora::Serialization
