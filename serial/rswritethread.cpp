#include "serial/rswritethread.h"

#include <poll.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <mutex>
#include <span>

#include "platform/comm/commstate.h"
#include "platform/comm/commwait.h"
#include "serial/rscustomcomm.h"
#include "serial/rsutils.h"

namespace {

// How often the driver's output queue is looked at while it still sends.
constexpr int kSendingPollMs = 5;

} // namespace

TRsCommWriteThread::TRsCommWriteThread(TRsCustomComm& Comm, int QueueSize, TThreadPriority Priority)
    : FComm(Comm), FQueue(QueueSize), FThread([this] { Execute(); }, Priority, "RsCommWrite")
{
}

TRsCommWriteThread::~TRsCommWriteThread()
{
    Stop();
    FThread.WaitFor();
}

void TRsCommWriteThread::Stop()
{
    FTerminated = true;
    FCloseEvent.SetEvent();
}

void TRsCommWriteThread::Flush()
{
    FFlushDoneEvent.ResetEvent();
    FFlushEvent.SetEvent();
    FFlushAsked = true;
}

bool TRsCommWriteThread::WaitForFlushDone(int Milliseconds)
{
    return FFlushDoneEvent.WaitFor(Milliseconds) == wrSignaled;
}

void TRsCommWriteThread::AnswerFlush()
{
    if (FFlushEvent.WaitFor(0) != wrSignaled)
        return;
    FFlushEvent.ResetEvent();
    FFlushDoneEvent.SetEvent();
}

bool TRsCommWriteThread::WriteData(const void* Data, int N)
{
    const auto* bytes = static_cast<const uint8_t*>(Data);
    std::unique_lock<TRsCriticalSection> lock(FComm.FWriteLock);
    TRsTimeout timeout;
    timeout.Start(static_cast<uint32_t>(std::max(FComm.FBuffers->WriteTimeout(), 0)));
    // Behind queued bytes, which the thread writes out as the driver takes
    // them, new ones are only queued; when they do not fit, the room the
    // thread makes is waited for. Only the thread then waits for the driver:
    // a caller waiting beside it would make every bit of room the driver
    // makes wake two threads. More than the queue holds is never taken: only
    // the time-out ends that wait.
    while (!FComm.FFailed && FQueue.Count() + N > FQueue.Capacity()) {
        if (timeout.Expired())
            return false;
        FRoom.wait_for(lock, std::chrono::milliseconds(timeout.Remaining() + 1));
    }
    if (FComm.FFailed)
        return false;
    if (FQueue.Count() == 0) {
        // Nothing queued: the bytes go to the driver as far as it takes them
        // now, the rest is queued.
        const ssize_t written = FComm.FDevice.Write(bytes, static_cast<std::size_t>(N));
        if (written == N) {
            // While the driver still sends, the thread looks at it in turn
            // (CheckSent) and reports the drain: only the start of a send is
            // news to it. Waking it for every write would make a fast writer
            // take turns with it for the lock.
            if (!FSending)
                DirectWriteSent();
            return true;
        }
        if (written < 0 && errno != EAGAIN) {
            lock.unlock();
            WriteFailed();
            return false;
        }
        if (written > 0) {
            bytes += written;
            N -= static_cast<int>(written);
        }
    }
    // The data event is set from the first queued byte until the queue drains.
    FQueued = true;
    if (FQueue.Count() == 0)
        FDataEvent.SetEvent();
    FQueue.Add(bytes, N);
    return true;
}

bool TRsCommWriteThread::WriteOutside(std::unique_lock<TRsCriticalSection>& Lock)
{
    int error = 0;
    for (bool progress = true; progress && FQueue.Count() > 0;) {
        const std::span<const uint8_t> front = FQueue.Front();
        FWriting = true;
        Lock.unlock();
        const ssize_t n = FComm.FDevice.Write(front.data(), front.size());
        const int writeError = n < 0 ? errno : 0;
        Lock.lock();
        FWriting = false;
        // A part taken: the driver is full, no use asking again now.
        progress = n > 0 && static_cast<std::size_t>(n) == front.size();
        if (n > 0)
            FQueue.Remove(static_cast<int>(n));
        else if (n < 0 && writeError != EAGAIN)
            error = writeError;
    }
    FQueued = FQueue.Count() > 0;
    // Also releases a caller that waited for the write to end.
    FRoom.notify_all();
    return error == 0;
}

void TRsCommWriteThread::WaitForRoom(int Milliseconds)
{
    pollfd events[2] = {
        {FCloseEvent.Handle(), POLLIN, 0},
        {FComm.FDevice.Handle(), POLLOUT, 0},
    };
    WaitForHandles(events, Milliseconds);
}

void TRsCommWriteThread::QueueDrained()
{
    int sending = 0;
    FSending = FComm.FDevice.OutQueue(sending) == 0 && sending > 0;
    if (!FSending)
        FComm.PostEvents(EV_TXEMPTY);
}

void TRsCommWriteThread::DirectWriteSent()
{
    // While a notice waits for the main thread, a drain before it gets there
    // goes with that notice: whether this send has drained is looked at then
    // (NoticeTaken) instead of asking the driver after every write.
    if (FComm.FPostedEvents & EV_TXEMPTY) {
        FUnlooked = true;
        return;
    }
    QueueDrained();
    if (FSending)
        FDataEvent.SetEvent();
}

void TRsCommWriteThread::NoticeTaken()
{
    const std::lock_guard<TRsCriticalSection> guard(FComm.FWriteLock);
    if (!FUnlooked)
        return;
    FUnlooked = false;
    // Watched already, or queued bytes whose drain the thread reports.
    if (FSending || FQueue.Count() > 0)
        return;
    int sending = 0;
    FSending = FComm.FDevice.OutQueue(sending) == 0 && sending > 0;
    if (FSending)
        FDataEvent.SetEvent();
}

void TRsCommWriteThread::CheckSent()
{
    const std::lock_guard<TRsCriticalSection> guard(FComm.FWriteLock);
    // Bytes queued meanwhile are written first; their drain is watched then.
    if (FSending && FQueue.Count() == 0)
        QueueDrained();
}

void TRsCommWriteThread::Execute()
{
    bool pending = false;
    while (!FTerminated) {
        if (!pending) {
            pollfd events[3] = {
                {FCloseEvent.Handle(), POLLIN, 0},
                {FDataEvent.Handle(), POLLIN, 0},
                {FFlushEvent.Handle(), POLLIN, 0},
            };
            const int ready = WaitForHandles(events, FSending ? kSendingPollMs : -1);
            if (ready < 0) {
                FCloseEvent.WaitFor(10);
                continue;
            }
            if (events[0].revents)
                break;
            if (ready == 0) {
                CheckSent();
                continue;
            }
            if (!events[1].revents) {
                // A flush: answered here when the queue is idle, else once
                // it has drained.
                const std::lock_guard<TRsCriticalSection> guard(FComm.FWriteLock);
                if (FQueue.Count() == 0)
                    AnswerFlush();
                continue;
            }
        }
        pending = WritePending(pending);
    }
}

bool TRsCommWriteThread::WritePending(bool RoomWaitedFor)
{
    // Bytes were queued because the driver was full a moment ago: the thread
    // waits for room before it takes the lock, which the writer that queued
    // them may still hold. A flush wakes it too, in case a failed write of
    // that writer has dropped the queue meanwhile.
    if (!RoomWaitedFor && FQueued) {
        pollfd events[3] = {
            {FCloseEvent.Handle(), POLLIN, 0},
            {FComm.FDevice.Handle(), POLLOUT, 0},
            {FFlushEvent.Handle(), POLLIN, 0},
        };
        WaitForHandles(events, -1);
        if (FTerminated)
            return false;
    }
    bool failed;
    {
        std::unique_lock<TRsCriticalSection> lock(FComm.FWriteLock);
        const bool queued = FQueue.Count() > 0;
        failed = !WriteOutside(lock);
        if (!failed && FQueue.Count() == 0) {
            // Under the lock, so that bytes queued in between are not lost.
            FDataEvent.ResetEvent();
            if (queued)
                QueueDrained();
            // Most drains come without a flush asked for: no system call then.
            // A flush asked for just now is answered when its event wakes
            // the thread.
            if (FFlushAsked.exchange(false))
                AnswerFlush();
            return false;
        }
    }
    if (failed) {
        WriteFailed();
        return false;
    }
    // The driver is full: wait for room or a close.
    WaitForRoom(-1);
    return true;
}

void TRsCommWriteThread::WriteFailed()
{
    bool first;
    {
        std::unique_lock<TRsCriticalSection> lock(FComm.FWriteLock);
        // A write of the thread's own under way ends first: a caller's
        // failure may come while the thread writes what another caller
        // queued after it.
        FRoom.wait(lock, [this] { return !FWriting; });
        FQueue.Remove(FQueue.Count());
        FQueued = false;
        FDataEvent.ResetEvent();
        FSending = false;
        first = FComm.LatchFailure();
    }
    FRoom.notify_all();
    if (first)
        FComm.PostEvents(EV_ERR);
}
