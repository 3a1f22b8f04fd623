#!/bin/sh
# Pictures of every window and page at 1366 x 768 and 1024 x 768, as a shop's
# screen shows them: on a virtual display with a window manager, so that
# maximised windows are really maximised. Needs a build (scripts/build.sh).
# Usage: scripts/look.sh [directory]   (default /tmp/mry-look)
set -e
cd "$(dirname "$0")/.."
out="${1:-/tmp/mry-look}"
mkdir -p "$out"
for size in 1366x768 1024x768; do
  xvfb-run -a -s "-screen 0 ${size}x24" sh -c "
    openbox >/dev/null 2>&1 & wm=\$!
    sleep 1
    MRY_LOOK_DIR='$out' QT_QPA_PLATFORM=xcb build/tests/screen_tests --gtest_filter='Look.*' || true
    kill \$wm"
done
echo "pictures in $out"
