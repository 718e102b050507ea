// The run-time options of the sanitizer build (LIGHTING_SANITIZE), linked into
// every target of that build, so that a test run by hand, a test's discovery
// and the program a test starts get them too. The environment's ASAN_OPTIONS,
// LSAN_OPTIONS and UBSAN_OPTIONS still override them.

extern "C" {

// allocator_may_return_null: a request the allocator cannot serve (a stream
// asked to grow to 2^62 bytes) fails as it does without the sanitizer instead
// of ending the process.
// intercept_tls_get_addr=0: the run-time keeps no record of dynamic TLS (the
// thread-local variables of libraries loaded with dlopen, such as the
// Firebird engine). That record takes a block malloc placed 16 bytes into a
// page for one carrying a header of an older C library, reads its bounds
// from the allocator's chunk header before it, and the leak checker's tracer
// dies scanning that range ("Tracer caught signal 11") whenever the thread
// is alive at the check. Without the record the checker still scans those
// blocks: it takes everything the dynamic linker allocates as a root.
const char* __asan_default_options()
{
    return "allocator_may_return_null=1:intercept_tls_get_addr=0";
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
