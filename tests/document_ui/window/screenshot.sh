#!/bin/sh
# Shows a new document window on a virtual display and saves a screenshot.
#   tests/document_ui/window/screenshot.sh <build dir> <output.png> [language [document]]
# Needs xvfb-run and ImageMagick's import. The display is a little larger than
# the window's design size, so the window zooms to fill it.
set -e
bin="$1/bin/vm_document_window"
out="${2:-document.png}"
lang="${3:-english}"
doc="${4:-}"
xvfb-run -a -s "-screen 0 1320x860x24" sh -c "\"$bin\" \"$lang\" $doc & sleep 3; import -window root \"$out\"; kill \$! 2>/dev/null || true"
