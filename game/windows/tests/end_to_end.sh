#!/usr/bin/env bash
# The built game under a real X server: accept the greeting with Enter, press
# Delete, close the miss message with Enter, and read the window caption.
# A second start while it runs must end at once, silently; one with a stage
# file hands it to the running game, or says why the game cannot take it.
# Usage: end_to_end.sh PATH-TO-plimo. Exit 77 (skipped) without Xvfb or xdotool.
set -u

program=${1:?usage: end_to_end.sh PATH-TO-plimo}
source "$(dirname "$0")/../../../scripts/lib/xvfb.sh"
xvfb_need_tools 77

scratch=$(mktemp -d)
xvfb_scratch_home "$scratch"
xvfb=""
game=""
cleanup() {
  [ -n "$game" ] && kill "$game" 2>/dev/null && wait "$game" 2>/dev/null
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
  rm -rf "$scratch"
}
trap cleanup EXIT
xvfb_start || { echo "Xvfb did not start"; exit 1; }

fail() { echo "FAIL: $*"; exit 1; }

# Waits until `command` prints something, up to 10 s.
wait_for() {
  local out
  for _ in $(seq 200); do
    out=$("$@" 2>/dev/null) && [ -n "$out" ] && { echo "$out"; return 0; }
    sleep 0.05
  done
  return 1
}

caption_is() {
  [ "$(xdotool getwindowname "$window" 2>/dev/null)" = "$1" ]
}

wait_caption() {
  for _ in $(seq 200); do
    caption_is "$1" && return 0
    sleep 0.05
  done
  fail "the caption is \"$(xdotool getwindowname "$window" 2>/dev/null)\", not \"$1\""
}

# The message box over the play window: a visible window of the game of
# 264 x 87 pixels.
message_open() {
  local w
  for w in $(xdotool search --onlyvisible --pid "$game" '' 2>/dev/null); do
    xdotool getwindowgeometry "$w" 2>/dev/null | grep -q 'Geometry: 264x87' && { echo "$w"; return 0; }
  done
  return 1
}

# Focuses a window (there is no window manager) and presses a key.
press() {
  xdotool windowfocus --sync "$1" 2>/dev/null || xdotool windowfocus "$1"
  sleep 0.1
  xdotool key "$2"
}

# Started again once if it could not reach the display (a busy X server
# now and then refuses a connection).
for attempt in 1 2; do
  "$program" 2>"$scratch/stderr" &
  game=$!
  window=$(wait_for xdotool search --onlyvisible --name 'サンプルステージ') && break
  kill -0 "$game" 2>/dev/null && fail "no play window"
  wait "$game" 2>/dev/null
  game=""
  grep -q "could not connect to display" "$scratch/stderr" || fail "the game ended at start: $(head -n 3 "$scratch/stderr")"
done
[ -n "$game" ] || fail "the game could not reach the display"
window=$(echo "$window" | head -n1)
wait_caption "サンプルステージ(残り5)"

greeting=$(wait_for message_open) || fail "no greeting message"
press "$(echo "$greeting" | head -n1)" Return
for _ in $(seq 100); do message_open >/dev/null || break; sleep 0.05; done
message_open >/dev/null && fail "the greeting did not close on Enter"

# A second copy ends at once, without a window.
timeout 10 "$program"
status=$?
[ "$status" -eq 0 ] || fail "a second start ended with status $status"

press "$window" Delete
miss=$(wait_for message_open) || fail "no miss message after Delete"
wait_caption "サンプルステージ(残り4)"

# While the miss message is open the game cannot take a file: the second
# start says why in a box of its own, and ends with status 1 once it is closed.
set_file="$(dirname "$program")/plimoMaker/basic.stg"
[ -f "$set_file" ] || fail "no shipped set at $set_file"
"$program" "$set_file" 2>"$scratch/handover" &
second=$!
refusal=$(wait_for xdotool search --onlyvisible --pid "$second" '') || fail "the second start showed no reason"
# Its line on standard error may land a moment after the box is mapped.
for _ in $(seq 100); do grep -q 'メッセージかダイアログを表示中' "$scratch/handover" && break; sleep 0.05; done
grep -q 'メッセージかダイアログを表示中' "$scratch/handover" || fail "the second start said: $(cat "$scratch/handover")"
press "$(echo "$refusal" | head -n1)" Return
wait "$second"
status=$?
[ "$status" -eq 1 ] || fail "a refused hand-over ended with status $status"

press "$(echo "$miss" | head -n1)" Return
for _ in $(seq 100); do message_open >/dev/null || break; sleep 0.05; done
message_open >/dev/null && fail "the miss message did not close on Enter"
wait_caption "サンプルステージ(残り4)"

# Now the game takes it: the second start ends at once and the set is open.
timeout 10 "$program" "$set_file"
status=$?
[ "$status" -eq 0 ] || fail "handing a file over ended with status $status"
for _ in $(seq 200); do caption_is "サンプルステージ(残り4)" || break; sleep 0.05; done
caption_is "サンプルステージ(残り4)" && fail "the handed set was not opened"
for _ in $(seq 100); do message_open >/dev/null || break; press "$(message_open | head -n1)" Return; done

# The session ends the program: the progress is saved.
kill -TERM "$game"
wait "$game"
status=$?
game=""
[ "$status" -eq 0 ] || fail "the game ended with status $status after SIGTERM"
grep -q '^Smile=False' "$XDG_CONFIG_HOME/plimo/plimo.ini" 2>/dev/null || fail "no progress saved"
echo "PASS"
