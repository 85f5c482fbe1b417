#!/bin/sh
# Shows the controls window on a virtual display and saves a screenshot.
#   tests/controls/window/screenshot.sh <build dir> <output.png>
# Needs xvfb-run and ImageMagick's import.
set -e
bin="$1/bin/vm_controls_window"
out="${2:-controls.png}"
xvfb-run -a -s "-screen 0 1000x600x24" sh -c "\"$bin\" 4 & sleep 2.5; import -window root \"$out\"; wait"
