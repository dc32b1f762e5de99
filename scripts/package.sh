#!/usr/bin/env bash
# Builds the Debian package as a Debian package build does — a fresh build with CMake's default
# generator, no tests, and the hardening flags of dpkg-buildflags — in build-package/ (or the
# folder given), and checks it: lintian finds nothing even among its pedantic and informational
# tags, every program has every hardening feature, and the metainfo validates.
# Writes build-package/zq2_<version>_<arch>.deb.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
dir=${1:-build-package}
jobs=${JOBS:-$(nproc)}

# CMake reads the flags only when it first configures a build folder, hence a fresh one; it
# reads no CPPFLAGS, so they go with the compiler's flags, as debhelper passes them.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
CFLAGS="$(dpkg-buildflags --get CFLAGS) $(dpkg-buildflags --get CPPFLAGS)"
CXXFLAGS="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)"
LDFLAGS=$(dpkg-buildflags --get LDFLAGS)
export CFLAGS CXXFLAGS LDFLAGS
rm -rf "$dir"
cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=None -DBUILD_TESTING=OFF >/dev/null
cmake --build "$dir" -j "$jobs" >/dev/null
(cd "$dir" && cpack -G DEB >/dev/null)
deb=$(echo "$dir"/zq2_*.deb)

lintian --pedantic --display-info --fail-on error,warning,info,pedantic "$deb"
unpacked=$dir/unpacked
dpkg-deb -x "$deb" "$unpacked"
# Control-flow protection is no part of this dpkg's hardening set (a later one's "branch" adds it).
hardening-check --quiet --nocfprotection "$unpacked"/usr/bin/* "$unpacked"/usr/libexec/zq2/*
appstreamcli validate --no-net --pedantic "$unpacked"/usr/share/metainfo/*.xml >/dev/null
echo "$deb"
