#!/bin/sh
# Takes the screenshots of the editor's manual: zq2 runs headless with key scripts on a sample
# set of pictures. Usage: docs/editor/shots.sh [BUILD_DIR]   (default: build)
set -e
here=$(cd "$(dirname "$0")" && pwd)
dist=$(cd "${1:-$here/../../build}/dist" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$dist/ZQ2.ZQT" "$work/"

# BALL.ZQ2: ten 32 x 32 pictures of a ball bouncing over a lawn under a light blue sky.
python3 - "$work/BALL.ZQ2" <<'PY'
import math, struct, sys
w = h = 32
out = bytearray()
for k in range(10):
    cy = 22 - int(14 * abs(math.sin(math.pi * k / 10)))
    cx = 6 + 2 * k
    def colour(x, y):
        if y >= 28: return 2 if (x + y) % 3 else 10
        if (x - cx) ** 2 + (y - cy) ** 2 <= 25: return 15 if (x - cx + 2) ** 2 + (y - cy + 2) ** 2 <= 2 else 12
        if y == 27 and abs(x - cx) <= 4 - (27 - cy) // 6: return 8
        return 9
    out += struct.pack('<hh', w - 1, h - 1)
    for y in range(h):
        for plane in (3, 2, 1, 0):
            for b in range(w // 8):
                v = 0
                for bit in range(8):
                    v = v << 1 | (colour(b * 8 + bit, y) >> plane & 1)
                out.append(v)
    out += b'\0\0'
open(sys.argv[1], 'wb').write(out)
PY

shoot() {  # shoot KEYS [ARGS...]
    keys=$1
    shift
    (cd "$work" && PC_DISPLAY=headless PC_KEYS="$keys" "$dist/zq2" "$@" > /dev/null) || [ $? -eq 124 ]
}

load='Enter "BALL.ZQ2" Enter '
shoot "shot:$here/start.png Enter shot:$here/load.png \"*.*\" Enter shot:$here/select.png"
shoot "$load shot:$here/main.png F1 shot:$here/help-main.png x"
shoot "$load Right Enter Right Right shot:$here/boxes.png F1 shot:$here/help-boxes.png x Enter z Right z shot:$here/field.png F1 shot:$here/help-field.png"
shoot "$load Right Right Right Enter shot:$here/new.png Esc Right Enter \"COPY.ZQ2\" Enter Enter shot:$here/copy.png"
special="$load Left Enter "
shoot "$special shot:$here/special.png F1 shot:$here/help-special.png x Enter shot:$here/credits.png x Down Enter shot:$here/status.png"
shoot "$special Down Down Enter \"64\" Enter \"32\" Enter 0 Enter shot:$here/resize.png \"BALL.ZQ2\" Enter Enter Enter shot:$here/append.png"
shoot "$special Down Down Down Enter Enter Enter Right Right c shot:$here/animation.png"
shoot "$special Up Up Up Up Enter Right Right Right Right Enter Up Up shot:$here/rgb.png Enter F2 shot:$here/palette-save.png"
shoot "$special Up Up Up Enter shot:$here/chooser.png p shot:$here/palette-file.png"
shoot "$load Right Enter shot:$here/windows.png" /w
echo "screenshots written to $here"
