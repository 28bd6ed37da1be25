#!/usr/bin/env bash
# The three programs in English (LANG=en_US.UTF-8) on a 1024x768 desktop with
# a window manager (openbox under Xvfb): each main window and a couple of
# dialogs open with their English titles (_NET_WM_NAME) and lie whole on the
# screen. With PLIMO_SCREENSHOTS=DIR each is photographed there.
# Usage: english_end_to_end.sh PLIMO PLIMOMAKER PLIMOKILLER. Exit 77 (skipped)
# without Xvfb, xdotool, xprop, xwininfo or openbox.
set -uo pipefail

game=${1:?usage: english_end_to_end.sh PLIMO PLIMOMAKER PLIMOKILLER}
maker=${2:?} killer=${3:?}
source "$(dirname "$0")/../scripts/lib/xvfb.sh"
source "$(dirname "$0")/../scripts/lib/x11-hints.sh"
xvfb_need_tools 77
for tool in xprop xwininfo openbox; do
  command -v "$tool" >/dev/null 2>&1 || { echo "SKIP: $tool is not installed"; exit 77; }
done

scratch=$(mktemp -d)
xvfb_scratch_home "$scratch"
xvfb="" wm="" running=""
cleanup() {
  [ -n "$running" ] && kill "$running" 2>/dev/null && wait "$running" 2>/dev/null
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

# The visible window of the running program whose _NET_WM_NAME matches.
window_titled() {
  local w
  for w in $(xdotool search --onlyvisible --pid "$running" '' 2>/dev/null); do
    xprop -id "$w" _NET_WM_NAME 2>/dev/null | sed -n 's/^_NET_WM_NAME(UTF8_STRING) = "\(.*\)"$/\1/p' |
      grep -Eq -- "$1" && { echo "$w"; return 0; }
  done
  return 1
}
has_window() { window_titled "$1" >/dev/null; }

shot() {
  [ -n "${PLIMO_SCREENSHOTS:-}" ] && import -window root "$PLIMO_SCREENSHOTS/english-$1.png" 2>/dev/null
  return 0
}

# The window titled $1 is open, with its frame whole on the 1024x768 screen.
expect_window() {
  local title=$1 w x y width height
  wait_until 100 has_window "$title" || { fail "no window titled /$title/"; return 1; }
  w=$(window_titled "$title")
  read -r x y width height <<<"$(outer_frame "$w")"
  if [ "$x" -lt 0 ] || [ "$y" -lt 0 ] || [ $((x + width)) -gt 1024 ] || [ $((y + height)) -gt 768 ]; then
    fail "/$title/ is not whole on the screen: ${width}x${height} at $x,$y"
  fi
  echo "$w"
}

press_in() {  # window, keys...
  local w=$1
  shift
  xdotool windowactivate "$w" 2>/dev/null
  sleep 0.3
  xdotool key --delay 150 "$@"
}

start() {  # program...
  env -u LC_ALL -u LC_MESSAGES -u LANGUAGE LANG=en_US.UTF-8 "$@" 2>>"$scratch/stderr" &
  running=$!
}

# Keys pressed in window $1 until the window titled $3 opens (menus may miss
# the first press while the window manager hands over the focus).
open_with() {  # window, keys, title
  for _ in 1 2 3; do
    # shellcheck disable=SC2086 # the keys are separate words
    press_in "$1" $2
    wait_until 30 has_window "$3" && return 0
  done
  return 1
}

finish() {
  kill "$running" 2>/dev/null && wait "$running" 2>/dev/null
  running=""
  sleep 0.3
}

xvfb_start 1024x768x24 || stop "Xvfb did not start"
openbox --sm-disable >/dev/null 2>&1 &
wm=$!
wait_until 100 bash -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"' || stop "openbox did not start"

# The game: the play window's caption counts the lives left in English; the
# greeting, then the music settings, the controls (its English access key)
# and the records.
start "$game"
play=$(expect_window ' \([0-9]+ left\)$') || stop "no play window: $(head -n 3 "$scratch/stderr")"
sleep 1
shot game-greeting
press_in "$play" Return
sleep 0.5
open_with "$play" "alt+g m" '^Music Settings$'
if music=$(expect_window '^Music Settings$'); then
  shot game-music
  press_in "$music" Escape
fi
open_with "$play" "alt+v c" '^Controls$'
if controls=$(expect_window '^Controls$'); then
  shot game-controls
  press_in "$controls" Escape
fi
open_with "$play" "alt+v r" '^Records$'
if records=$(expect_window '^Records$'); then
  shot game-records
  press_in "$records" Escape
fi
finish

# The editor: its main window and tool windows, and the version box.
start "$maker"
main=$(expect_window '^Plimo Stage Maker$') || stop "no editor window: $(head -n 3 "$scratch/stderr")"
expect_window '^Toolbox$' >/dev/null
expect_window '^Settings$' >/dev/null
expect_window '^Stage Information$' >/dev/null
shot editor
open_with "$main" "alt+h a" '^About$'
if about=$(expect_window '^About$'); then
  shot editor-about
  press_in "$about" Escape
fi
finish

# The remover: its first question, answered No.
start "$killer"
if question=$(expect_window '^Plimo Killer$'); then
  shot remover
  press_in "$question" Escape
  wait_until 50 bash -c "! kill -0 $running 2>/dev/null" || fail "the remover did not end on No"
fi
finish

[ "$failures" -eq 0 ] && echo "english end to end: every window in English and on screen"
[ "$failures" -eq 0 ]
