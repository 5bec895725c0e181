// Runs one fuzz target over its committed seeds, as libFuzzer would start from them, built with the
// ordinary compiler: fuzz_replay <name> <seed folder>. A target that its own seeds make fail ends
// the process (abort, or a sanitizer's report in a sanitizer build); a folder without seeds fails.
#include "FuzzTarget.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <target> <seed folder>\n", argv[0]);
        return 2;
    }
    const FuzzTarget* target = std::find_if(fuzzTargets, fuzzTargets + fuzzTargetCount,
                                            [name = argv[1]](const FuzzTarget& t) { return std::strcmp(t.name, name) == 0; });
    if (target == fuzzTargets + fuzzTargetCount) {
        std::fprintf(stderr, "no fuzz target named %s\n", argv[1]);
        return 2;
    }
    // Started as libFuzzer starts it: with the process's own arguments, without the seed folder; a target asked to
    // write its seeds (BRIMLOW_FUZZ_WRITE_SEEDS) does so here and ends.
    int targetArgc = 1;
    char** targetArgv = argv;
    if (target->init)
        target->init(&targetArgc, &targetArgv);
    std::error_code error;
    std::vector<std::filesystem::path> seeds;
    for (const auto& entry : std::filesystem::directory_iterator(argv[2], error)) {
        if (entry.is_regular_file())
            seeds.push_back(entry.path());
    }
    if (error || seeds.empty()) {
        std::fprintf(stderr, "no seeds in %s\n", argv[2]);
        return 1;
    }
    std::sort(seeds.begin(), seeds.end());
    for (const std::filesystem::path& seed : seeds) {
        std::ifstream file(seed, std::ios::binary);
        const std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        if (!file.good() && !file.eof()) {
            std::fprintf(stderr, "cannot read %s\n", seed.c_str());
            return 1;
        }
        std::printf("%s\n", seed.filename().c_str());
        std::fflush(stdout);
        target->run(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    }
    std::printf("%s: %zu seeds replayed\n", target->name, seeds.size());
    std::fflush(stdout);
    // Ended as libFuzzer ends a run: the targets keep their application and rigs in statics made
    // for the fuzzer's whole life, whose order of destruction nothing sets.
    std::_Exit(0);
}
