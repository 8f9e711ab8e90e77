#pragma once
// Where the file layer asks whether an operation that changes the disk goes ahead. The game
// links FileFaults.cpp, which always lets it; the test programs link their own answers in its
// place (tests/support/FileFaults.cpp) to play a full disk, a dying card or a process killed
// at any step of a save. Nothing else of the file layer knows about tests.
#include <string>
#include <string_view>

namespace Host::FileFaults {

enum class Op { Create, Write, Flush, Rename, FlushFolder, Move };
// Fail: the operation fails, with errno set as a bad card would set it. Stop: the process is
// gone at this moment; the file layer leaves everything as it lies and does nothing more.
enum class Go { Yes, Fail, Stop };

// Asked on the thread doing the operation, before it.
Go Ask(Op op, const std::string& path);
// Asked before a new file's text is written into `fd`: a write that stops may leave part of it.
Go AskWrite(const std::string& path, int fd, std::string_view text);

}  // namespace Host::FileFaults
