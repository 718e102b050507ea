// The run-time options of the sanitizer build (LIGHTING_SANITIZE), linked into
// every target of that build. The environment's ASAN_OPTIONS, LSAN_OPTIONS
// and UBSAN_OPTIONS still override them.

extern "C" {

// A test asks for a block no machine has and expects the allocation to fail
// as it does in an ordinary build (std::bad_alloc), not the process to end.
const char* __asan_default_options()
{
    return "allocator_may_return_null=1:detect_leaks=1";
}

// Leaks are reported, except the caches the window system's libraries keep
// for the process's lifetime (the file lists them).
const char* __lsan_default_options()
{
    return "suppressions=" LIGHTING_LEAK_SUPPRESSIONS ":print_suppressions=0";
}

const char* __ubsan_default_options()
{
    return "print_stacktrace=1:halt_on_error=1";
}

}
