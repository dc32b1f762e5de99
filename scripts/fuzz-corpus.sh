#!/usr/bin/env bash
# Makes the fuzzing harnesses' seed corpus in fuzz/corpus/ from what the build made of the
# project's own assets, with the project's own programs: build/dist's pictures, fonts, icons and
# resource file, images and palettes written by zq2tool, a TLV.DAT written by the launcher.
# Usage: scripts/fuzz-corpus.sh [BUILD_DIR] (default build; built first).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
cmake --build "$build" >/dev/null
dist=$(cd "$build/dist" && pwd)
corpus=$PWD/fuzz/corpus
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

seed() {  # seed HARNESS FILE... : the files, under their own names
    mkdir -p "$corpus/$1"
    local harness=$1
    shift
    cp "$@" "$corpus/$harness/"
}

cd "$work"
tool=$dist/zq2tool
cat "$dist/MOUSEALL.ZQ2" "$dist/GGAMBAGI.ZQ2" "$dist/EDIT32.ICO" >SIZES3.ZQ2
head -c 1000 "$dist/GRAPHICN.ZQ2" >CUT.ZQ2
seed editor_picture "$dist/MOUSEALL.ZQ2" "$dist/GGAMBAGI.ZQ2" "$dist/DEMO_ZQ2.ZQ2" SIZES3.ZQ2 CUT.ZQ2
seed tool_picture "$dist/MOUSEALL.ZQ2" "$dist/GGAMBAGI.ZQ2" "$dist/ICON_ETC.ZQ2" SIZES3.ZQ2 CUT.ZQ2
seed editor_zqt "$dist/ZQ2.ZQT"
seed demo_dft "$dist/MELL_HAN.DFT" "$dist/MELL_ENG.DFT" "$dist/MELL_ETC.DFT"
seed launcher_fnt "$dist/hangul.fnt" "$dist/english.fnt" "$dist/special.fnt"
seed launcher_icon "$dist/EDIT32.ICO" "$dist/GAME64.ICO" "$dist/MOUSEALL.ZQ2"

# Palettes: a JASC file as other programs write it, and zq2tool's conversions of it.
printf 'JASC-PAL\r\n0100\r\n16\r\n' >OTHERS.PAL
for i in $(seq 0 15); do printf '%d %d %d\r\n' $((i * 16)) $((255 - i * 16)) $((i * 5)) >>OTHERS.PAL; done
"$tool" palette OTHERS.PAL EDITOR.PAL
"$tool" palette EDITOR.PAL GIMP.gpl
seed editor_palette EDITOR.PAL
seed tool_palette OTHERS.PAL EDITOR.PAL GIMP.gpl

"$tool" export "$dist/MOUSEALL.ZQ2" sheet.png
"$tool" export SIZES3.ZQ2 sizes.png --columns 3 --palette win
"$tool" export "$dist/GGAMBAGI.ZQ2" one.png --picture 2 --scale 3 --palette EDITOR.PAL
"$tool" gif "$dist/GGAMBAGI.ZQ2" anim.gif --delay 50
"$tool" gif "$dist/MOUSEALL.ZQ2" scaled.gif --from 2 --to 4 --scale 2
seed tool_png sheet.png sizes.png one.png
seed tool_gif anim.gif scaled.gif

# TLV.DAT as the launcher's kernel writes it at exit, after the user moved the selection.
mkdir launcher
cp "$dist/tlv" "$dist/TLVKRNL.OVR" "$dist"/*.fnt "$dist"/*.ICO launcher/
(cd launcher && PC_KEYS="Space Right Down F9" ./tlv >/dev/null)
head -c 2195 launcher/TLV.DAT >SHORT.DAT
seed launcher_tlvdat launcher/TLV.DAT SHORT.DAT

# Key scripts of the kinds the whole-program tests use.
printf 'Enter Down Down "name.zq2" Enter Alt-X\n' >menu.keys
printf '# a comment\nwait:200 shot:a.png mouse:10,20,1 Ctrl-PgUp LShift-Space Hangul F12 Esc\n' >file.keys
seed pc_keyscript menu.keys file.keys
