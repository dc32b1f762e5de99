#!/usr/bin/env bash
# Builds the fuzzing harnesses with clang's libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer
# in build-fuzz/ and runs each of them for SECONDS (default 60), FUZZ_JOBS at a time (default: one a
# processor), starting from the seed corpus in fuzz/corpus/ and the seeds the build makes. Prints
# "NAME: N runs, E/s, K crashes" for each; exits non-zero when any found something, whose input is
# left in build-fuzz/findings/NAME/.
# Usage: [FUZZ_JOBS=N] scripts/fuzz.sh [SECONDS] [NAME...]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift || true
parallel=${FUZZ_JOBS:-$(nproc)}
scripts/deps.sh
mkdir -p build-fuzz
if ! { CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DZQ_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo &&
    cmake --build build-fuzz -j "$parallel"; } >build-fuzz/build.log 2>&1; then
    tail -30 build-fuzz/build.log
    exit 1
fi
names=("$@")
((${#names[@]})) || mapfile -t names < <(sed -n 's/^zq_fuzz_harness(\([a-z_]*\) .*/\1/p' fuzz/harnesses.cmake)

# The image readers take inputs as large as a sheet of pictures, within the memory that an image
# of that size needs; a file that costs more is a finding. Every other harness takes inputs up to
# its largest seed.
declare -A limits=(
    [tool_png]="-max_len=65536 -malloc_limit_mb=128 -rss_limit_mb=768"
    [tool_gif]="-max_len=65536 -malloc_limit_mb=128 -rss_limit_mb=768"
)
default_limits="-malloc_limit_mb=1024 -rss_limit_mb=2048"

# The harnesses change their current directory: every path they are given is absolute. Their drives
# go into a folder of this run, removed at its end however a harness ended, and in memory where
# there is a memory-backed folder: the programs' saves sync every file.
top=$PWD/build-fuzz
base=${TMPDIR:-/tmp}
[[ -z ${TMPDIR:-} && -d /dev/shm && -w /dev/shm ]] && base=/dev/shm
TMPDIR=$(mktemp -d "$base/zqfuzz-run.XXXXXX")
export TMPDIR
trap 'rm -rf "$TMPDIR"' EXIT
run() {  # run NAME: the fuzzer's own corpus grows in build-fuzz/corpus/NAME, findings go apart
    local name=$1 out=$top/findings/$1 log=$top/logs/$1.log
    mkdir -p "$out" "$top/corpus/$name" "$top/logs"
    touch "$top/logs/$name.start"  # what this run finds is newer; older findings stay for reference
    local seeds=()
    for dir in "$PWD/fuzz/corpus/$name" "$top/fuzz/seeds/$name"; do [[ -d $dir ]] && seeds+=("$dir"); done
    local flags
    read -ra flags <<<"${limits[$name]:-$default_limits}"
    ASAN_OPTIONS=detect_leaks=1 "$top/fuzz/$name" -max_total_time="$seconds" -timeout=10 "${flags[@]}" \
        -print_final_stats=1 -artifact_prefix="$out/" "$top/corpus/$name" "${seeds[@]}" >"$log" 2>&1 || true
    local runs rate crashes
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
    rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1)
    crashes=$(find "$out" -type f -newer "$top/logs/$name.start" | wc -l)
    echo "$name: ${runs:-0} runs, ${rate:-0}/s, $crashes crashes"
}

for name in "${names[@]}"; do
    while (($(jobs -rp | wc -l) >= parallel)); do wait -n; done
    run "$name" &
done >build-fuzz/summary.txt
wait
sort build-fuzz/summary.txt
! grep -qv ' 0 crashes$' build-fuzz/summary.txt
