#pragma once

#include <cstddef>
#include <cstdint>

// One fuzz target as the replay runs it: its name (fuzz_<name>, seeds in seeds/<name>/) and its
// entry points, renamed from libFuzzer's; init is null for a target without one.
struct FuzzTarget
{
    const char* name;
    int (*init)(int* argc, char*** argv);
    int (*run)(const uint8_t* data, size_t size);
};

// Every target, in a table written when the build is configured.
extern const FuzzTarget fuzzTargets[];
extern const int fuzzTargetCount;
