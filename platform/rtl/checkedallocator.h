#pragma once
// An allocator that asks for memory without letting the allocator end the
// process: a request it cannot serve (however large) is std::bad_alloc, which
// the caller can turn into an error of its own. Containers that grow to sizes
// their users choose (memory streams) use it.
#include <cstddef>
#include <new>

template <class T>
struct TCheckedAllocator {
    using value_type = T;

    TCheckedAllocator() = default;
    template <class U>
    TCheckedAllocator(const TCheckedAllocator<U>&) noexcept
    {
    }

    T* allocate(std::size_t N)
    {
        if (N > static_cast<std::size_t>(-1) / sizeof(T))
            throw std::bad_alloc();
        void* const block = ::operator new(N * sizeof(T), std::nothrow);
        if (!block)
            throw std::bad_alloc();
        return static_cast<T*>(block);
    }
    void deallocate(T* Block, std::size_t) noexcept { ::operator delete(Block); }

    template <class U>
    bool operator==(const TCheckedAllocator<U>&) const noexcept
    {
        return true;
    }
};
