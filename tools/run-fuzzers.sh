#!/bin/sh
# Builds the libFuzzer targets with clang and runs each one for a bounded time; fails on the first
# crash, sanitizer report or broken property. Usage: tools/run-fuzzers.sh [seconds per target, 60]
# The build goes to $FUZZ_BUILD_DIR (default build/fuzz, the "fuzz" preset's) and the corpora grow in
# $FUZZ_BUILD_DIR/corpus, so later runs start from what earlier ones found. Inputs reach 1 MB, so faults
# that only large files show (sizes, nesting, many entries) are within reach.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${FUZZ_BUILD_DIR:-$root/build/fuzz}
seconds=${1:-60}
targets="profile_loader prefs_file save_sequence scene_loader asset_files command_line"

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DTRICIRCUIT_FUZZ=ON -DTRICIRCUIT_TESTS=OFF -DTRICIRCUIT_BENCH=OFF >/dev/null
# shellcheck disable=SC2086
ninja -C "$build" $(for t in $targets; do printf 'fuzz_%s ' "$t"; done)

for target in $targets; do
    corpus="$build/corpus/$target"
    mkdir -p "$corpus"
    dict=""
    case $target in
        profile_loader|save_sequence) dict="-dict=$root/tests/fuzz/profile.dict" ;;
        scene_loader) dict="-dict=$root/tests/fuzz/scene.dict" ;;
    esac
    echo "== fuzz_$target for $seconds s"
    # shellcheck disable=SC2086
    "$build/tests/fuzz/fuzz_$target" -max_total_time="$seconds" -max_len=1048576 -timeout=20 -rss_limit_mb=4096 \
        -print_final_stats=1 $dict -artifact_prefix="$build/corpus/$target-" "$corpus" "$root/tests/fuzz/seeds/$target"
done
