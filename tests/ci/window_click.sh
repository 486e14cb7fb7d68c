#!/usr/bin/env bash
# Plays the real game in a virtual display: waits for its window and Granny's first words of the tutorial, clicks the
# dialogue's Next button where the layout puts it, sees her words change on screen, then closes the window as a window
# manager would and expects the game to end with status 0. Prints "skipped" and succeeds only when no virtual display can start.
#
# Usage: tests/ci/window_click.sh [PRESET]   (release by default; the game is build/PRESET/bin/brambleton)
set -euo pipefail
cd "$(dirname "$0")/../.."

preset=${1:-release}
game=build/$preset/bin/brambleton
[[ -x $game ]] || { echo "window click: no $game; build the $preset preset first" >&2; exit 1; }

work=$(mktemp -d)
xvfb='' pid=''
cleanup() {
  [[ -n $pid ]] && kill "$pid" 2>/dev/null
  [[ -n $xvfb ]] && kill "$xvfb" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "window click: $*" >&2
  [[ -s $work/game.log ]] && sed 's/^/  game: /' "$work/game.log" >&2
  exit 1
}

# The window's size, and where the tutorial's dialogue box (content/scenes/tutorial.yaml) puts things in it. At
# 1280x720 one canvas unit is one pixel, y counted from the top. The box, 440x236, stands 124 from the left edge, its
# middle 25 above the window's; its Next button, 166x68, sits 16 in from the box's right and 14 above its bottom; the
# words, 318x92, start 108 from its left and 56 below its top.
width=1280 height=720
box_width=440 box_height=236
box_left=124 box_top=$((height / 2 - 25 - box_height / 2))
button_x=$((box_left + box_width - 16 - 166 / 2)) button_y=$((box_top + box_height - 14 - 68 / 2))
message="318x92+$((box_left + 108))+$((box_top + 56))"
plain_x=$((box_left + 14)) plain_y=$((box_top + 110))  # bare box, under the portrait
panel_colour=FFF3D6                                    # ui.panel in content/ui/templates.yaml

# A display number that nobody uses: Xvfb picks it and writes it out.
if ! command -v Xvfb >/dev/null; then
  echo "window click: skipped (no Xvfb)"
  exit 0
fi
Xvfb -displayfd 3 -screen 0 "${width}x${height}x24" -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
for _ in $(seq 50); do [[ -s $work/display ]] && break; sleep 0.1; done
if [[ ! -s $work/display ]] || ! kill -0 "$xvfb" 2>/dev/null; then
  echo "window click: skipped (Xvfb cannot start: $(tail -1 "$work/xvfb.log" 2>/dev/null))"
  exit 0
fi
export DISPLAY=:$(head -1 "$work/display")

"$game" --data "$work/data" --size "${width}x${height}" 2>"$work/game.log" &
pid=$!
window=$(timeout 30 xdotool search --sync --name '^Brambleton$' | head -1) || fail "no window within 30 s"

shot() { import -window "$window" "$@"; }
pixel() { shot -crop "1x1+$1+$2" -depth 8 -format '%[hex:u.p{0,0}]' info:; }
differing() { compare -metric AE "$1" "$2" null: 2>&1 | awk '{ printf "%d", $1 }' || true; }

# The scene loads after the window opens: wait until the box is drawn.
for _ in $(seq 300); do
  [[ $(pixel "$plain_x" "$plain_y" 2>/dev/null) == "$panel_colour" ]] && break
  kill -0 "$pid" 2>/dev/null || fail "the game ended before the tutorial showed"
  sleep 0.1
done
[[ $(pixel "$plain_x" "$plain_y") == "$panel_colour" ]] || fail "no tutorial box at $plain_x,$plain_y within 30 s"
shot -crop "$message" "$work/before.png"

xdotool mousemove --window "$window" "$button_x" "$button_y" click 1
changed=0
for _ in $(seq 100); do
  shot -crop "$message" "$work/after.png"
  changed=$(differing "$work/before.png" "$work/after.png")
  [[ $changed -gt 500 ]] && break
  sleep 0.1
done
[[ $changed -gt 500 ]] || fail "clicking Next at $button_x,$button_y left Granny's words as they were ($changed pixels changed)"

python3 tests/ci/close_window.py "$window"
for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$pid" 2>/dev/null && fail "the game did not end within 10 s of its window closing"
status=0
wait "$pid" || status=$?
pid=''
[[ $status -eq 0 ]] || fail "the game ended with status $status once its window closed"
if grep -q '^error: ' "$work/game.log"; then fail "the game logged errors"; fi
echo "window click: passed (Next changed $changed pixels of Granny's words; the game ended with 0)"
