#!/usr/bin/env bash
# Test-play under a real X server (Xvfb) while the game runs: the game is
# started first, then the editor on a one-banana stage file; F5 in the map
# window opens the play window, the right arrow held walks onto the banana,
# the window closes and the editor tells the outcome; a second F5 is ended
# with Esc. The game keeps running throughout, and no file of the
# configuration folder is written or changed by the test-plays.
# Usage: test_play_end_to_end.sh PATH-TO-plimoMaker PATH-TO-plimo [openbox]
# With "openbox" the run has that window manager; bare X otherwise.
# Exit 77 (skipped) without Xvfb/xdotool (or openbox when asked for).
set -uo pipefail

EDITOR_BIN=${1:?usage: test_play_end_to_end.sh PATH-TO-plimoMaker PATH-TO-plimo}
GAME_BIN=${2:?usage: test_play_end_to_end.sh PATH-TO-plimoMaker PATH-TO-plimo}
source "$(dirname "$0")/../../../scripts/lib/xvfb.sh"
xvfb_need_tools 77
WM=${3:-}
for tool in xwininfo $WM; do
    command -v "$tool" >/dev/null 2>&1 || { echo "SKIP: $tool is not installed"; exit 77; }
done

scratch=$(mktemp -d)
xvfb_scratch_home "$scratch"
OUT="$scratch/out"
mkdir -p "$OUT"
xvfb=""
editor_pid=""
game_pid=""
wm_pid=""
cleanup() {
    [ -n "$editor_pid" ] && kill "$editor_pid" 2>/dev/null && wait "$editor_pid" 2>/dev/null
    [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null && wait "$game_pid" 2>/dev/null
    [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null && wait "$wm_pid" 2>/dev/null
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
    rm -rf "$scratch"
}
trap cleanup EXIT
xvfb_start 1280x800x24 || { echo "Xvfb did not start"; exit 1; }
if [ -n "$WM" ]; then
    "$WM" >/dev/null 2>&1 &
    wm_pid=$!
    sleep 1
fi

fail() {
    echo "FAIL: $*"
    for log in "$OUT/game.log" "$OUT/editor.log"; do
        [ -s "$log" ] && tail -n 5 "$log"
    done
    exit 1
}

# The first visible window whose name matches (a regular expression, whole
# name), waited for up to 20 s.
wait_window() {
    local found
    for _ in $(seq 200); do
        found=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n1)
        [ -n "$found" ] && { echo "$found"; return 0; }
        sleep 0.1
    done
    return 1
}

# Waits up to 20 s for a window to be gone (unmapped or destroyed).
wait_gone() {
    for _ in $(seq 200); do
        xwininfo -id "$1" 2>/dev/null | grep -q 'IsViewable' || return 0
        sleep 0.1
    done
    return 1
}

config_listing() {
    find "$XDG_CONFIG_HOME" -type f -printf '%p %s %T@\n' | sort
}

# Stage 1 "T": 10 by 8 cells, a floor on row 6, the start at (3, 5) and its
# one banana beside it at (4, 5).
STAGE="$OUT/one.stg"
{
    printf ' 10 \r\n\r\n1,5\r\n 0 \r\nT\r\n9,7,3,5\r\n 1 \r\n4,5\r\n'
    for row in 0 0 0 0 0 0 1111111111 0; do printf '%s\r\n' "$row"; done
    printf 'End\r\n'
} >"$STAGE"

# The game first: its greeting is answered and it plays the sample stage.
"$GAME_BIN" >"$OUT/game.log" 2>&1 &
game_pid=$!
game=$(wait_window '.*\(残り5\)') || fail "the game's window did not appear"
sleep 1
xdotool key Return  # the greeting
sleep 0.5
kill -0 "$game_pid" 2>/dev/null || fail "the game ended"

"$EDITOR_BIN" "$STAGE" >"$OUT/editor.log" 2>&1 &
editor_pid=$!
main=$(wait_window 'ぷりもステージメーカー') || fail "the editor's main window did not appear"
map=$(wait_window 'T') || fail "the map window of stage T did not appear"
before=$(config_listing)

# F5 in the map window: the play window, the play area's size, over the editor.
play_once() {  # what ends it: "walk" or "escape"
    xdotool windowactivate --sync "$map" 2>/dev/null || xdotool windowfocus --sync "$map"
    sleep 0.3
    xdotool key F5
    play=$(wait_window 'T\(残り5\) - ﾃｽﾄﾌﾟﾚｲ') || fail "F5 opened no play window"
    local size
    size=$(xwininfo -id "$play" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}')
    [ "$size" = "341x224" ] || fail "the play window is $size, not 341x224"
    xdotool windowactivate --sync "$play" 2>/dev/null || xdotool windowfocus --sync "$play"
    sleep 0.3
    if [ "$1" = walk ]; then
        xdotool keydown Right
        wait_gone "$play"; local gone=$?
        xdotool keyup Right
        [ $gone -eq 0 ] || fail "walking onto the banana did not end the test-play"
    else
        xdotool key Escape
        wait_gone "$play" || fail "Esc did not end the test-play"
    fi
    told=$(wait_window 'ぷりもステージメーカー（仮）') || fail "no outcome message after the test-play ($1)"
    xdotool windowactivate --sync "$told" 2>/dev/null || xdotool windowfocus --sync "$told"
    sleep 0.3
    xdotool key Return
    wait_gone "$told" || fail "the outcome message did not close"
}

play_once walk
play_once escape

kill -0 "$game_pid" 2>/dev/null || fail "the game ended during the test-plays"
xwininfo -id "$game" | grep -q IsViewable || fail "the game's window went away"
kill -0 "$editor_pid" 2>/dev/null || fail "the editor ended"
after=$(config_listing)
[ "$before" = "$after" ] || fail "the configuration folder changed: $(diff <(echo "$before") <(echo "$after"))"
echo "PASS"
