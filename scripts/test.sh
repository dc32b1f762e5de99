#!/usr/bin/env bash
# Checks that every source is formatted and every shell script passes shellcheck, then builds and
# runs the whole test suite twice: a normal build, then one with AddressSanitizer and
# UndefinedBehaviorSanitizer in its own build directory; then the Debian package as a package build
# makes it (CMake's default generator, no tests, hardened) and its checks; then the web page, its
# lint and its browser tests. Warnings are errors in the test builds. JOBS limits the parallel jobs
# (default: one a core).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
echo "== format"
scripts/format.sh --check
echo "== shellcheck"
git ls-files -z '*.sh' .ci/run | xargs -0 shellcheck -S warning
jobs=${JOBS:-$(nproc)}
for variant in build:OFF build-asan:ON; do
  dir=${variant%%:*} sanitize=${variant##*:}
  echo "== $dir (sanitizers $sanitize)"
  cmake -S . -B "$dir" -G Ninja -DZQ_WERROR=ON -DZQ_SANITIZE="$sanitize" >/dev/null
  cmake --build "$dir" -j "$jobs"
  ASAN_OPTIONS=detect_leaks=1 ctest --test-dir "$dir" -j "$jobs" --output-on-failure
done

echo "== build-package (the Debian package)"
JOBS=$jobs scripts/package.sh

# The web page: built with Emscripten and tested in Debian's headless Chromium.
echo "== build-web (the editor and the slide show in a browser)"
scripts/web.sh
(cd web && npm ci --no-audit --no-fund --loglevel=error && npm run lint && npm test)
