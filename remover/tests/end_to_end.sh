#!/usr/bin/env bash
# The built remover under a real X server, from a folder of its own: No to
# the first question changes nothing; Enter (Yes) four times renames the
# unlock files back and deletes the settings file.
# Usage: end_to_end.sh PATH-TO-plimoKiller. Exit 77 (skipped) without Xvfb or xdotool.
set -u

program=${1:?usage: end_to_end.sh PATH-TO-plimoKiller}
source "$(dirname "$0")/../../scripts/lib/xvfb.sh"
xvfb_need_tools 77

scratch=$(mktemp -d)
xvfb_scratch_home "$scratch"
mkdir -p "$XDG_CONFIG_HOME/plimo" "$scratch/stages"
cp "$program" "$scratch/stages/plimoKiller"
store=$XDG_CONFIG_HOME/plimo/plimo.ini

xvfb=""
killer=""
cleanup() {
  [ -n "$killer" ] && kill "$killer" 2>/dev/null && wait "$killer" 2>/dev/null
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
  rm -rf "$scratch"
}
trap cleanup EXIT
xvfb_start || { echo "Xvfb did not start"; exit 1; }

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
  # An icon of its own.
  if command -v xprop >/dev/null 2>&1; then
    xprop -id "$w" _NET_WM_ICON 2>/dev/null | grep -q '^_NET_WM_ICON(CARDINAL) = ' ||
      fail "question $2 has no icon"
  fi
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
# Then it says it has done so.
answer Return "done"
wait_end
[ -e "$store" ] && fail "the settings file is still there"
[ "$(cat "$scratch/stages/plimo.myg" 2>/dev/null)" = stage ] || fail "ZeroG.stg was not renamed to plimo.myg"
[ "$(cat "$scratch/stages/plimo.sec" 2>/dev/null)" = bitmap ] || fail "NonOil.bmp was not renamed to plimo.sec"
[ -e "$scratch/stages/ZeroG.stg" ] && fail "ZeroG.stg is still there"

echo "PASS"
