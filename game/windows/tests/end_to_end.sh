#!/usr/bin/env bash
# The built game under a real X server: accept the greeting with Enter, press
# Delete, close the miss message with Enter, and read the window caption.
# A second start while it runs must end at once, silently.
# Usage: end_to_end.sh PATH-TO-plimo. Exit 77 (skipped) without Xvfb or xdotool.
set -u

program=${1:?usage: end_to_end.sh PATH-TO-plimo}
for tool in Xvfb xdotool; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "SKIP: $tool is not installed (scripts/install-deps installs it)"
    exit 77
  fi
done

scratch=$(mktemp -d)
export HOME=$scratch/home XDG_CONFIG_HOME=$scratch/config XDG_RUNTIME_DIR=$scratch/runtime
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM WAYLAND_DISPLAY

# A display of our own: a free number in a random high range (so that
# parallel runs and other servers on this machine do not meet), retried
# until a server answers on it.
start_xvfb() {
  local try display
  for try in $(seq 20); do
    display=$((100 + RANDOM % 800))
    [ -e "/tmp/.X${display}-lock" ] && continue
    Xvfb ":$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb=$!
    for _ in $(seq 100); do
      if DISPLAY=":$display" xdotool getmouselocation >/dev/null 2>&1 && kill -0 "$xvfb" 2>/dev/null; then
        echo "$display" >"$scratch/display"
        return 0
      fi
      kill -0 "$xvfb" 2>/dev/null || break
      sleep 0.05
    done
    kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
  done
  return 1
}
xvfb=""
game=""
cleanup() {
  [ -n "$game" ] && kill "$game" 2>/dev/null && wait "$game" 2>/dev/null
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
  rm -rf "$scratch"
}
trap cleanup EXIT
start_xvfb || { echo "Xvfb did not start"; exit 1; }
display=$(cat "$scratch/display")
export DISPLAY=":$display"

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
press "$(echo "$miss" | head -n1)" Return
for _ in $(seq 100); do message_open >/dev/null || break; sleep 0.05; done
message_open >/dev/null && fail "the miss message did not close on Enter"
wait_caption "サンプルステージ(残り4)"

# The session ends the program: the progress is saved.
kill -TERM "$game"
wait "$game"
status=$?
game=""
[ "$status" -eq 0 ] || fail "the game ended with status $status after SIGTERM"
grep -q '^Smile=False' "$XDG_CONFIG_HOME/plimo/plimo.ini" 2>/dev/null || fail "no progress saved"
echo "PASS"
