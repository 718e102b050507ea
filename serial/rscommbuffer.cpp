#include "serial/rscommbuffer.h"

#include <algorithm>
#include <cstring>

TRsCommBuffer::TRsCommBuffer(int Capacity)
    : FCapacity(Capacity), FData(std::make_unique<uint8_t[]>(static_cast<std::size_t>(Capacity)))
{
}

std::span<const uint8_t> TRsCommBuffer::Front() const
{
    return {FData.get() + FHead, static_cast<std::size_t>(std::min(FCount, FCapacity - FHead))};
}

void TRsCommBuffer::Add(const void* Data, int N)
{
    const auto* const bytes = static_cast<const uint8_t*>(Data);
    const int tail = (FHead + FCount) % FCapacity;
    const int first = std::min(N, FCapacity - tail);
    std::memcpy(FData.get() + tail, bytes, static_cast<std::size_t>(first));
    std::memcpy(FData.get(), bytes + first, static_cast<std::size_t>(N - first));
    FCount += N;
}

void TRsCommBuffer::Remove(int N)
{
    FHead = (FHead + N) % FCapacity;
    FCount -= N;
}
