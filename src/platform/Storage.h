#pragma once
// Getting written data onto storage, the same calls on every platform. The writer thread of
// Host::Files is their one user.

namespace Host::Storage {

// Asks the device to start on what was written through `fd` without waiting for it, so that
// the flushes of a batch overlap. Only a hint: where there is no such call it does nothing.
void StartWriting(int fd);

// Waits until what was written through `fd` (a file or a folder) is on storage. On failure it
// returns false with errno set.
bool Flush(int fd);

// After a batch of writes. Where the data folder is a copy in memory of the real storage (the
// web's IndexedDB folder), this starts copying it out; elsewhere the flushes already did it.
void Persist();

}  // namespace Host::Storage
