/*
 * Keeps one record for each path that is failing: failures add to it, and a successful write
 * removes it and logs the recovery. The player's notice is held apart from these records, so a
 * recovery does not withdraw it.
 */
#include "platform/WriteFailures.h"

#include <cerrno>

#include "platform/Log.h"

namespace Host {

namespace {

std::string Saves(int n) {
    return std::to_string(n) + (n == 1 ? " failed save" : " failed saves");
}

}  // namespace

WriteFailures::Cause WriteFailures::CauseOf(int err) {
    switch (err) {
        case ENOSPC:
#ifdef EDQUOT
        // Not every platform defines this one; an exhausted quota counts as a full disk.
        case EDQUOT:
#endif
            return Cause::DiskFull;
        case EACCES:
        case EPERM:
        case EROFS:
        case EISDIR:
        case ENOTDIR:
        case ENOTEMPTY:
            return Cause::NotWritable;
        default:
            return Cause::Other;
    }
}

void WriteFailures::Failed(const Failure& failure) {
    Failing& f = m_failing[failure.path];
    ++f.saves;
    // insert reports whether the line is new, so a repeated failure is counted but not logged
    // again.
    if (f.lines.insert(failure.line).second) Log::Error(failure.line);
    // The first cause stays: a full disk followed by a permission error is still told as a full
    // disk.
    if (!m_told && m_notice == Cause::None) m_notice = CauseOf(failure.err);
}

void WriteFailures::Written(const std::vector<std::string>& paths) {
    int files = 0, saves = 0;
    for (const std::string& path : paths) {
        auto it = m_failing.find(path);
        // Paths that were not failing are skipped, and a path listed twice counts once because its
        // record is already erased.
        if (it == m_failing.end()) continue;
        ++files;
        saves += it->second.saves;
        m_failing.erase(it);
    }
    if (files == 0) return;
    Log::Info("saving works again: " + std::to_string(files) + (files == 1 ? " file" : " files") +
              " written after " + Saves(saves) +
              (m_failing.empty() ? "" : "; " + std::to_string(m_failing.size()) + " still failing"));
}

void WriteFailures::AtExit() {
    if (m_failing.empty()) return;
    int saves = 0;
    // Two files that failed 3 times and once give "4 failed saves of 2 files".
    for (const auto& [path, f] : m_failing) saves += f.saves;
    Log::Error(Saves(saves) + " of " + std::to_string(m_failing.size()) +
               (m_failing.size() == 1 ? " file" : " files") +
               " since they last worked; what is on disk is the last save that worked");
}

WriteFailures::Cause WriteFailures::TakeNotice() {
    if (m_told || m_notice == Cause::None) return Cause::None;
    // Stays set until Reset, so later failures raise no second notice.
    m_told = true;
    return m_notice;
}

WriteFailures& WriteFailures::Instance() {
    static WriteFailures failures;
    return failures;
}

void WriteFailures::Reset() {
    m_failing.clear();
    m_notice = Cause::None;
    m_told = false;
}

}  // namespace Host
