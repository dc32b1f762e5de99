#!/usr/bin/env bash
# Builds the fuzzing harnesses with clang's libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer
# in build-fuzz/ and runs each of them for SECONDS (default 60), all at once, starting from the
# seed corpus in fuzz/corpus/. Prints "NAME: N runs, K crashes" for each; exits non-zero when any
# found something, whose input is left in build-fuzz/findings/NAME/.
# Usage: scripts/fuzz.sh [SECONDS] [NAME...]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift || true
scripts/deps.sh
mkdir -p build-fuzz
if ! { CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DZQ_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo &&
    cmake --build build-fuzz -j "$(nproc)"; } >build-fuzz/build.log 2>&1; then
    tail -30 build-fuzz/build.log
    exit 1
fi
names=("$@")
((${#names[@]})) || mapfile -t names < <(sed -n 's/^zq_fuzz_harness(\([a-z_]*\) .*/\1/p' fuzz/harnesses.cmake)

# The harnesses change their current directory: every path they are given is absolute.
top=$PWD/build-fuzz
run() {  # run NAME: the fuzzer's own corpus grows in build-fuzz/corpus/NAME, findings go apart
    local name=$1 out=$top/findings/$1 log=$top/logs/$1.log
    mkdir -p "$out" "$top/corpus/$name" "$top/logs"
    touch "$top/logs/$name.start"  # what this run finds is newer; older findings stay for reference
    ASAN_OPTIONS=detect_leaks=1 "$top/fuzz/$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -malloc_limit_mb=1024 -print_final_stats=1 -artifact_prefix="$out/" "$top/corpus/$name" \
        "$PWD/fuzz/corpus/$name" >"$log" 2>&1 || true
    local runs crashes
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
    crashes=$(find "$out" -type f -newer "$top/logs/$name.start" | wc -l)
    echo "$name: ${runs:-0} runs, $crashes crashes"
}

for name in "${names[@]}"; do run "$name" & done >build-fuzz/summary.txt
wait
sort build-fuzz/summary.txt
! grep -qv ' 0 crashes$' build-fuzz/summary.txt
