#pragma once

#include <cstdio>
#include <cstdlib>

// A broken property is a crash, so libFuzzer keeps the input that shows it.
#define KEZ_FUZZ_CHECK(condition)                                                   \
    do {                                                                            \
        if (!(condition)) {                                                         \
            std::fprintf(stderr, "%s:%d: %s does not hold\n", __FILE__, __LINE__, #condition); \
            std::abort();                                                           \
        }                                                                           \
    } while (false)
