// The leak checker and dynamic TLS (the thread-local variables of a library
// loaded with dlopen, as the Firebird engine is): a check made while threads
// keep heap blocks there survives whatever address malloc gave those
// threads' TLS blocks, and reports nothing.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sanitizer/lsan_interface.h>

#include <chrono>
#include <cstdint>
#include <future>
#include <memory>
#include <thread>
#include <vector>

#include "tests/support/patience.h"

namespace {

using TSlotFunction = void** (*)();

// Where a TLS block starts when the run-time's DTLS record takes the 16
// bytes before it for a header giving the block's address and size.
constexpr std::uintptr_t kPageSize = 4096;
constexpr std::uintptr_t kHeaderReadOffset = 16;
// Threads started, at most, until one's block starts there.
constexpr int kMaxHolders = 64;

struct TLibraryCloser {
    void operator()(void* handle) const { dlclose(handle); }
};

// Puts a heap block into the calling thread's slot and keeps it there until
// `release`. `placed` tells whether the thread's TLS block starts where the
// header would be read.
void HoldBlockInSlot(TSlotFunction slotOf, std::promise<bool> placed, std::shared_future<void> release)
{
    // The first use allocates the thread's TLS block.
    void** slot = slotOf();
    *slot = new int(7);
    placed.set_value(reinterpret_cast<std::uintptr_t>(slot) % kPageSize == kHeaderReadOffset);
    release.wait();
    delete static_cast<int*>(*slot);
    *slot = nullptr;
}

// Threads holding blocks in their slots; released and joined when this goes.
class TSlotHolders {
public:
    explicit TSlotHolders(TSlotFunction slotOf) : FSlotOf(slotOf), FReleased(FRelease.get_future().share()) {}
    TSlotHolders(const TSlotHolders&) = delete;
    TSlotHolders& operator=(const TSlotHolders&) = delete;
    ~TSlotHolders()
    {
        FRelease.set_value();
        for (std::thread& thread : FThreads)
            thread.join();
    }

    // Starts one more holder: whether its TLS block starts where the header
    // would be read, once its block is in place.
    std::future<bool> Add()
    {
        std::promise<bool> placed;
        std::future<bool> answer = placed.get_future();
        FThreads.emplace_back(HoldBlockInSlot, FSlotOf, std::move(placed), FReleased);
        return answer;
    }

private:
    TSlotFunction FSlotOf;
    std::promise<void> FRelease;
    std::shared_future<void> FReleased;
    std::vector<std::thread> FThreads;
};

TEST(LeakCheckDynamicTls, LiveThreadsHoldingBlocksThereAreCheckedWhereverTheirTlsBlockStarts)
{
    std::unique_ptr<void, TLibraryCloser> library(dlopen(LIGHTING_DYNAMIC_TLS_LIBRARY, RTLD_NOW | RTLD_LOCAL));
    ASSERT_TRUE(library) << dlerror();
    auto slotOf = reinterpret_cast<TSlotFunction>(dlsym(library.get(), "LightingDynamicTlsSlot"));
    ASSERT_NE(slotOf, nullptr) << dlerror();

    TSlotHolders holders(slotOf);
    bool headerRead = false;
    for (int i = 0; i < kMaxHolders && !headerRead; ++i) {
        std::future<bool> placed = holders.Add();
        ASSERT_EQ(placed.wait_for(std::chrono::milliseconds(kPatienceMs)), std::future_status::ready);
        headerRead = placed.get();
    }
    ASSERT_TRUE(headerRead) << "no TLS block of " << kMaxHolders << " threads started " << kHeaderReadOffset
                            << " bytes into a page";

    // Stops every thread and scans them, the holders' TLS blocks included.
    EXPECT_EQ(__lsan_do_recoverable_leak_check(), 0);
}

} // namespace
