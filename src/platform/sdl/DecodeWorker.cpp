/*
 * Decodes picture files into pixel memory supplied by the caller, with an optional grey copy, one
 * job at a time in the order asked. Start queues a job and returns its id, Work decodes it, and
 * the result waits in m_finished until TakeFinished collects the whole batch or Wait picks out
 * one. The queue, the results and the id being decoded are shared under m_mutex, which Work
 * releases while decoding. The caller's memory must stay valid until the job has finished or
 * Cancel has returned true.
 */
#include "platform/sdl/DecodeWorker.h"

#include <algorithm>
#include <cstring>
#include <system_error>

#include "platform/PictureHeader.h"
#include "platform/Resources.h"

namespace Host::Sdl {
namespace {

// The greyscale material: luminance in place of colour, alpha kept.
void Grey(const PixelRows& from, const PixelRows& to) {
    for (int y = 0; y < to.height; ++y) {
        const auto* in =
            reinterpret_cast<const std::uint32_t*>(from.rows + static_cast<std::size_t>(y) * from.pitch);
        auto* out = reinterpret_cast<std::uint32_t*>(to.rows + static_cast<std::size_t>(y) * to.pitch);
        for (int x = 0; x < to.width; ++x) {
            const std::uint32_t p = in[x];
            const std::uint32_t r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
            // The weights add up to 256, so the shift keeps the range: white gives 255, pure red
            // 255 * 77 >> 8 = 76. Each pixel depends only on itself, so source and target may be
            // the same rows.
            const std::uint32_t l = (r * 77 + g * 150 + b * 29) >> 8;
            out[x] = (p & 0xFF000000u) | (l << 16) | (l << 8) | l;
        }
    }
}

}  // namespace

DecodeWorker::~DecodeWorker() {
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
        // Queued jobs are dropped without a result; one being decoded runs to its end before the
        // join returns.
        m_queue.clear();
    }
    m_changed.notify_all();
    if (m_thread.joinable()) m_thread.join();
}

std::uint64_t DecodeWorker::Start(std::string file, PixelRows into, PixelRows grey) {
    std::uint64_t id = 0;
    {
        std::lock_guard lock(m_mutex);
        id = ++m_lastId;
        m_queue.push_back({id, std::move(file), into, grey});
        if (!m_thread.joinable() && !m_noThread) {
            try {
                m_thread = std::thread([this] { Work(); });
            } catch (const std::system_error&) {
                m_noThread = true;  // a platform without threads: decoded here, as it is asked
            }
        }
        if (m_noThread) {
            // The job just queued is decoded before Start returns, and its result is collected
            // like any other.
            const Job job = std::move(m_queue.back());
            m_queue.pop_back();
            m_finished.emplace_back(job.id, Decode(job));
        }
    }
    m_changed.notify_all();
    return id;
}

void DecodeWorker::TakeFinished(std::vector<std::pair<std::uint64_t, bool>>& out) {
    out.clear();
    std::lock_guard lock(m_mutex);
    // The swap leaves the caller's emptied vector here, so passing the same one each time reuses
    // its storage.
    out.swap(m_finished);
}

bool DecodeWorker::Wait(std::uint64_t id) {
    std::unique_lock lock(m_mutex);
    for (;;) {
        auto done =
            std::find_if(m_finished.begin(), m_finished.end(), [id](const auto& f) { return f.first == id; });
        if (done != m_finished.end()) {
            const bool ok = done->second;
            // The result is used up here, so TakeFinished will not report this job again.
            m_finished.erase(done);
            return ok;
        }
        const bool queued =
            std::any_of(m_queue.begin(), m_queue.end(), [id](const Job& j) { return j.id == id; });
        if (!queued && m_working != id) return false;  // never started, or cancelled
        m_changed.wait(lock);
    }
}

bool DecodeWorker::Cancel(std::uint64_t id) {
    std::lock_guard lock(m_mutex);
    m_queue.erase(std::remove_if(m_queue.begin(), m_queue.end(), [id](const Job& j) { return j.id == id; }),
                  m_queue.end());
    // False means the job is still being decoded: its memory must be kept, and its result will
    // still arrive. After true, no result for it will appear.
    if (m_working == id) return false;
    m_finished.erase(
        std::remove_if(m_finished.begin(), m_finished.end(), [id](const auto& f) { return f.first == id; }),
        m_finished.end());
    return true;
}

bool DecodeWorker::Decode(const Job& job) {
    BeforeDecode();
    const auto bytes = Files::ReadText(job.file, kMaxPictureFileBytes);
    if (!bytes) return false;
    // Only a grey copy wanted: decoded into it and made grey where it lies.
    const PixelRows& first = job.into.rows ? job.into : job.grey;
    if (!DecodePngInto(*bytes, first)) return false;
    if (job.grey.rows) Grey(first, job.grey);
    return true;
}

void DecodeWorker::Work() {
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_changed.wait(lock, [&] { return m_stopping || !m_queue.empty(); });
        if (m_stopping) return;
        const Job job = std::move(m_queue.front());
        m_queue.pop_front();
        // Set before unlocking, so Wait and Cancel always find a pending job either in the queue
        // or here.
        m_working = job.id;
        lock.unlock();
        const bool ok = Decode(job);
        lock.lock();
        m_working = 0;
        m_finished.emplace_back(job.id, ok);
        m_changed.notify_all();
    }
}

}  // namespace Host::Sdl
