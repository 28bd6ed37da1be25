#!/usr/bin/env bash
# The help windows of the game and the editor on a desktop (openbox under
# Xvfb), at 1024x768 and 1920x1080, in Japanese and in English. From the X
# server's geometry: the help opens whole on screen, beside the play window
# (the game) or beside the editor's windows, else beside its map, narrowed
# down to 480 pixels to fit; over them only when no side has that room, and
# then no wider than 480. Its title is the book of the language in force.
# Usage: help_end_to_end.sh PATH-TO-plimo PATH-TO-plimoMaker. Exit 77
# (skipped) without Xvfb, xdotool, xwininfo, xprop or openbox.
set -uo pipefail
# A UTF-8 locale that every system has: xdotool matches the windows'
# Japanese names in it. The language is chosen in the preferences file.
export LANG=C.UTF-8
unset LC_ALL LC_CTYPE LC_MESSAGES LANGUAGE

game_bin=${1:?usage: help_end_to_end.sh PATH-TO-plimo PATH-TO-plimoMaker}
editor_bin=${2:?usage: help_end_to_end.sh PATH-TO-plimo PATH-TO-plimoMaker}
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../../scripts/lib/xvfb.sh
source "$here/../../scripts/lib/xvfb.sh"
# shellcheck source=../../scripts/lib/x11-hints.sh
source "$here/../../scripts/lib/x11-hints.sh"
xvfb_need_tools 77
for tool in xwininfo xprop openbox; do
  command -v "$tool" >/dev/null 2>&1 || { echo "SKIP: $tool is not installed"; exit 77; }
done

scratch=$(mktemp -d)
xvfb="" wm="" program=""
cleanup() {
  [ -n "$program" ] && kill "$program" 2>/dev/null && wait "$program" 2>/dev/null
  [ -n "$wm" ] && kill "$wm" 2>/dev/null && wait "$wm" 2>/dev/null
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
  rm -rf "$scratch"
}
trap cleanup EXIT

failures=0
run=""
fail() { echo "FAIL [$run]: $*"; failures=$((failures + 1)); }

window_named() { xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n1; }
has_window() { [ -n "$(window_named "$1")" ]; }
viewable() { xwininfo -id "$1" 2>/dev/null | grep -q IsViewable; }
clients() { xprop -root _NET_CLIENT_LIST 2>/dev/null | sed -n 's/.*# *//p' | tr -d ' ' | tr ',' ' '; }

# "x y w h" of the available area.
work_area() {
  local area
  area=$(xprop -root _NET_WORKAREA 2>/dev/null | sed -n 's/.*= *//p' | tr -d ' ' | cut -d, -f1-4)
  echo "${area:-0,0,$screen_w,$screen_h}" | tr ',' ' '
}

# The union of frames "x y w h" given one a line.
union_of() {
  awk 'NR == 1 {l = $1; t = $2; r = $1 + $3; b = $2 + $4; next}
       {if ($1 < l) l = $1; if ($2 < t) t = $2; if ($1 + $3 > r) r = $1 + $3; if ($2 + $4 > b) b = $2 + $4}
       END {print l, t, r - l, b - t}'
}

overlap() {  # frame frame
  local -a a=($1) b=($2)
  [ $((a[0] < b[0] + b[2] && b[0] < a[0] + a[2] && a[1] < b[1] + b[3] && b[1] < a[1] + a[3])) -eq 1 ]
}

# The widest room left or right of a frame in the available area.
side_room() {
  local -a f=($1) w=($(work_area))
  local left=$((f[0] - w[0])) right=$((w[0] + w[2] - f[0] - f[2]))
  echo $((left > right ? left : right))
}

inside_work_area() {
  local -a f=($1) w=($(work_area))
  [ "${f[0]}" -ge "${w[0]}" ] && [ "${f[1]}" -ge "${w[1]}" ] &&
    [ $((f[0] + f[2])) -le $((w[0] + w[2])) ] && [ $((f[1] + f[3])) -le $((w[1] + w[3])) ]
}

# Checks the help frame against the frames it should stay beside, in order
# of preference (one a line): beside the first with 480 pixels of room on a
# side, else no wider than 480 (and its frame).
check_help() {
  local help=$1 frames=$2 frame room
  inside_work_area "$help" || fail "the help's frame ($help) is not whole on screen ($(work_area))"
  local -a h=($help)
  while read -r frame; do
    [ -z "$frame" ] && continue
    room=$(side_room "$frame")
    if [ "$room" -ge 490 ]; then
      overlap "$help" "$frame" && fail "the help ($help) lies over ($frame), with $room pixels free beside it"
      [ "${h[2]}" -ge 480 ] || fail "the help ($help) is narrower than 480"
      return
    fi
  done <<<"$frames"
  [ "${h[2]}" -le 490 ] || fail "the help ($help) overlaps at more than 480 pixels wide"
}

shot() {
  [ -n "${PLIMO_SCREENSHOTS:-}" ] && import -window root "$PLIMO_SCREENSHOTS/help-$1.png" 2>/dev/null
  return 0
}

stop_program() {
  kill "$program" 2>/dev/null && wait "$program" 2>/dev/null
  program=""
}

# Opens the help of the running program with Alt+H and KEY from WINDOW and
# checks it against FRAMES (check_help); NAME names the screenshot.
check_help_of() {  # window key title frames name
  local help=""
  for _ in 1 2 3; do
    xdotool windowactivate "$1" 2>/dev/null
    sleep 0.3
    xdotool key --delay 200 alt+h "$2"
    wait_until 50 has_window "^$3\$" && break
  done
  help=$(window_named "^$3\$")
  if [ -z "$help" ]; then
    fail "the help \"$3\" did not open"
    return
  fi
  wait_until 20 bash -c "xprop -id $help _NET_FRAME_EXTENTS | grep -q ="
  sleep 0.5
  check_help "$(outer_frame "$help")" "$4"
  shot "$5-$run"
}

# The language both programs show from now on: Japanese or English.
choose_language() {
  mkdir -p "$XDG_CONFIG_HOME/plimo"
  printf '[Preferences]\nLanguage=%s\n' "$1" >"$XDG_CONFIG_HOME/plimo/preferences.ini"
}

check_game() {  # title
  "$game_bin" 2>"$scratch/stderr" &
  program=$!
  wait_until 150 has_window '^サンプルステージ' || { fail "no play window: $(head -n 3 "$scratch/stderr")"; stop_program; return; }
  local play greeting w
  play=$(window_named '^サンプルステージ')
  # The greeting: Enter closes it.
  for _ in $(seq 30); do
    greeting=""
    for w in $(clients); do
      [ "$((w))" != "$((play))" ] && viewable "$w" && greeting=$w
    done
    [ -n "$greeting" ] && break
    sleep 0.1
  done
  if [ -n "$greeting" ]; then
    for _ in 1 2 3; do
      xdotool windowactivate "$greeting" 2>/dev/null
      sleep 0.3
      xdotool key Return
      wait_until 30 bash -c "! xwininfo -id $greeting 2>/dev/null | grep -q IsViewable" && break
    done
  fi
  check_help_of "$play" h "$1" "$(outer_frame "$play")" game
  stop_program
}

check_editor() {  # main-title help-title contents-key
  "$editor_bin" 2>"$scratch/stderr" &
  program=$!
  wait_until 150 has_window "^$1\$" || { fail "no editor: $(head -n 3 "$scratch/stderr")"; stop_program; return; }
  local main map
  main=$(window_named "^$1\$")
  wait_until 100 has_window '^ステージ1$' || fail "no map"
  map=$(window_named '^ステージ1$')
  sleep 1
  local -a windows=()
  local w
  for w in $(xdotool search --onlyvisible --pid "$program" 2>/dev/null); do
    xprop -id "$w" _NET_FRAME_EXTENTS 2>/dev/null | grep -q = && windows+=("$w")
  done
  local all
  all=$(for w in "${windows[@]}"; do outer_frame "$w"; done | union_of)
  check_help_of "$main" "$3" "$2" "$all
$(outer_frame "$map")" editor
  stop_program
}

for screen in 1024x768 1920x1080; do
  screen_w=${screen%x*} screen_h=${screen#*x}
  xvfb_scratch_home "$scratch/$screen"
  xvfb_start "${screen}x24" || { echo "FAIL: Xvfb did not start"; exit 1; }
  openbox --sm-disable >/dev/null 2>&1 &
  wm=$!
  wait_until 100 bash -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"' ||
    { echo "FAIL: openbox did not start"; exit 1; }
  run="$screen-ja"
  choose_language Japanese
  check_game 'ぷりものヘルプ'
  check_editor 'ぷりもステージメーカー' 'ぷりもステージメーカーのヘルプ' i
  run="$screen-en"
  choose_language English
  check_game 'Plimo Help'
  check_editor 'Plimo Stage Maker' 'Plimo Stage Maker Help' c
  kill "$wm" 2>/dev/null && wait "$wm" 2>/dev/null
  kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
  wm="" xvfb=""
done

[ "$failures" -eq 0 ] && echo "PASS"
exit $((failures > 0))
