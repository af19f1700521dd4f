#!/usr/bin/env bash
# Draws the saddle example as an engineer would (cablenet, then cablenet-svg), opens net.svg in
# headless Chromium in a window 1400 pixels wide and checks the screenshot: not blank, the net
# drawn in the colours of its loads in each of the three views, the legend's scale whole, and the
# page within the window (a white margin on every side: nothing cut off that a scroll would
# show). Exits 77 (skipped) where Chromium or python3 is absent.
# Usage: svg_renders.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)
chromium=/usr/bin/chromium
[ -x "$chromium" ] || { echo "skipped: $chromium is not installed"; exit 77; }
command -v python3 >/dev/null || { echo "skipped: python3 is not installed"; exit 77; }

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir "$scratch/run" "$scratch/profile"
cp "$source/examples/saddle/input.txt" "$scratch/run/"
(cd "$scratch/run" && "$build/cablenet" >/dev/null && "$build/cablenet-svg" >/dev/null)

timeout 180 "$chromium" --headless --no-sandbox --disable-gpu --disable-dev-shm-usage \
    --disable-quic --no-first-run --disable-background-networking --disable-component-update \
    --disable-sync --hide-scrollbars --user-data-dir="$scratch/profile" \
    --screenshot="$scratch/shot.png" --window-size=1400,900 \
    "file://$scratch/run/net.svg" >"$scratch/chromium.log" 2>&1 || true
[ -s "$scratch/shot.png" ] || { echo "no screenshot"; cat "$scratch/chromium.log"; exit 1; }

python3 - "$scratch/shot.png" <<'PY'
# Decodes the 8-bit RGB or RGBA PNG with the standard library and counts its pixels.
import struct, sys, zlib

data = open(sys.argv[1], "rb").read()
assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
pos, idat = 8, b""
while pos < len(data):
    length, kind = struct.unpack(">I4s", data[pos:pos + 8])
    body = data[pos + 8:pos + 8 + length]
    if kind == b"IHDR":
        width, height, depth, colour = struct.unpack(">IIBB", body[:10])
    elif kind == b"IDAT":
        idat += body
    pos += 12 + length
assert depth == 8 and colour in (2, 6), f"depth {depth}, colour type {colour}"
channels = 3 if colour == 2 else 4
stride = width * channels
raw = zlib.decompress(idat)
rows, previous = [], bytearray(stride)
for y in range(height):
    start = y * (stride + 1)
    kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
    for i in range(stride):
        a = line[i - channels] if i >= channels else 0
        b = previous[i]
        c = previous[i - channels] if i >= channels else 0
        if kind == 1:
            line[i] = (line[i] + a) & 255
        elif kind == 2:
            line[i] = (line[i] + b) & 255
        elif kind == 3:
            line[i] = (line[i] + (a + b) // 2) & 255
        elif kind == 4:
            p = a + b - c
            pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
            line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
    rows.append(line)
    previous = line

colours, drawn, reddish = set(), 0, 0
left, right, top, bottom = width, -1, height, -1
thirds = [0, 0, 0]  # red pixels in the upper two thirds of the window, by third of its width
longest_red_run = 0  # in the lower right quarter, where the legend's scale is
for y, line in enumerate(rows):
    run = 0
    for x in range(width):
        r, g, b = line[x * channels], line[x * channels + 1], line[x * channels + 2]
        colours.add((r, g, b))
        red = r > g + 60 and r > b + 60
        if (r, g, b) != (255, 255, 255):
            drawn += 1
            left, right, top, bottom = min(left, x), max(right, x), min(top, y), max(bottom, y)
        if red:
            reddish += 1
            if y < height * 2 // 3:
                thirds[x * 3 // width] += 1
        run = run + 1 if red and x > width // 2 and y > height // 2 else 0
        longest_red_run = max(longest_red_run, run)
total = width * height
print(f"{width}x{height}: {len(colours)} colours, {drawn} drawn pixels, {reddish} red ones, "
      f"drawn from ({left}, {top}) to ({right}, {bottom}), red by third {thirds}, "
      f"legend bar {longest_red_run} pixels")
assert width == 1400, "the window is not 1400 pixels wide"
# The saddle is pretensioned throughout: its cables are drawn in the colours of tension.
assert len(colours) > 20, "the picture is blank or nearly so"
assert drawn > total // 100, "too little is drawn"
assert reddish > 2000, "the net is not drawn in the colours of tension"
# The page fits the window: nothing touches its edges, so nothing is cut off.
assert 0 < left and right < width - 1 and 0 < top and bottom < height - 1, \
    "the drawing reaches the edge of the window: part of it is cut off"
# All three views show the net, and the legend's scale bar is there in full (380 pixels wide
# on a page of about 1400).
assert min(thirds) > 500, f"a view shows no net: {thirds}"
assert longest_red_run > 300, "the legend's scale is missing or cut off"
PY
