/*
 * Turns records into JSON text and back, keeping two per-path memories between calls: the size and
 * hash of the text a file is known to hold, and the paths that must not be written. A successful
 * load remembers what it read, so a later save of an unchanged record queues no write. A load that
 * finds an unusable file moves it aside, or pins its path when the move fails. Saves to a pinned
 * path are refused until Delete clears the pin.
 */
#include "serialization/JsonDataSerializer.h"

#include <exception>
#include <functional>
#include <string_view>
#include <vector>

#include "platform/Log.h"
#include "platform/Resources.h"

namespace Velmora::Serialization {

bool JsonDataSerializer::Exists(const std::string& path) const {
    // A save still on its way to storage is there already: asking must not wait for the disk
    // (at a first start the engine would wait for every new file's flush before the menu).
    return Host::Files::IsWritePending(path) || Host::Files::Exists(path);
}

// Both memories are cleared even when no file exists, so the next save to this path is neither
// refused as pinned nor skipped as unchanged.
void JsonDataSerializer::Delete(const std::string& path) {
    m_pinned.erase(path);
    m_known.erase(path);
    if (Host::Files::Exists(path)) Host::Files::Delete(path);
}

bool JsonDataSerializer::SaveFields(const std::string& path, const FieldsFn& fields) {
    if (m_pinned.count(path)) {
        Host::Log::Error("not saving " + path +
                         ": it holds an unreadable save that could not be moved aside");
        return false;
    }
    std::string text;
    try {
        text = Host::FieldJson::Write(fields);
    } catch (const std::exception& e) {
        // The JSON writer throws on text that is not UTF-8; a save must never take the game down.
        Host::Log::Error("cannot save " + path + ": " + e.what() + "; the old file is kept");
        return false;
    }
    // A failed background write means the file does not hold the remembered text. Forgetting it
    // makes the comparison below miss, so even an unchanged record is queued again.
    if (Host::Files::ConsumeWriteFailure(path)) m_known.erase(path);
    if (IsOnDisk(path, text)) return true;
    // Must precede the queueing, which moves from text and leaves its content unspecified.
    Remember(path, text);
    Host::Files::QueueWrite(path, std::move(text));
    return true;
}

void JsonDataSerializer::Remember(const std::string& path, const std::string& text) {
    m_known[path] = {std::hash<std::string_view>{}(text), text.size()};
}

bool JsonDataSerializer::IsOnDisk(const std::string& path, const std::string& text) const {
    auto it = m_known.find(path);
    // The size comparison is cheap and settles most changes; the hash is computed only for texts
    // of equal length.
    if (it == m_known.end() || it->second.size != text.size()) return false;
    if (it->second.hash != std::hash<std::string_view>{}(text)) return false;
    // On its way to the disk; or there, unless someone removed it behind our back (a cleaner,
    // the player).
    return Host::Files::IsWritePending(path) ||
           (Host::Files::Exists(path) && !Host::Files::IsDirectory(path));
}

bool JsonDataSerializer::LoadFields(const std::string& path, const FieldsFn& fields) {
    Host::Files::ReadFailure failure;
    const std::optional<std::string> text = Host::Files::ReadText(path, kMaxSaveBytes, &failure);
    if (!text) {
        switch (failure.kind) {
            // A missing file is the normal first start: nothing to set aside, and the caller
            // creates the default record.
            case Host::Files::ReadFailure::Missing:
                return false;
            case Host::Files::ReadFailure::NotAFile:
                if (Host::Files::IsDirectory(path)) {
                    SetAside(path, "a folder is in its place");
                    return false;
                }
                break;
            default:
                break;
        }
        SetAside(path, failure.what);
        return false;
    }
    if (text->find_first_not_of(" \t\r\n") == std::string::npos) {
        SetAside(path, "it is empty");
        return false;
    }
    std::vector<std::string> errors;
    try {
        if (Host::FieldJson::Read(*text, fields, Host::FieldMode::Lenient, &errors)) {
            // Remembers the file's exact bytes, so a file with other spacing or missing keys
            // differs from the next generated text and is rewritten.
            Remember(path, *text);
            return true;
        }
    } catch (const std::exception& e) {
        // Placed first because only the front entry is logged as the reason.
        errors.insert(errors.begin(), e.what());
    }
    SetAside(path, errors.empty() ? "it is not a valid save" : errors.front());
    return false;
}

std::string JsonDataSerializer::SetAsidePath(const std::string& path) {
    std::string aside = path + ".corrupt";
    // With "a.txt.corrupt" and "a.txt.corrupt.2" present, n reaches 3 and the result is
    // "a.txt.corrupt.3".
    for (int n = 2; Host::Files::Exists(aside); ++n) aside = path + ".corrupt." + std::to_string(n);
    return aside;
}

void JsonDataSerializer::SetAside(const std::string& path, const std::string& reason) {
    m_known.erase(path);
    const std::string aside = SetAsidePath(path);
    if (Host::Files::Move(path, aside)) {
        Host::Log::Error("save file " + path + " is unreadable (" + reason + "); moved it to " + aside +
                         " and starting that record afresh");
        return;
    }
    m_pinned.insert(path);
    Host::Log::Error("save file " + path + " is unreadable (" + reason +
                     ") and could not be moved aside; leaving it in place and not saving over it");
}

}  // namespace Velmora::Serialization
