/*
 * Reads and writes a file as a run of fixed-size records, each moved whole by looping over read or
 * write until FRecordSize bytes have gone. rfRead and rfCreate open the named file directly.
 * rfReplace writes a fresh file, created exclusively beside the named one, which Commit flushes,
 * closes and renames over it. Discard, also run by the destructor, closes the handle and deletes
 * any replacement not yet committed, so dropping the object without Commit leaves the named file
 * untouched. Failures go through RaiseInOutError with the system error number or
 * ioReadBeyondEndOfFile.
 */
#include "platform/rtl/recordfile.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Adds O_CLOEXEC to every open and repeats the call while a signal interrupts it, so a negative
// handle means a real failure with errno set.
int OpenRetrying(const std::string& FileName, int Flags, mode_t Mode)
{
    int handle;
    do
        handle = ::open(FileName.c_str(), Flags | O_CLOEXEC, Mode);
    while (handle < 0 && errno == EINTR);
    return handle;
}

} // namespace

TRecordFile::TRecordFile(const std::string& FileName, std::size_t RecordSize, TRecordFileMode Mode)
    : FRecordSize(RecordSize)
{
    switch (Mode) {
    case TRecordFileMode::rfRead:
        FHandle = OpenRetrying(FileName, O_RDONLY, 0);
        break;
    case TRecordFileMode::rfCreate:
        FHandle = OpenRetrying(FileName, O_WRONLY | O_CREAT | O_TRUNC, 0666);
        break;
    case TRecordFileMode::rfReplace: {
        // A file the operator may not write stays so, though its folder
        // would let a new one take its place.
        struct stat old {};
        const bool exists = ::stat(FileName.c_str(), &old) == 0;
        if (exists && ::access(FileName.c_str(), W_OK) != 0)
            RaiseInOutError(errno);
        // FHandle is still -1 here, so the loop runs at least once. Each name already taken
        // (EEXIST) moves to the next attempt, e.g. for pid 4321 from data.4321-0.new to
        // data.4321-1.new.
        for (int attempt = 0; FHandle < 0; ++attempt) {
            FNewName = FileName + "." + std::to_string(::getpid()) + "-" + std::to_string(attempt) + ".new";
            FHandle = OpenRetrying(FNewName, O_WRONLY | O_CREAT | O_EXCL, 0666);
            if (FHandle < 0 && errno != EEXIST)
                RaiseInOutError(errno);
        }
        FFileName = FileName;
        // The new file keeps the access rights of the one it replaces.
        if (exists && S_ISREG(old.st_mode))
            ::fchmod(FHandle, old.st_mode & 07777);
        return;
    }
    }
    if (FHandle < 0)
        RaiseInOutError(errno);
}

TRecordFile::~TRecordFile()
{
    Discard();
}

void TRecordFile::Discard()
{
    if (FHandle >= 0)
        ::close(FHandle);
    FHandle = -1;
    if (!FNewName.empty())
        ::unlink(FNewName.c_str());
    FNewName.clear();
}

void TRecordFile::Read(void* Record)
{
    auto* bytes = static_cast<char*>(Record);
    std::size_t done = 0;
    while (done < FRecordSize) {
        const ssize_t n = ::read(FHandle, bytes + done, FRecordSize - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            RaiseInOutError(errno);
        // The file ended before the record was full, even partway through one.
        if (n == 0)
            RaiseInOutError(ioReadBeyondEndOfFile);
        done += static_cast<std::size_t>(n);
    }
}

void TRecordFile::Write(const void* Record)
{
    const auto* bytes = static_cast<const char*>(Record);
    std::size_t done = 0;
    while (done < FRecordSize) {
        const ssize_t n = ::write(FHandle, bytes + done, FRecordSize - done);
        if (n < 0 && errno == EINTR)
            continue;
        // A write that takes nothing without an error found no room.
        if (n <= 0)
            RaiseInOutError(n < 0 ? errno : ENOSPC);
        done += static_cast<std::size_t>(n);
    }
}

void TRecordFile::Commit()
{
    if (FNewName.empty())
        return;
    // A disk that turns out full only now fails here, not after the rename.
    int failed = ::fsync(FHandle) != 0 ? errno : 0;
    // Only the first failure is kept: a close error counts only when fsync succeeded, and the
    // rename is skipped once either failed.
    if (::close(FHandle) != 0 && !failed)
        failed = errno;
    FHandle = -1;
    if (!failed && ::rename(FNewName.c_str(), FFileName.c_str()) != 0)
        failed = errno;
    if (failed) {
        Discard();
        RaiseInOutError(failed);
    }
    FNewName.clear();
}
