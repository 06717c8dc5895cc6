#!/bin/sh
# Builds the libFuzzer targets with clang and runs each one for a bounded time; fails on the first
# crash, sanitizer report or broken property. Usage: tools/run-fuzzers.sh [seconds per target, 60]
# The build goes to $FUZZ_BUILD_DIR (default build/fuzz, the "fuzz" preset's) and the corpora grow in
# $FUZZ_BUILD_DIR/corpus, so later runs start from what earlier ones found.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${FUZZ_BUILD_DIR:-$root/build/fuzz}
seconds=${1:-60}

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DTRICIRCUIT_FUZZ=ON -DTRICIRCUIT_TESTS=OFF -DTRICIRCUIT_BENCH=OFF >/dev/null
ninja -C "$build" fuzz_profile_loader fuzz_prefs_file

for target in profile_loader prefs_file; do
    corpus="$build/corpus/$target"
    mkdir -p "$corpus"
    dict=""
    if [ "$target" = profile_loader ]; then dict="-dict=$root/tests/fuzz/profile.dict"; fi
    echo "== fuzz_$target for $seconds s"
    # shellcheck disable=SC2086
    "$build/tests/fuzz/fuzz_$target" -max_total_time="$seconds" -print_final_stats=1 $dict \
        -artifact_prefix="$build/corpus/$target-" "$corpus" "$root/tests/fuzz/seeds/$target"
done
