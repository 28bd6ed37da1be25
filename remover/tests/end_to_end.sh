#!/usr/bin/env bash
# The built remover under a real X server, from a folder of its own: No to
# the first question changes nothing; Enter (Yes) four times renames the
# unlock files back and deletes the settings file.
# Usage: end_to_end.sh PATH-TO-plimoKiller. Exit 77 (skipped) without Xvfb or xdotool.
set -u

program=${1:?usage: end_to_end.sh PATH-TO-plimoKiller}
for tool in Xvfb xdotool; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "SKIP: $tool is not installed (scripts/install-deps installs it)"
    exit 77
  fi
done

scratch=$(mktemp -d)
export HOME=$scratch/home XDG_CONFIG_HOME=$scratch/config XDG_RUNTIME_DIR=$scratch/runtime
mkdir -p "$HOME" "$XDG_CONFIG_HOME/plimo" "$XDG_RUNTIME_DIR" "$scratch/stages"
chmod 700 "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM WAYLAND_DISPLAY
cp "$program" "$scratch/stages/plimoKiller"
store=$XDG_CONFIG_HOME/plimo/plimo.ini

display=99
while [ -e "/tmp/.X${display}-lock" ] || [ -e "/tmp/.X11-unix/X${display}" ]; do
  display=$((display + 1))
done
Xvfb ":$display" -screen 0 1024x768x24 -nolisten tcp >"$scratch/xvfb.log" 2>&1 &
xvfb=$!
killer=""
cleanup() {
  [ -n "$killer" ] && kill "$killer" 2>/dev/null && wait "$killer" 2>/dev/null
  kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
  rm -rf "$scratch"
}
trap cleanup EXIT
export DISPLAY=":$display"
for _ in $(seq 100); do
  xdotool getmouselocation >/dev/null 2>&1 && break
  sleep 0.05
done

fail() { echo "FAIL: $*"; exit 1; }

# The remover's question box: a visible window of the running remover.
question_window() {
  local w
  for _ in $(seq 200); do
    for w in $(xdotool search --onlyvisible --pid "$killer" '' 2>/dev/null); do
      [ "$(xdotool getwindowname "$w" 2>/dev/null)" = "ぷりもキラー" ] && { echo "$w"; return 0; }
    done
    sleep 0.05
  done
  return 1
}

answer() {
  local w
  w=$(question_window) || fail "question $2 did not open"
  xdotool windowfocus --sync "$w" 2>/dev/null || xdotool windowfocus "$w"
  sleep 0.1
  xdotool key "$1"
  # The box closes before the next one opens.
  for _ in $(seq 100); do
    xdotool getwindowname "$w" >/dev/null 2>&1 || return 0
    xdotool search --onlyvisible --pid "$killer" '' 2>/dev/null | grep -qx "$w" || return 0
    sleep 0.05
  done
}

wait_end() {
  for _ in $(seq 200); do
    kill -0 "$killer" 2>/dev/null || { wait "$killer"; killer=""; return 0; }
    sleep 0.05
  done
  fail "the remover did not end"
}

start() {
  (cd / && exec "$scratch/stages/plimoKiller") >"$scratch/killer.log" 2>&1 &
  killer=$!
}

put_files() {
  printf '[Settings]\nGet%%20Total=3000\nZeroG%%20Stage=True\n' >"$store"
  echo stage >"$scratch/stages/ZeroG.stg"
  echo bitmap >"$scratch/stages/NonOil.bmp"
}

# No to the first question.
put_files
start
answer Escape 1
wait_end
[ -f "$store" ] && grep -q 'ZeroG%20Stage=True' "$store" || fail "No changed the settings"
[ -f "$scratch/stages/ZeroG.stg" ] && [ -f "$scratch/stages/NonOil.bmp" ] || fail "No renamed files"

# Yes (Enter, the default button) four times.
start
for n in 1 2 3 4; do answer Return "$n"; done
wait_end
[ -e "$store" ] && fail "the settings file is still there"
[ "$(cat "$scratch/stages/plimo.myg" 2>/dev/null)" = stage ] || fail "ZeroG.stg was not renamed to plimo.myg"
[ "$(cat "$scratch/stages/plimo.sec" 2>/dev/null)" = bitmap ] || fail "NonOil.bmp was not renamed to plimo.sec"
[ -e "$scratch/stages/ZeroG.stg" ] && fail "ZeroG.stg is still there"

echo "PASS"
