#!/usr/bin/env bash
# Builds the web page into build-web/site/: the fonts, pictures and the native programs the
# browser tests compare with (build-web/native), the editor and the slide show for the browser
# (build-web/wasm, Emscripten), and the static site around them. Serve the folder with any static
# server: python3 -m http.server -d build-web/site
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
out=$PWD/build-web
# em++ runs its JS optimizer with the system node, which finds Debian's JS modules only here.
export NODE_PATH=/usr/share/nodejs

cmake -S . -B "$out/native" -G Ninja -DZQ_WERROR=ON >/dev/null
cmake --build "$out/native" --target zq2 zq2demo fonts zq2_resources demo_pictures

emcmake cmake -S . -B "$out/wasm" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZQ_WERROR=ON \
  -DZQ_NATIVE_BUILD="$out/native" -DZQ_SITE="$out/site" >/dev/null
cmake --build "$out/wasm"

dist=$out/native/dist
mkdir -p "$out/site/data"
cp web/site/* "$out/site/"
for page in zq2:'zq2 — 아이콘 에디터 · icon editor' zq2demo:'zq2demo — 슬라이드 쇼 · slide show'; do
  sed -e "s/@PROGRAM@/${page%%:*}/g" -e "s/@TITLE@/${page#*:}/g" web/program.html >"$out/site/${page%%:*}.html"
done
cp "$dist"/ZQ2.ZQT "$dist"/MELL_*.DFT "$dist"/*.ZQ2 "$dist"/FONTS-LICENSE "$out/site/data/"
echo "The page is in $out/site"
