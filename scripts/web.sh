#!/usr/bin/env bash
# Builds the web page into build-web/site/: the fonts, pictures, icons and the native programs the
# browser tests compare with (build-web/native), the editor, the slide show and the page's image
# code for the browser (build-web/wasm, Emscripten), and the static site around them, with the
# service worker that keeps this build of it. Serve the folder with any static server:
# python3 -m http.server -d build-web/site
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
out=$PWD/build-web
# em++ runs its JS optimizer with the system node, which finds Debian's JS modules only here.
export NODE_PATH=/usr/share/nodejs

cmake -S . -B "$out/native" -G Ninja -DZQ_WERROR=ON >/dev/null
cmake --build "$out/native" --target zq2 zq2demo zq2tool fonts zq2_resources demo_pictures desktop_data

emcmake cmake -S . -B "$out/wasm" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZQ_WERROR=ON \
  -DZQ_NATIVE_BUILD="$out/native" -DZQ_SITE="$out/wasm/site" >/dev/null
cmake --build "$out/wasm"

# The site is laid out anew each time, so that it holds this build's files and no others.
site=$out/site
dist=$out/native/dist
rm -rf "$site.new"
mkdir -p "$site.new/data" "$site.new/icons"
cp "$out"/wasm/site/* web/site/* "$site.new/"
for page in zq2:'zq2 — 아이콘 에디터 · icon editor' zq2demo:'zq2demo — 슬라이드 쇼 · slide show'; do
  sed -e "s/@PROGRAM@/${page%%:*}/g" -e "s/@TITLE@/${page#*:}/g" web/program.html >"$site.new/${page%%:*}.html"
done
cp "$dist"/ZQ2.ZQT "$dist"/MELL_*.DFT "$dist"/*.ZQ2 "$dist"/FONTS-LICENSE "$site.new/data/"
for icon in "$out"/native/data/icons/*x*/apps/zq2*.png; do
  size=$(basename "$(dirname "$(dirname "$icon")")")
  cp "$icon" "$site.new/icons/$(basename "$icon" .png)-${size%%x*}.png"
done

# The service worker keeps every file of the site under the build's version, the hash of them all.
files=$(cd "$site.new" && find . -type f | sed 's|^\./||' | LC_ALL=C sort)
version=$(cd "$site.new" && sha256sum $files | sha256sum | cut -c1-16)
{
  echo "const kVersion = '$version';"
  printf "const kFiles = ['./'"
  printf ", '%s'" $files
  echo "];"
  cat web/sw.js
} >"$site.new/sw.js"

rm -rf "$site"
mv "$site.new" "$site"
echo "The page is in $site"
