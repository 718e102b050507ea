/*
 * Builds a seekable byte-stream base whose position, size and exact-count transfers rest only on
 * the virtual Read, Write and Seek. On top of it sit a memory stream, a string stream over that,
 * and a stream over a file descriptor. The memory stream keeps its bytes in a vector plus a
 * separately recorded capacity, grown by the overridable Realloc rule and moved only in
 * SetCapacity. The file stream turns the mode word into open flags and enforces share modes with
 * non-blocking flock locks before any truncation.
 */
#include "platform/rtl/streams.h"

#include "platform/rtl/exceptions.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>
#include <stdexcept>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

// ---- TStream --------------------------------------------------------------

int64_t TStream::Position()
{
    return Seek(0, TSeekOrigin::soCurrent);
}

void TStream::SetPosition(int64_t position)
{
    Seek(position, TSeekOrigin::soBeginning);
}

// Takes three seeks and puts the position back, so the caller's reading point is unchanged.
int64_t TStream::Size()
{
    const int64_t position = Position();
    const int64_t size = Seek(0, TSeekOrigin::soEnd);
    SetPosition(position);
    return size;
}

void TStream::SetSize(int64_t)
{
}

void TStream::ReadBuffer(void* buffer, int64_t count)
{
    // A zero count succeeds without calling Read; any shorter transfer, end of stream included,
    // raises.
    if (count != 0 && Read(buffer, count) != count)
        throw EReadError("Stream read error");
}

void TStream::WriteBuffer(const void* buffer, int64_t count)
{
    if (count != 0 && Write(buffer, count) != count)
        throw EWriteError("Stream write error");
}

int64_t TStream::CopyFrom(TStream& source, int64_t count)
{
    if (count < 0)
        throw EStreamError("Invalid stream operation");
    // Count 0 rewinds source and copies its whole size, so the returned count is that size.
    if (count == 0) {
        source.SetPosition(0);
        count = source.Size();
    }
    // Copies through one buffer of at most 64 KiB, e.g. count 150000 moves 65536, 65536 and 18928
    // bytes; a short read or write in any chunk raises, and the chunks before it stay written.
    constexpr int64_t kChunk = 64 * 1024;
    std::vector<uint8_t> buffer(static_cast<std::size_t>(std::min(count, kChunk)));
    for (int64_t left = count; left > 0;) {
        const int64_t n = std::min(left, kChunk);
        source.ReadBuffer(buffer.data(), n);
        WriteBuffer(buffer.data(), n);
        left -= n;
    }
    return count;
}

// ---- TMemoryStream --------------------------------------------------------

int64_t TMemoryStream::Read(void* buffer, int64_t count)
{
    const auto size = static_cast<int64_t>(FData.size());
    // A negative position (reachable through Seek) or one at or past the end reads nothing rather
    // than failing.
    if (count <= 0 || FPosition < 0 || FPosition >= size)
        return 0;
    const int64_t n = std::min(count, size - FPosition);
    std::memcpy(buffer, FData.data() + FPosition, static_cast<std::size_t>(n));
    FPosition += n;
    return n;
}

int64_t TMemoryStream::Write(const void* buffer, int64_t count)
{
    if (count <= 0 || FPosition < 0)
        return 0;
    // Writing past the end grows FData with resize, which zero-fills the gap: writing 2 bytes at
    // position 10 of a 4-byte stream gives size 12, with bytes 4 to 9 zero.
    const int64_t end = FPosition + count;
    if (end > FCapacity)
        SetCapacity(end);
    if (end > static_cast<int64_t>(FData.size()))
        FData.resize(static_cast<std::size_t>(end));
    std::memcpy(FData.data() + FPosition, buffer, static_cast<std::size_t>(count));
    FPosition = end;
    return count;
}

// Only stores the new position and never checks it; Read and Write deal with positions below zero
// or past the end.
int64_t TMemoryStream::Seek(int64_t offset, TSeekOrigin origin)
{
    switch (origin) {
    case TSeekOrigin::soBeginning:
        FPosition = offset;
        break;
    case TSeekOrigin::soCurrent:
        FPosition += offset;
        break;
    case TSeekOrigin::soEnd:
        FPosition = static_cast<int64_t>(FData.size()) + offset;
        break;
    }
    return FPosition;
}

int64_t TMemoryStream::Size()
{
    return static_cast<int64_t>(FData.size());
}

void TMemoryStream::SetSize(int64_t newSize)
{
    if (newSize < 0)
        throw EStreamError("Invalid stream size");
    SetCapacity(newSize);
    FData.resize(static_cast<std::size_t>(newSize));
    FPosition = std::min(FPosition, newSize);
}

void* TMemoryStream::Memory()
{
    return FData.data();
}

const void* TMemoryStream::Memory() const
{
    return FData.data();
}

std::string_view TMemoryStream::Contents() const
{
    return {reinterpret_cast<const char*>(FData.data()), FData.size()};
}

void TMemoryStream::Clear()
{
    FData.clear();
    FData.shrink_to_fit();
    FCapacity = 0;
    FPosition = 0;
}

int64_t TMemoryStream::Realloc(int64_t NewCapacity)
{
    // Growth takes the larger of the request and one and a half times the current capacity, e.g.
    // capacity 1000 asked for 1001 gives 1500, asked for 4000 gives 4000. A request not above the
    // capacity, a shrink included, comes back unchanged.
    return NewCapacity > FCapacity ? std::max(NewCapacity, FCapacity + FCapacity / 2) : NewCapacity;
}

void TMemoryStream::SetCapacity(int64_t NewCapacity)
{
    const int64_t capacity = std::max(Realloc(NewCapacity), NewCapacity);
    if (capacity == FCapacity)
        return;
    // The contents are copied into a separate block and swapped in only after that succeeds, so an
    // allocation failure leaves FData and FCapacity as they were; bad_alloc and length_error both
    // become EStreamError.
    try {
        decltype(FData) block;
        if (capacity > 0) {
            block.reserve(static_cast<std::size_t>(capacity));
            const auto kept = std::min(static_cast<int64_t>(FData.size()), capacity);
            block.assign(FData.begin(), FData.begin() + static_cast<std::ptrdiff_t>(kept));
        }
        FData.swap(block);
    } catch (const std::bad_alloc&) {
        throw EStreamError("Out of memory while expanding memory stream");
    } catch (const std::length_error&) {
        throw EStreamError("Out of memory while expanding memory stream");
    }
    FCapacity = capacity;
}

void TMemoryStream::LoadFromStream(TStream& stream)
{
    stream.SetPosition(0);
    const int64_t size = stream.Size();
    // Reads into a separate vector first, so a failing ReadBuffer leaves the current contents and
    // position untouched.
    decltype(FData) data(static_cast<std::size_t>(size));
    stream.ReadBuffer(data.data(), size);
    FData = std::move(data);
    FCapacity = size;
    FPosition = 0;
}

void TMemoryStream::LoadFromFile(const std::string& fileName)
{
    // fmShareDenyWrite asks for a shared lock, so loading fails while another stream holds an
    // exclusive lock on the file.
    TFileStream file(fileName, fmOpenRead | fmShareDenyWrite);
    LoadFromStream(file);
}

void TMemoryStream::SaveToStream(TStream& stream) const
{
    stream.WriteBuffer(FData.data(), static_cast<int64_t>(FData.size()));
}

void TMemoryStream::SaveToFile(const std::string& fileName) const
{
    TFileStream file(fileName, fmCreate);
    SaveToStream(file);
}

// ---- TStringStream --------------------------------------------------------

TStringStream::TStringStream(const std::string& s)
{
    WriteString(s);
    SetPosition(0);
}

std::string TStringStream::DataString() const
{
    return std::string(Contents());
}

std::string TStringStream::ReadString(int64_t count)
{
    // Clamps count to the bytes between the position and the end, giving 0 when the position lies
    // past the end or count is negative, then trims the string to what Read actually moved.
    const int64_t available = std::max<int64_t>(0, Size() - Position());
    std::string result(static_cast<std::size_t>(std::clamp<int64_t>(count, 0, available)), '\0');
    result.resize(static_cast<std::size_t>(Read(result.data(), static_cast<int64_t>(result.size()))));
    return result;
}

void TStringStream::WriteString(const std::string& s)
{
    WriteBuffer(s.data(), static_cast<int64_t>(s.size()));
}

// ---- TFileStream ----------------------------------------------------------

namespace {

// Bits of the mode word that carry the access mode and the share mode; fmCreate's bits 0xFF00 fall
// outside both.
constexpr uint16_t kAccessMask = 0x0003;
constexpr uint16_t kShareMask = 0x00F0;

// Owns a descriptor during construction: its destructor closes it when an exception leaves the
// constructor, and Release hands it over, leaving -1 so nothing is closed twice.
class TDescriptor {
public:
    explicit TDescriptor(int handle) : FHandle(handle) {}
    TDescriptor(const TDescriptor&) = delete;
    TDescriptor& operator=(const TDescriptor&) = delete;
    ~TDescriptor()
    {
        if (FHandle >= 0)
            ::close(FHandle);
    }
    int Get() const { return FHandle; }
    int Release() { return std::exchange(FHandle, -1); }

private:
    int FHandle;
};

// Takes (or, for fmShareDenyNone, only tests) the lock for the share mode;
// false when another stream's share mode forbids this open.
bool LockForShareMode(int handle, uint16_t share, bool writing)
{
    const auto tryLock = [handle](int operation) {
        int result;
        do
            result = ::flock(handle, operation | LOCK_NB);
        while (result != 0 && errno == EINTR);
        return result == 0;
    };
    switch (share) {
    case fmShareDenyWrite:
        return tryLock(LOCK_SH);
    case fmShareDenyNone:
        // A writer's exclusive test lock fails against any shared or exclusive holder, a reader's
        // shared one only against an exclusive holder.
        if (!tryLock(writing ? LOCK_EX : LOCK_SH))
            return false;
        ::flock(handle, LOCK_UN);
        return true;
    // fmShareExclusive, fmShareCompat (0) and any other share bits all come here.
    default:
        return tryLock(LOCK_EX);
    }
}

[[noreturn]] void RaiseOpenError(bool create, const std::string& fileName, const std::string& reason)
{
    if (create)
        throw EFCreateError("Cannot create file \"" + fileName + "\". " + reason);
    throw EFOpenError("Cannot open file \"" + fileName + "\". " + reason);
}

}  // namespace

TFileStream::TFileStream(const std::string& fileName, uint16_t mode) : FFileName(fileName)
{
    const bool create = (mode & fmCreate) == fmCreate;
    // fmCreate forces read-write access; otherwise an access value of 3, which matches no mode,
    // opens read-only.
    const uint16_t access = create ? fmOpenReadWrite : static_cast<uint16_t>(mode & kAccessMask);
    const auto share = static_cast<uint16_t>(mode & kShareMask);

    int flags = O_CLOEXEC;
    if (access == fmOpenWrite)
        flags |= O_WRONLY;
    else if (access == fmOpenReadWrite)
        flags |= O_RDWR;
    else
        flags |= O_RDONLY;
    if (create)
        flags |= O_CREAT;

    int handle;
    do
        handle = ::open(fileName.c_str(), flags, 0666);
    while (handle < 0 && errno == EINTR);
    if (handle < 0)
        RaiseOpenError(create, fileName, std::strerror(errno));
    TDescriptor descriptor(handle);

    struct stat info {};
    // Opening a directory read-only succeeds, so fstat rejects it here; a failing fstat is not
    // treated as an error.
    if (::fstat(handle, &info) == 0 && S_ISDIR(info.st_mode))
        RaiseOpenError(create, fileName, std::strerror(EISDIR));
    if (!LockForShareMode(handle, share, access != fmOpenRead))
        RaiseOpenError(create, fileName, "The file is in use by another stream.");
    // Emptied only once the lock shows nobody else is protecting it.
    if (create && ::ftruncate(handle, 0) != 0)
        RaiseOpenError(create, fileName, std::strerror(errno));
    // Release is the last step, so every RaiseOpenError above closes the descriptor through the
    // guard.
    FHandle = descriptor.Release();
}

TFileStream::~TFileStream()
{
    if (FHandle >= 0)
        ::close(FHandle);
}

int64_t TFileStream::Read(void* buffer, int64_t count)
{
    auto* bytes = static_cast<uint8_t*>(buffer);
    int64_t done = 0;
    // Loops because read may move fewer bytes than asked. It stops at end of file or on any error
    // other than EINTR and returns the partial count, which ReadBuffer turns into an exception.
    while (done < count) {
        const ssize_t n = ::read(FHandle, bytes + done, static_cast<std::size_t>(count - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += n;
    }
    return done;
}

int64_t TFileStream::Write(const void* buffer, int64_t count)
{
    const auto* bytes = static_cast<const uint8_t*>(buffer);
    int64_t done = 0;
    while (done < count) {
        const ssize_t n = ::write(FHandle, bytes + done, static_cast<std::size_t>(count - done));
        if (n < 0 && errno == EINTR)
            continue;
        // A write that fails or takes nothing ends the loop; the short count makes WriteBuffer
        // raise.
        if (n <= 0)
            break;
        done += n;
    }
    return done;
}

int64_t TFileStream::Seek(int64_t offset, TSeekOrigin origin)
{
    int whence = SEEK_SET;
    if (origin == TSeekOrigin::soCurrent)
        whence = SEEK_CUR;
    else if (origin == TSeekOrigin::soEnd)
        whence = SEEK_END;
    const off_t position = ::lseek(FHandle, static_cast<off_t>(offset), whence);
    if (position < 0)
        throw EStreamError("Cannot seek in file \"" + FFileName + "\". " + std::strerror(errno));
    return position;
}

int64_t TFileStream::Size()
{
    struct stat info {};
    if (::fstat(FHandle, &info) != 0)
        throw EStreamError("Cannot read the size of file \"" + FFileName + "\". " + std::strerror(errno));
    return info.st_size;
}

void TFileStream::SetSize(int64_t newSize)
{
    if (newSize < 0 || ::ftruncate(FHandle, static_cast<off_t>(newSize)) != 0)
        throw EStreamError("Cannot resize file \"" + FFileName + "\". " +
                           std::strerror(newSize < 0 ? EINVAL : errno));
    if (Position() > newSize)
        SetPosition(newSize);
}
