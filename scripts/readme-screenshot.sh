#!/usr/bin/env bash
# Remakes the README's picture of the table (docs/table.png): the built game on a virtual
# 1024 x 768 screen, a game under way that the Game menu's Demo plays for the person at the
# table's own pace, dealt from a fixed seed, and the window saved as a 256-colour PNG.
#
#   scripts/readme-screenshot.sh [PROGRAM [PICTURE]]   (build/kez, docs/table.png)
#
# It builds nothing: build the game first (scripts/play.sh does). The program runs from a
# private copy of its folder, so it starts with the default settings and none of the player's
# settings, ratings or history are read or written. Needs xvfb, openbox, xdotool and
# imagemagick, which scripts/setup.sh installs.
set -euo pipefail
cd "$(dirname "$0")/.."
program=${1:-build/kez}
picture=${2:-docs/table.png}
seed=1
demo_seconds=20  # into the demo: the person's hand has grown, a computer player has won

[ -x "$program" ] || { echo "no built program at $program: build the game first (scripts/play.sh)" >&2; exit 1; }
for tool in xvfb-run openbox xdotool import convert; do
  command -v "$tool" >/dev/null || { echo "$tool is missing: scripts/setup.sh installs it" >&2; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The program finds its pictures, cursors, translations and manual beside the executable and
# keeps its data files there when it can: a copy of the executable beside links to what it
# ships gives it a folder of its own.
folder=$(cd "$(dirname "$program")" && pwd)
mkdir "$work/program"
cp "$program" "$work/program/"
for file in "$folder"/*.jpg "$folder"/*.png "$folder"/*.cur "$folder"/*.qm "$folder"/*.chm "$folder"/*.wav; do
  [ -e "$file" ] && ln -s "$file" "$work/program/"
done

mkdir -p "$(dirname "$picture")"
xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
  set -euo pipefail
  work=$0 seed=$1 demo_seconds=$2
  openbox >"$work/openbox.log" 2>&1 & wm=$!
  "$work/program/kez" --seed "$seed" --language en >"$work/kez.log" 2>&1 & game=$!
  trap "kill $game $wm 2>/dev/null || true" EXIT
  # The table window, as wide as the screen, opens once the start-up window (of the same
  # name) has handed over.
  window=
  for _ in $(seq 120); do
    for id in $(xdotool search --onlyvisible --name "^Kez Cards!\$" 2>/dev/null); do
      WIDTH=0
      eval "$(xdotool getwindowgeometry --shell "$id" 2>/dev/null)"
      if [ "$WIDTH" -ge 1000 ]; then window=$id; fi
    done
    if [ -n "$window" ]; then break; fi
    sleep 0.5
  done
  [ -n "$window" ] || { echo "the table window did not open:" >&2; cat "$work/kez.log" >&2; exit 1; }
  sleep 2
  xdotool key alt+g
  sleep 1
  xdotool key d
  sleep "$demo_seconds"
  import -frame -window "$window" "$work/shot.png"
' "$work" "$seed" "$demo_seconds"
convert "$work/shot.png" +dither -colors 256 -strip "PNG8:$picture"
echo "saved $picture ($(identify -format '%w x %h' "$picture"), $(($(stat -c %s "$picture") / 1024)) KB)"
