// The run-time options of the sanitizer build (LIGHTING_SANITIZE), linked into
// every target of that build, so that a test run by hand, a test's discovery
// and the program a test starts get them too. The environment's LSAN_OPTIONS
// and UBSAN_OPTIONS still override them.

extern "C" {

// A request the allocator cannot serve (a stream asked to grow to 2^62 bytes)
// fails as it does without the sanitizer instead of ending the process.
const char* __asan_default_options()
{
    return "allocator_may_return_null=1";
}

// Leaks are reported, except what the libraries listed in the file keep for
// the process's lifetime.
const char* __lsan_default_options()
{
    return "suppressions=" LIGHTING_LEAK_SUPPRESSIONS ":print_suppressions=0";
}

const char* __ubsan_default_options()
{
    return "print_stacktrace=1";
}

}
