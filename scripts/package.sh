#!/usr/bin/env bash
# Builds the Debian package from a fresh release build in build-package/ and checks it with
# lintian: build-package/zq2_<version>_<arch>.deb.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake -S . -B build-package -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build-package
(cd build-package && cpack -G DEB)
lintian --fail-on error build-package/zq2_*.deb
