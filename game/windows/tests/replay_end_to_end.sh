#!/usr/bin/env bash
# Every game played is kept as a replay that plimo-sim plays again exactly:
# the built game under a real X server, played for a few seconds with
# xdotool (keys, a new game with F2, a miss), then ended by the session; each
# replay it wrote must replay with exit status 0. Then the game, started
# again, watches the first replay through "表示 → リプレイを見る": it plays to
# the recorded end and the player's game comes back.
# Usage: replay_end_to_end.sh PATH-TO-plimo PATH-TO-plimo-sim. Exit 77
# (skipped) without Xvfb or xdotool.
set -u

program=${1:?usage: replay_end_to_end.sh PATH-TO-plimo PATH-TO-plimo-sim}
sim=${2:?usage: replay_end_to_end.sh PATH-TO-plimo PATH-TO-plimo-sim}
source "$(dirname "$0")/../../../scripts/lib/xvfb.sh"
xvfb_need_tools 77

scratch=$(mktemp -d)
xvfb_scratch_home "$scratch"
export XDG_DATA_HOME="$scratch/data"
replays="$XDG_DATA_HOME/plimo/replays"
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

wait_for() {
  local out
  for _ in $(seq 200); do
    out=$("$@" 2>/dev/null) && [ -n "$out" ] && { echo "$out"; return 0; }
    sleep 0.05
  done
  return 1
}

message_open() {
  local w
  for w in $(xdotool search --onlyvisible --pid "$game" '' 2>/dev/null); do
    xdotool getwindowgeometry "$w" 2>/dev/null | grep -q 'Geometry: 264x87' && { echo "$w"; return 0; }
  done
  return 1
}

focus() {
  xdotool windowfocus --sync "$1" 2>/dev/null || xdotool windowfocus "$1"
  sleep 0.1
}

close_message() {
  local box
  box=$(wait_for message_open) || fail "no message box"
  focus "$(echo "$box" | head -n1)"
  xdotool key Return
  for _ in $(seq 100); do message_open >/dev/null || return 0; sleep 0.05; done
  fail "the message did not close on Enter"
}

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
close_message  # the greeting

# The first game: run, jump, crouch.
focus "$window"
xdotool keydown Right; sleep 0.6; xdotool keyup Right
xdotool keydown space; sleep 0.3; xdotool keyup space
sleep 0.5
xdotool keydown Left; sleep 0.4; xdotool keyup Left
xdotool keydown Down; sleep 0.3; xdotool keyup Down
# A new game: the first one is kept.
xdotool key F2
for _ in $(seq 100); do [ -n "$(ls "$replays" 2>/dev/null)" ] && break; sleep 0.05; done
[ "$(ls "$replays" | wc -l)" -eq 1 ] || fail "F2 did not keep the first game"

# The second game: moves and a miss.
focus "$window"
xdotool keydown Left; sleep 0.5; xdotool keyup Left
xdotool key space
sleep 0.4
xdotool key Delete
close_message
focus "$window"
xdotool keydown Right; sleep 0.5; xdotool keyup Right
sleep 0.3

kill -TERM "$game"
wait "$game"
status=$?
game=""
[ "$status" -eq 0 ] || fail "the game ended with status $status"

count=0
for replay in "$replays"/*.replay; do
  count=$((count + 1))
  grep -q ' down ' "$replay" || fail "$replay holds no key press"
  "$sim" --replay "$replay" >"$scratch/out.jsonl" 2>"$scratch/err" ||
    fail "plimo-sim --replay $replay: $(cat "$scratch/err")"
  [ -s "$scratch/out.jsonl" ] || fail "plimo-sim printed nothing for $replay"
done
[ "$count" -eq 2 ] || fail "$count replays kept, not 2"

# One changed byte in a recorded key press is found.
first=$(ls "$replays"/*.replay | head -n1)
sed 's/ down Right$/ down Left/' "$first" >"$scratch/changed.replay"
"$sim" --replay "$scratch/changed.replay" >/dev/null 2>"$scratch/err"
status=$?
[ "$status" -eq 1 ] || fail "a changed replay ended with status $status"
grep -q "differs\|ends in\|記録と違います\|記録の終わりは" "$scratch/err" || fail "no difference named: $(cat "$scratch/err")"

# Watching the first replay in the game.
title() { xdotool getwindowname "$window" 2>/dev/null; }
# The game's visible window with exactly this name.
window_named() {
  local w
  for w in $(xdotool search --onlyvisible --pid "$game" '' 2>/dev/null); do
    [ "$(xdotool getwindowname "$w" 2>/dev/null)" = "$1" ] && { echo "$w"; return 0; }
  done
  return 1
}
"$program" 2>"$scratch/stderr" &
game=$!
window=$(wait_for xdotool search --onlyvisible --name 'サンプルステージ') || fail "no play window the second time"
window=$(echo "$window" | head -n1)
close_message
focus "$window"
xdotool key alt+v
sleep 0.3
xdotool key w
dialog=$(wait_for window_named "リプレイを見る") || fail "no replay dialog"
# The file name field has the focus; the pointer over the dialog keeps the
# keyboard there where no window manager hands it over. Typed again when the
# keys went elsewhere (a busy machine).
for try in 1 2 3; do
  sleep 0.5
  focus "$dialog"
  xdotool mousemove --window "$dialog" 20 20
  xdotool key ctrl+a
  xdotool type --delay 5 "$first"
  xdotool key Return
  for _ in $(seq 60); do [[ $(title) == リプレイ:* ]] && break 2; sleep 0.05; done
done
[[ $(title) == リプレイ:* ]] || fail "the replay is not being watched: caption $(title)"
for _ in $(seq 600); do [ "$(title)" = "リプレイ: 再生終了" ] && break; sleep 0.05; done
[ "$(title)" = "リプレイ: 再生終了" ] || fail "the watched replay did not end: caption $(title)"
box=$(wait_for window_named "ぷりも") || fail "no end message"
sleep 0.3
focus "$box"
xdotool key Return
for _ in $(seq 100); do [ "$(title)" = "サンプルステージ(残り5)" ] && break; sleep 0.05; done
[ "$(title)" = "サンプルステージ(残り5)" ] || fail "the player's game did not come back: caption $(title)"
[ "$(ls "$replays" | wc -l)" -eq 2 ] || fail "watching kept a replay"
kill -TERM "$game"
wait "$game"
game=""
echo "PASS"
