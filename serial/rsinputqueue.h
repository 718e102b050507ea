#pragma once
// The input queue: bytes read ahead from the device, waiting for the main
// thread. A ring of fixed capacity, allocated once: taking a few bytes from
// the front moves none of the rest. One thread adds, another takes, the
// counts under the owner's lock; the adding thread may fill Room() without
// that lock, since taking never touches the free bytes.
#include <cstdint>
#include <memory>
#include <span>

class TRsInputQueue {
public:
    explicit TRsInputQueue(int Capacity);

    int Capacity() const { return FCapacity; }
    int Count() const { return FCount; }
    bool Full() const { return FCount == FCapacity; }
    // The free bytes behind the queued ones, up to the end of the block:
    // where the next bytes go (empty when full).
    std::span<uint8_t> Room();
    // Counts the first N bytes of Room() as queued.
    void Commit(int N) { FCount += N; }
    // Copies up to N bytes from the front into Buffer and drops them; the
    // number taken.
    int Take(void* Buffer, int N);

private:
    int FCapacity;
    std::unique_ptr<uint8_t[]> FData;
    int FHead = 0;   // where the oldest byte is
    int FCount = 0;
};
