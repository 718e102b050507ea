#pragma once
// The write thread of an open port: writes what WriteData queued, as much as
// the driver takes at a time, and tells the main thread (without waiting for
// it) when everything written has left the port: the queue has drained and
// so has the driver's own output queue (EV_TXEMPTY; drains before the main
// thread got to the last notice make one notice). A failed write ends the
// transfer: the queue is dropped, the device counts as failed (EV_ERR) and
// later writes are refused until the port is opened again. A caller that
// wants to know the thread is idle asks for a flush and waits for
// flush-done.
#include <atomic>
#include <condition_variable>
#include <mutex>

#include "platform/rtl/threads.h"
#include "serial/rscommbuffer.h"
#include "serial/rsobjects.h"

class TRsCustomComm;

class TRsCommWriteThread {
public:
    // Starts at once with an output queue of QueueSize bytes.
    TRsCommWriteThread(TRsCustomComm& Comm, int QueueSize, TThreadPriority Priority);
    TRsCommWriteThread(const TRsCommWriteThread&) = delete;
    TRsCommWriteThread& operator=(const TRsCommWriteThread&) = delete;
    // Stops and waits for the thread to end; queued bytes are dropped.
    ~TRsCommWriteThread();

    // Signals the close event.
    void Stop();
    // Asks the thread to signal flush-done once its queue is idle (at once
    // when nothing is queued); the queue is not touched.
    void Flush();
    // Waits up to Milliseconds for flush-done; whether it came.
    bool WaitForFlushDone(int Milliseconds);
    // On the caller's thread: with nothing queued, hands the bytes to the
    // driver as far as it takes them now and queues the rest; behind queued
    // bytes (the thread writes them out) queues them. When they do not fit,
    // it waits up to the port's WriteTimeout for the thread to make room;
    // false when there was none in time (always when N exceeds the queue) or
    // the device has failed.
    bool WriteData(const void* Data, int N);
    // On the main thread, as it raises an EV_TXEMPTY notice: a send that
    // went to the driver while the notice waited is looked at now; when the
    // driver still sends it, its drain is watched and reported later.
    void NoticeTaken();
    void SetPriority(TThreadPriority Value) { FThread.SetPriority(Value); }

private:
    void Execute();
    // Writes the queued bytes, waiting for the driver when it is full (first
    // unless RoomWaitedFor); whether bytes are left to write.
    bool WritePending(bool RoomWaitedFor);
    // On the thread, called with Lock held: hands queued bytes to the driver
    // as far as it takes them now, each write outside the lock (FWriting), so
    // that the caller can queue more meanwhile; false when the device failed.
    bool WriteOutside(std::unique_lock<TRsCriticalSection>& Lock);
    // Waits until the driver has room, the port closes or Milliseconds pass.
    void WaitForRoom(int Milliseconds);
    void WriteFailed();
    // With the write lock held, after bytes went to the driver and the queue
    // is empty: EV_TXEMPTY when the driver has sent them all, else the thread
    // watches the driver until it has.
    void QueueDrained();
    // With the write lock held, after a write went straight to the driver:
    // QueueDrained, and the thread is woken to watch a send that started.
    void DirectWriteSent();
    // The watch of QueueDrained, on the thread.
    void CheckSent();
    // With the write lock held and the queue empty: answers a flush asked for.
    void AnswerFlush();

    TRsCustomComm& FComm;
    TRsCommBuffer FQueue;   // under the port's write lock
    TRsWaitEvent FCloseEvent;
    TRsWaitEvent FFlushEvent;
    TRsWaitEvent FDataEvent;   // queued bytes wait, or the driver is to be watched
    TRsWaitEvent FFlushDoneEvent;
    std::condition_variable_any FRoom;   // bytes left the queue
    std::atomic<bool> FTerminated{false};
    std::atomic<bool> FQueued{false};       // bytes wait in the queue; changed under the write lock
    std::atomic<bool> FFlushAsked{false};   // a flush was asked for since the thread last answered one
    std::atomic<bool> FSending{false};      // the driver still sends what was written; changed under the write lock
    bool FWriting = false;   // the thread writes the queue's front outside the lock; under the write lock
    bool FUnlooked = false;  // a write went out while a notice waited (NoticeTaken); under the write lock

    TThread FThread;   // last: starts when everything above is ready
};
