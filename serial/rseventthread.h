#pragma once
// The event thread of an open port: waits with poll for received bytes, its
// wake-up event and, where the device has them, changes of the line counters
// and modem lines. Received bytes are read ahead into the port's input queue
// as they arrive, so the main thread finds everything that came in one
// hand-over; the events go to the main thread without waiting for it
// (TRsCustomComm::PostEvents), and those that come before it got to the last
// ones go with them. In a stream of received bytes (some went over less than
// a millisecond ago) the thread reads on while more are ready the moment one
// read is done, up to half the input queue or a millisecond, before it hands
// them over: waking the main thread can cost as much as the read. The first
// bytes after a pause go at once.
#include <atomic>
#include <chrono>
#include <cstdint>

#include "platform/comm/serialdevice.h"
#include "platform/rtl/threads.h"
#include "serial/rsobjects.h"

class TRsCustomComm;

class TRsCommEventThread {
public:
    // Starts at once, watching the port events of Mask.
    TRsCommEventThread(TRsCustomComm& Comm, uint32_t Mask, TThreadPriority Priority);
    TRsCommEventThread(const TRsCommEventThread&) = delete;
    TRsCommEventThread& operator=(const TRsCommEventThread&) = delete;
    // Stops and waits for the thread to end.
    ~TRsCommEventThread();

    // Marks the thread terminated and wakes it.
    void Stop();
    // Wakes the thread to look at the line again (a direct write waits to be
    // sent, the input queue has room again).
    void Wake();
    void SetPriority(TThreadPriority Value) { FThread.SetPriority(Value); }

private:
    using Clock = std::chrono::steady_clock;

    void Execute();
    // One wait; the events to hand over (0 for none).
    uint32_t WaitForEvents();
    // The events of the line state: counters, modem lines, input level,
    // a direct write sent.
    uint32_t LineEvents();
    bool NeedsPolling(bool InputQueueFull) const;
    // Holds the bytes just read for the next read, unless they are the first
    // after a pause; whether they are held.
    bool Hold();
    // Whether held bytes may wait for one more read, Queued bytes being in
    // the input queue.
    bool MayHold(int Queued) const;
    // Mask with EV_RXCHAR when bytes are held, which are handed over with it.
    uint32_t HandOver(uint32_t Mask);
    // Waits on the wake-up event only, longer each time the device fails.
    void BackOff();

    TRsCustomComm& FComm;
    const uint32_t FWatched;
    TRsWaitEvent FEvent;
    std::atomic<bool> FTerminated{false};

    TLineCounters FCounters;
    bool FHasCounters = false;
    int FModemLines = 0;
    bool FHasModemLines = false;
    const int FInputLimit;       // ceRx80Full: 80 % of ReadSize
    const int FInputCapacity;
    uint32_t FHeld = 0;          // EV_RXCHAR for bytes read ahead, not handed over yet
    Clock::time_point FHeldSince;
    Clock::time_point FRxHandedOver;   // when received bytes last went to the main thread
    bool FInputAboveLimit = false;
    int FBackOffMs = 0;

    TThread FThread;   // last: starts when everything above is ready
};
