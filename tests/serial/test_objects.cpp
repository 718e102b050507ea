// The port's small building blocks: the tick time-out, the output queue's
// block, the input queue's ring and the manual-reset wait event.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <span>
#include <string>
#include <thread>

#include "serial/rscommbuffer.h"
#include "serial/rsinputqueue.h"
#include "serial/rsobjects.h"
#include "serial/rsutils.h"

TEST(RsTimeout, CountsTheTicksAcrossTheWrapOfTheCounter)
{
    struct TCase {
        uint32_t Start, Limit, Now;
        bool Expired;
        uint32_t Remaining;
    };
    const TCase cases[] = {
        {100, 1000, 100, false, 1000},
        {100, 1000, 1100, false, 0},                   // exactly the limit has not expired yet
        {100, 1000, 1101, true, 0},
        {0xFFFFFF00u, 1000, 0x000002E7u, false, 1},     // 999 ms across the wrap
        {0xFFFFFF00u, 1000, 0x000002E9u, true, 0},      // 1001 ms across the wrap
        {0xFFFFFFFFu, 0, 0, true, 0},
        {0x80000000u, 0x7FFFFFFFu, 0xFFFFFFFEu, false, 1},
    };
    for (const TCase& c : cases) {
        TRsTimeout timeout;
        timeout.StartAt(c.Start, c.Limit);
        EXPECT_EQ(timeout.ExpiredAt(c.Now), c.Expired) << std::hex << c.Start << " -> " << c.Now;
        EXPECT_EQ(timeout.RemainingAt(c.Now), c.Remaining) << std::hex << c.Start << " -> " << c.Now;
    }
}

TEST(RsCommBuffer, RemovesFromTheFrontAndKeepsTheOrderAcrossTheEndOfItsBlock)
{
    TRsCommBuffer queue(8);
    const auto front = [&] {
        const std::span<const uint8_t> bytes = queue.Front();
        return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    };
    const uint8_t* const block = queue.Front().data();
    EXPECT_EQ(front(), "");
    queue.Add("abcdef", 6);
    queue.Remove(2);
    EXPECT_EQ(queue.Front().data(), block + 2);   // nothing moved
    queue.Add("ghij", 4);   // written across the end of the block
    ASSERT_EQ(queue.Count(), 8);
    EXPECT_EQ(front(), "cdefgh");   // up to the end of the block
    queue.Remove(5);
    EXPECT_EQ(front(), "h");
    queue.Remove(1);
    EXPECT_EQ(front(), "ij");   // then from its start
    EXPECT_EQ(queue.Front().data(), block);
    queue.Remove(2);
    EXPECT_EQ(queue.Count(), 0);
    EXPECT_EQ(queue.Capacity(), 8);
}

namespace {

// Queues all of Bytes through the queue's room, as the event thread's
// reads would (the caller makes sure they fit).
void QueueAll(TRsInputQueue& Queue, const std::string& Bytes)
{
    for (std::size_t done = 0; done < Bytes.size();) {
        const std::span<uint8_t> room = Queue.Room();
        const std::size_t n = std::min(room.size(), Bytes.size() - done);
        ASSERT_GT(n, 0u);
        std::memcpy(room.data(), Bytes.data() + done, n);
        Queue.Commit(static_cast<int>(n));
        done += n;
    }
}

} // namespace

TEST(RsInputQueue, KeepsTheOrderAcrossTheEndOfItsBlock)
{
    TRsInputQueue queue(8);
    const auto take = [&](int N) {
        std::string bytes(static_cast<std::size_t>(N), '\0');
        bytes.resize(static_cast<std::size_t>(queue.Take(bytes.data(), N)));
        return bytes;
    };
    QueueAll(queue, "abcdef");
    EXPECT_EQ(take(4), "abcd");
    QueueAll(queue, "ghijkl");   // written across the end of the block
    EXPECT_TRUE(queue.Full());
    EXPECT_EQ(take(5), "efghi");   // read across the end
    EXPECT_EQ(queue.Count(), 3);
    EXPECT_EQ(take(10), "jkl");   // no more than there is
    EXPECT_EQ(queue.Count(), 0);
    EXPECT_EQ(take(1), "");
    QueueAll(queue, "mnopqrst");   // the whole block, from its middle
    EXPECT_EQ(take(8), "mnopqrst");
    EXPECT_EQ(queue.Capacity(), 8);
}

// The event thread reads straight into the free bytes behind the queued ones.
TEST(RsInputQueue, QueuesWhatIsWrittenIntoItsRoomUpToTheEndOfItsBlock)
{
    TRsInputQueue queue(8);
    const auto fill = [&](const std::string& Bytes) {
        const std::span<uint8_t> room = queue.Room();
        const int n = static_cast<int>(std::min(room.size(), Bytes.size()));
        std::memcpy(room.data(), Bytes.data(), static_cast<std::size_t>(n));
        queue.Commit(n);
        return n;
    };
    const auto take = [&](int N) {
        std::string bytes(static_cast<std::size_t>(N), '\0');
        bytes.resize(static_cast<std::size_t>(queue.Take(bytes.data(), N)));
        return bytes;
    };
    EXPECT_EQ(fill("abcdef"), 6);
    EXPECT_EQ(take(4), "abcd");
    EXPECT_EQ(fill("ghijkl"), 2);   // the room ends with the block
    EXPECT_EQ(fill("ijkl"), 4);     // and goes on at its start
    EXPECT_TRUE(queue.Full());
    EXPECT_TRUE(queue.Room().empty());
    EXPECT_EQ(take(8), "efghijkl");
    EXPECT_EQ(queue.Room().size(), 4u);   // behind nothing, from where the next byte goes
}

TEST(RsWaitEvent, StaysSignalledUntilReset)
{
    TRsWaitEvent event;
    EXPECT_EQ(event.WaitFor(0), wrTimeout);
    event.SetEvent();
    event.SetEvent();
    EXPECT_EQ(event.WaitFor(0), wrSignaled);
    EXPECT_EQ(event.WaitFor(0), wrSignaled);
    event.ResetEvent();
    EXPECT_EQ(event.WaitFor(0), wrTimeout);
}

TEST(RsWaitEvent, WakesAThreadWaitingWithoutLimit)
{
    TRsWaitEvent event;
    TRsWaitResult result = wrError;
    std::thread waiter([&] { result = event.WaitFor(-1); });
    event.SetEvent();
    waiter.join();
    EXPECT_EQ(result, wrSignaled);
}
