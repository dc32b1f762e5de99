#!/usr/bin/env bash
# Makes the fuzzing harnesses' seed corpus in fuzz/corpus/ from what the build made of the
# project's own assets, with the project's own programs: build/dist's pictures, icons and resource
# file, images and palettes written by zq2tool, a TLV.DAT written by the launcher. The fonts are
# not kept here: the build gathers them as seeds of their own (fuzz/harnesses.cmake).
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
seed demo_picture "$dist/UPLETTER.ZQ2" "$dist/DEMO_ZQ2.ZQ2" "$dist/ICON_ETC.ZQ2" "$dist/MOUSEALL.ZQ2" CUT.ZQ2
seed editor_zqt "$dist/ZQ2.ZQT"
seed launcher_icon "$dist/EDIT32.ICO" "$dist/GAME64.ICO" "$dist/MOUSEALL.ZQ2"

# The name prompt and the selector: names to make on the drive, a zero byte, the keys. Enter on
# the pattern, then into the directory and onto its file; a typed pattern of a directory; a name
# typed in Hangul; Korean and long host names, and more files than a page shows.
printf 'ICON.ZQ2\nSUB/\nSUB/A.ZQ2\n\0\n\001\001\n\n' >walk.sel
printf 'ICON.ZQ2\nSUB/\nSUB/A.ZQ2\n\0sub\\*.zq2\n\n' >typed.sel
printf 'A.ZQ2\n\0\030gksrmf.zq2\n\033' >hangul.sel
{
    printf '\355\225\234\352\270\200.zq2\nA long name.zq2\nDIR/\n'
    for i in $(seq 1 20); do printf 'P%02d.ZQ2\n' "$i"; done
    printf '\0\n\003\003\003\003\003\003\003\001\002\n'
} >many.sel
seed editor_selector walk.sel typed.sel hangul.sel many.sel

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

# TLV.DAT as the launcher's kernel writes it at exit: after the user moved the selection, and after
# the user chose icons for two slots, followed then by the bytes of the icon files it names.
mkdir launcher
cp "$dist/tlv" "$dist/TLVKRNL.OVR" "$dist"/*.fnt "$dist"/*.ICO launcher/
(cd launcher && PC_KEYS="Space Right Down F9" ./tlv >/dev/null)
cp launcher/TLV.DAT TLV.DAT
head -c 2195 TLV.DAT >SHORT.DAT
(cd launcher && rm TLV.DAT && PC_KEYS="Space F3 1 Enter Right F3 1 Right Enter F9" ./tlv >/dev/null)
cat launcher/TLV.DAT "$dist/EDIT32.ICO" >ICONS.DAT
seed launcher_tlvdat TLV.DAT SHORT.DAT ICONS.DAT

# Key scripts of the kinds the whole-program tests use.
printf 'Enter Down Down "name.zq2" Enter Alt-X\n' >menu.keys
printf '# a comment\nwait:200 shot:a.png mouse:10,20,1 Ctrl-PgUp LShift-Space Hangul F12 Esc\n' >file.keys
seed pc_keyscript menu.keys file.keys
