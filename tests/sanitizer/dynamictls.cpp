// A library the leak-check tests load with dlopen, so that its thread-local
// variable lives in dynamic TLS: a block the C library allocates with malloc
// in each thread at the variable's first use there.

namespace {

thread_local void* Slot = nullptr;

} // namespace

// The calling thread's slot; the first call in a thread allocates its block.
extern "C" void** LightingDynamicTlsSlot()
{
    return &Slot;
}
