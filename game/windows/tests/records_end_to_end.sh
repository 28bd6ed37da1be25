#!/usr/bin/env bash
# Time attack in the built game under openbox, at 1024x768 and 1920x1080.
# A record of the sample stage is made first by plimo-sim (exactly as the
# game keeps it), and the preferences ask for the time and the ghost. From
# the X server: the play window opens whole on the screen; its top-left
# corner shows the time (the pixels there change when タイムを表示 is turned
# off); the ghost runs (pixels away from the standing player change between
# two moments) and stops being drawn when ゴーストと走る is turned off; 記録
# opens a window that lies whole on the screen. The records file is left as
# it was: nothing was cleared.
# Usage: records_end_to_end.sh PATH-TO-plimo PATH-TO-plimo-sim SAMPLE-CLEAR-SCRIPT.
# Exit 77 (skipped) without Xvfb, xdotool, xwininfo, openbox or ImageMagick.
set -uo pipefail

program=${1:?usage: records_end_to_end.sh PATH-TO-plimo PATH-TO-plimo-sim SCRIPT}
sim=${2:?usage: records_end_to_end.sh PATH-TO-plimo PATH-TO-plimo-sim SCRIPT}
script=${3:?usage: records_end_to_end.sh PATH-TO-plimo PATH-TO-plimo-sim SCRIPT}
source "$(dirname "$0")/../../../scripts/lib/xvfb.sh"
source "$(dirname "$0")/../../../scripts/lib/x11-hints.sh"
xvfb_need_tools 77
for tool in xprop xwininfo openbox import /usr/bin/convert /usr/bin/compare; do
  command -v "$tool" >/dev/null 2>&1 || { echo "SKIP: $tool is not installed"; exit 77; }
done

scratch=$(mktemp -d)
xvfb="" wm="" game=""
cleanup() {
  [ -n "$game" ] && kill "$game" 2>/dev/null && wait "$game" 2>/dev/null
  [ -n "$wm" ] && kill "$wm" 2>/dev/null && wait "$wm" 2>/dev/null
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
  rm -rf "$scratch"
}
trap cleanup EXIT

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
stop() { echo "FAIL: $*"; exit 1; }
wait_until() {  # tries (0.1 s each), command...
  local tries=$1
  shift
  for _ in $(seq "$tries"); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}
window_named() { xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n1; }
has_window() { [ -n "$(window_named "$1")" ]; }
viewable() { xwininfo -id "$1" 2>/dev/null | grep -q IsViewable; }
unmapped() { ! viewable "$1"; }
inside_screen() {  # window
  local x y w h
  read -r x y w h <<<"$(outer_frame "$1")"
  [ "$x" -ge 0 ] && [ "$y" -ge 0 ] && [ $((x + w)) -le "$sw" ] && [ $((y + h)) -le "$sh" ]
}
menu_keys() {
  xdotool windowactivate "$play" 2>/dev/null
  sleep 0.3
  xdotool key --delay 200 "$@"
  sleep 0.4
}
size_of() { xwininfo -id "$1" | awk -F: '/^ *Width/ {w=$2+0} /^ *Height/ {h=$2+0} END {print w, h}'; }

# The play area of the window's client picture: its zoom and where it starts
# (under the menu bar, centred).
play_area() {
  local w h
  read -r w h <<<"$(size_of "$play")"
  zoom=$((w / 341))
  [ "$zoom" -ge 1 ] || zoom=1
  top=$((h - 224 * zoom)) left=$(((w - 341 * zoom) / 2))
}
shot() { import -window "$play" "$scratch/$1.png" 2>/dev/null; }
# Pixels that differ between two shots inside a rectangle of game pixels.
differ() {  # a b x y w h
  local g
  g="$(($5 * zoom))x$(($6 * zoom))+$((left + $3 * zoom))+$((top + $4 * zoom))"
  /usr/bin/convert "$scratch/$1.png" -crop "$g" +repage "$scratch/crop-a.png"
  /usr/bin/convert "$scratch/$2.png" -crop "$g" +repage "$scratch/crop-b.png"
  /usr/bin/compare -metric AE "$scratch/crop-a.png" "$scratch/crop-b.png" null: 2>&1 | cut -d' ' -f1
}
# Pixels that differ away from the corner text and the standing player.
differ_in_field() {  # a b
  local total=0 n
  for rect in "0 50 341 174" "90 0 251 50"; do
    # shellcheck disable=SC2086
    n=$(differ "$1" "$2" $rect)
    total=$((total + ${n%.*}))
  done
  # The player's own square (a wink changes it) is left out.
  n=$(differ "$1" "$2" 150 92 40 40)
  echo $((total - ${n%.*}))
}

# The record, made as the game makes it.
data="$scratch/home/.local/share/plimo"
mkdir -p "$data" "$scratch/config/plimo"
"$sim" --script "$script" --ms 16000 --records "$data/records.ini" >/dev/null ||
  stop "plimo-sim --records failed"
grep -q '^builtin 1 50 2 0 = ' "$data/records.ini" || stop "plimo-sim made no record: $(cat "$data/records.ini")"
cp "$data/records.ini" "$scratch/records.before"

for screen in 1024x768x24 1920x1080x24; do
  name=${screen%x24}
  xvfb_scratch_home "$scratch"
  printf '[Preferences]\nZoom=0\nShowTime=True\nGhost=True\n' >"$XDG_CONFIG_HOME/plimo/preferences.ini"
  xvfb_start "$screen" || stop "Xvfb did not start"
  openbox --sm-disable >/dev/null 2>&1 &
  wm=$!
  wait_until 100 bash -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"' || stop "openbox did not start"
  wait_until 100 bash -c 'xprop -root _NET_WORKAREA | grep -q "= *[0-9]"' || stop "openbox set no work area"
  read -r _ _ sw sh <<<"$(xprop -root _NET_WORKAREA | sed -n 's/.*= *//p' | tr -d ' ' | cut -d, -f1-4 | tr ',' ' ')"

  "$program" 2>"$scratch/stderr" &
  game=$!
  wait_until 150 has_window '^サンプルステージ' || stop "$name: no play window: $(head -n 3 "$scratch/stderr")"
  play=$(window_named '^サンプルステージ')
  # The greeting: Enter closes it and the stage's clock runs.
  sleep 0.8
  xdotool key Return
  sleep 0.15
  inside_screen "$play" || fail "$name: the play window at $(outer_frame "$play") is off the ${sw}x$sh screen"
  play_area

  # The ghost runs the recorded route: it jumps from under the standing
  # player within the run's first ticks. The corner's time counts on. The
  # window is watched until both show (a slow build draws later), never for
  # a fixed time.
  shot early
  moved=0 counted=0
  for _ in $(seq 1 100); do
    sleep 0.1
    shot late
    moved=$(differ_in_field early late)
    counted=$(differ early late 0 0 80 40)
    [ "$moved" -gt 30 ] && [ "${counted%.*}" -gt 0 ] && break
  done
  [ -n "${PLIMO_SCREENSHOTS:-}" ] && import -window root "$PLIMO_SCREENSHOTS/records-$name-time-ghost.png" 2>/dev/null
  [ "$moved" -gt 30 ] || fail "$name: nothing moved beside the standing player ($moved pixels): no ghost"
  [ "${counted%.*}" -gt 0 ] || fail "$name: the corner did not change as the stage time ran: no time shown"

  # タイムを表示 and ゴーストと走る turned off: nothing changes any more,
  # neither in the corner nor beside the player.
  menu_keys alt+v t Return
  menu_keys alt+v g
  sleep 0.3
  shot off1
  sleep 0.8
  shot off2
  [ -n "${PLIMO_SCREENSHOTS:-}" ] && import -window root "$PLIMO_SCREENSHOTS/records-$name-off.png" 2>/dev/null
  still=$(differ_in_field off1 off2)
  [ "$still" -le 5 ] || fail "$name: $still pixels moved beside the player with the ghost off"
  corner=$(differ off1 off2 0 0 80 40)
  [ "${corner%.*}" -eq 0 ] || fail "$name: the corner still changes with the time off ($corner pixels)"

  # 記録 opens whole on the screen.
  menu_keys alt+v r
  wait_until 50 has_window '^記録$' || fail "$name: 記録 did not open"
  list=$(window_named '^記録$')
  if [ -n "$list" ]; then
    inside_screen "$list" || fail "$name: 記録 at $(outer_frame "$list") is off the screen"
    [ -n "${PLIMO_SCREENSHOTS:-}" ] && import -window root "$PLIMO_SCREENSHOTS/records-$name-list.png" 2>/dev/null
    xdotool windowactivate "$list" 2>/dev/null
    sleep 0.3
    xdotool key Escape
    wait_until 30 unmapped "$list" || fail "$name: Esc did not close 記録"
  fi
  grep -q '^ShowTime=False' "$XDG_CONFIG_HOME/plimo/preferences.ini" || fail "$name: タイムを表示 off was not remembered"
  grep -q '^Ghost=False' "$XDG_CONFIG_HOME/plimo/preferences.ini" || fail "$name: ゴーストと走る off was not remembered"

  kill "$game" 2>/dev/null && wait "$game" 2>/dev/null
  game=""
  cmp -s "$data/records.ini" "$scratch/records.before" || fail "$name: the records changed with no clear"
  kill "$wm" 2>/dev/null && wait "$wm" 2>/dev/null
  kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
  wm="" xvfb=""
done

[ "$failures" -eq 0 ] && echo "records end to end: fine"
exit $((failures > 0))
