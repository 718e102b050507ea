#pragma once
// The output queue: a ring of fixed capacity, allocated once; bytes are added
// behind the queued ones and removed from the front, moving none of the rest.
#include <cstdint>
#include <memory>
#include <span>

class TRsCommBuffer {
public:
    explicit TRsCommBuffer(int Capacity);

    int Capacity() const { return FCapacity; }
    int Count() const { return FCount; }
    // The oldest bytes, up to the end of the block: what goes out next.
    std::span<const uint8_t> Front() const;
    // The caller makes sure that N bytes fit.
    void Add(const void* Data, int N);
    // Drops N bytes from the front.
    void Remove(int N);

private:
    int FCapacity;
    std::unique_ptr<uint8_t[]> FData;
    int FHead = 0;   // where the oldest byte is
    int FCount = 0;
};
