#!/bin/bash
# Rewrites the committed seeds of every fuzz target that makes its own (fuzz/seeds/<name>/ for
# fuzz_<name>) from a fuzz build: scripts/write_fuzz_seeds.sh [build-fuzz]
# Run it after changing a writer the seeds come from, and commit what changed. Written seeds are
# named seed-<n>; other files in a seed folder are hand-picked and stay.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-fuzz}
for target in "$build"/bin/fuzz_*; do
    name=$(basename "$target")
    name=${name#fuzz_}
    grep -q BRIMLOW_FUZZ_WRITE_SEEDS "fuzz/fuzz_$name.cpp" || continue
    folder=fuzz/seeds/$name
    rm -f "$folder"/seed-*
    BRIMLOW_FUZZ_WRITE_SEEDS=$folder ASAN_OPTIONS=detect_leaks=0 "$target" >/dev/null 2>&1
    echo "$name: $(ls "$folder" | wc -l) seeds, $(du -sk --apparent-size "$folder" | cut -f1) KB"
done
