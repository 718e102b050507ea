#pragma once
// How long a test waits for something it expects to happen (a window shown,
// a timer fired, bytes arrived, a thread ended) before it gives up. Long, so
// that a loaded machine (the whole suite side by side, the sanitizer build)
// still sees it happen; every wait ends as soon as what it waits for comes,
// so a passing test never waits this long.
inline constexpr int kPatienceMs = 60000;
