#pragma once

#include <cstdio>
#include <cstdlib>

// A broken invariant is a finding: abort, so libFuzzer keeps the input that caused it.
inline void fuzzCheck (bool condition, const char* what)
{
    if (! condition)
    {
        std::fprintf (stderr, "invariant broken: %s\n", what);
        std::abort();
    }
}
