#!/usr/bin/env bash
# The launcher from its start to its window on the screen, against xterm, on an X server of its
# own (Xvfb, no window manager), taken in turn: medians and the ratio pair by pair.
#   bench/startup/startup.sh [BUILD_DIR] [RUNS]   (defaults: build, 21)
set -euo pipefail
build=$(realpath "${1:-build}")
runs=${2:-21}
for tool in Xvfb xterm "$build/bin/first_window"; do
  command -v "$tool" >/dev/null || { echo "startup.sh: $tool is missing (scripts/deps.sh, then a build)" >&2; exit 1; }
done

dir=$(mktemp -d)
server=
cleanup() {
  [ -z "$server" ] || kill "$server" 2>/dev/null || true
  rm -rf "$dir"
}
trap cleanup EXIT
# The launcher as run from its build directory, in a copy of its own: TLV.DAT stays there.
cp "$build"/dist/{tlv,TLVKRNL.OVR,hangul.fnt,english.fnt,special.fnt,hanja.fnt} "$dir"

exec 3> "$dir/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset >/dev/null 2>&1 &
server=$!
exec 3>&-
for _ in $(seq 100); do [ -s "$dir/display" ] && break; sleep 0.05; done
[ -s "$dir/display" ] || { echo "startup.sh: Xvfb did not start" >&2; exit 1; }

cd "$dir"
env -u PC_KEYS -u PC_KEYS_FILE -u PC_DISPLAY DISPLAY=":$(cat "$dir/display")" \
  "$build/bin/first_window" -n "$runs" --vs xterm -- ./tlv
