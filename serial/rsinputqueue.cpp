#include "serial/rsinputqueue.h"

#include <algorithm>
#include <cstring>

TRsInputQueue::TRsInputQueue(int Capacity)
    : FCapacity(Capacity), FData(std::make_unique<uint8_t[]>(static_cast<std::size_t>(Capacity)))
{
}

std::span<uint8_t> TRsInputQueue::Room()
{
    const int tail = (FHead + FCount) % FCapacity;
    const int free = std::min(FCapacity - FCount, FCapacity - tail);
    return {FData.get() + tail, static_cast<std::size_t>(free)};
}

int TRsInputQueue::Take(void* Buffer, int N)
{
    auto* const bytes = static_cast<uint8_t*>(Buffer);
    const int taken = std::min(N, FCount);
    const int first = std::min(taken, FCapacity - FHead);
    std::memcpy(bytes, FData.get() + FHead, static_cast<std::size_t>(first));
    std::memcpy(bytes + first, FData.get(), static_cast<std::size_t>(taken - first));
    FHead = (FHead + taken) % FCapacity;
    FCount -= taken;
    return taken;
}
