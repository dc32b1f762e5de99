#!/usr/bin/env bash
# Installs the Debian packages the build, the programs and the tests need, when any is missing.
set -euo pipefail
packages=(
  build-essential cmake ninja-build pkg-config clang-format shellcheck
  libsdl2-dev libx11-dev libasound2-dev libpng-dev libgif-dev libfreetype-dev
  libgtest-dev libgmock-dev libbenchmark-dev libhangul-dev
  unifont xfonts-baekmuk fonts-dejavu-core
  xvfb xauth xdotool xterm
  strace
  dpkg-dev file lintian devscripts desktop-file-utils appstream groff-base shared-mime-info x11-utils
  emscripten chromium
  clang libclang-rt-14-dev
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
((${#missing[@]})) || exit 0
echo "Installing: ${missing[*]}"
sudo=()
[ "$(id -u)" = 0 ] || sudo=(sudo)
"${sudo[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
