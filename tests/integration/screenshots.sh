#!/bin/sh
# Screenshots of the 5 x 5 knot to look at, on a virtual display.
#   tests/integration/screenshots.sh <build dir> [output folder]
# Needs xvfb-run, xdotool and ImageMagick (import, compare).
#
# 1. The document window program on the display: the 5 x 5 points clicked
#    with the create-point tool, the neighbours linked with the crossing tool
#    by real mouse clicks, the screen saved after the points and after the
#    links (points.png, knot.png).
# 2. The whole-application tests on the same kind of display (the xcb
#    platform instead of offscreen), saving the canvas and the window at each
#    state they check: the knot with the factory settings, without the graph,
#    graph only, faces, regions, saved and reopened, undone and redone.
#    The saved and reopened canvases are compared pixel by pixel.
set -e
build="${1:?build directory}"
out="${2:-knot-screenshots}"
mkdir -p "$out"
out=$(cd "$out" && pwd)

# The window is zoomed to fill a display a little larger than its design
# size; on this display its canvas starts 103 pixels down and the crossing
# tool's button is at (314, 40).
xvfb-run -a -s "-screen 0 1320x860x24" sh -s "$build/bin/vm_document_window" "$out" <<'EOF'
bin="$1"
out="$2"
"$bin" english &
pid=$!
sleep 3
top=103
click() { xdotool mousemove "$1" $(($2 + top)) click 1; sleep 0.15; }
for j in 0 1 2 3 4; do for i in 0 1 2 3 4; do click $((60 + 30 * i)) $((60 + 30 * j)); done; done
import -window root "$out/points.png"
xdotool mousemove 314 40 click 1
sleep 0.3
for j in 0 1 2 3 4; do for i in 0 1 2 3 4; do
    x=$((60 + 30 * i)); y=$((60 + 30 * j))
    if [ $i -lt 4 ]; then click $x $y; click $((x + 30)) $y; fi
    if [ $j -lt 4 ]; then click $x $y; click $x $((y + 30)); fi
done; done
sleep 1
import -window root "$out/knot.png"
kill $pid 2>/dev/null || true
EOF

VM_CAPTURES="$out" QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1320x860x24" "$build/bin/test_integration"

for k in default without-graph faces-and-regions; do
    printf 'saved and reopened, %s: ' "$k"
    compare -metric AE "$out/saved-$k.png" "$out/reopened-$k.png" null: 2>&1 || true
    echo " pixels differ"
done
echo "pictures in $out"
