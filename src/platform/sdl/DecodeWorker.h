#pragma once
// The decode worker: atlases decoded off the game thread, straight into the locked textures
// the game thread made for them, so that no frame waits for libpng. One std::thread (the web
// build's threads are the same), started with the first job.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/sdl/PngUpload.h"

namespace Host::Sdl {

// Called on the worker before each decode. The game's does nothing; a test build links one of
// its own in its place (a slower worker).
void BeforeDecode();

class DecodeWorker {
public:
    DecodeWorker() = default;
    // Waits for the job in hand; the rest are dropped.
    ~DecodeWorker();
    DecodeWorker(const DecodeWorker&) = delete;
    DecodeWorker& operator=(const DecodeWorker&) = delete;

    // Decodes the PNG `file` into `into` and, when `grey` has rows, its greyscale copy into
    // `grey` (when `into` has none, only the grey one). The memory stays the caller's and must
    // stay valid until the job is finished, waited for or cancelled. The job's id.
    std::uint64_t Start(std::string file, PixelRows into, PixelRows grey);
    // The jobs finished since the last call, with whether each decoded (game thread).
    void TakeFinished(std::vector<std::pair<std::uint64_t, bool>>& out);
    // Waits for job `id` (started unless cancelled); whether it decoded. Its result is not
    // given by TakeFinished again.
    bool Wait(std::uint64_t id);
    // Drops job `id` unless the worker is decoding it now. True: it will not touch its memory;
    // false: it is being decoded, and its memory must stay until TakeFinished gives it (the
    // game thread never waits for it).
    bool Cancel(std::uint64_t id);

private:
    struct Job {
        std::uint64_t id = 0;
        std::string file;
        PixelRows into, grey;
    };
    void Work();
    static bool Decode(const Job& job);

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<Job> m_queue;
    std::vector<std::pair<std::uint64_t, bool>> m_finished;
    std::uint64_t m_lastId = 0;
    std::uint64_t m_working = 0;  // the job being decoded, 0: none
    bool m_stopping = false;
    bool m_noThread = false;  // no thread could be started
    std::thread m_thread;
};

}  // namespace Host::Sdl
