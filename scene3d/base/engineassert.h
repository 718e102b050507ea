#pragma once
// The scene engine's checks of its own preconditions. A broken one raises the
// platform's EAssertionFailed; checks that name no message of their own carry
// "Assertion failure".
//
// The checks run in the drawing of every object of a frame, so a check that
// holds costs a test and nothing else: the message becomes a string only
// when the check breaks.
#include <string>

inline constexpr const char* AssertionFailureMessage = "Assertion failure";

// Raises EAssertionFailed with the message.
[[noreturn]] void EngineAssertFailed(const char* message);
[[noreturn]] void EngineAssertFailed(const std::string& message);

// Raises EAssertionFailed with the message unless the condition holds.
inline void EngineAssert(bool condition, const char* message = AssertionFailureMessage)
{
    if (!condition) [[unlikely]]
        EngineAssertFailed(message);
}

inline void EngineAssert(bool condition, const std::string& message)
{
    if (!condition) [[unlikely]]
        EngineAssertFailed(message);
}
