#!/usr/bin/env bash
# Starts the built editor under a real X server (Xvfb), saves the new
# document through the menus with xdotool (File, 名前を付けて保存, a path typed
# into the file dialog, Enter), and compares the file byte for byte with the
# seventeen lines of a new document; then edits the map with the mouse and
# the keys (drags, a stroke, Ctrl+Z, a Shift+drag rectangle, zoom keys) and
# checks the saved lines. Exit 77 (skipped) without Xvfb/xdotool.
set -uo pipefail

EDITOR_BIN=${1:?usage: end_to_end.sh PATH-TO-plimoMaker}
source "$(dirname "$0")/../../../scripts/lib/xvfb.sh"
xvfb_need_tools 77

scratch=$(mktemp -d)
xvfb_scratch_home "$scratch"
OUT="$scratch/out"
mkdir -p "$OUT"
TARGET="$OUT/new.stg"
xvfb=""
editor_pid=""
cleanup() {
    [ -n "$editor_pid" ] && kill "$editor_pid" 2>/dev/null && wait "$editor_pid" 2>/dev/null
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
    rm -rf "$scratch"
}
trap cleanup EXIT
xvfb_start 1280x800x24 || { echo "Xvfb did not start"; exit 1; }

fail() {
    echo "FAIL: $*"
    [ -s "$OUT/editor.log" ] && tail -n 5 "$OUT/editor.log"
    exit 1
}

# The first visible window with this exact name, waited for up to 20 s. A
# search can end early when a window goes away while it is read (a closing
# menu), so it is repeated rather than left to --sync.
wait_window() {
    local found
    for _ in $(seq 200); do
        found=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n1)
        [ -n "$found" ] && { echo "$found"; return 0; }
        sleep 0.1
    done
    return 1
}

# File, 名前を付けて保存(&A)..., the path typed into the file dialog, Enter.
save_as() {  # path
    xdotool windowfocus --sync "$main"
    xdotool key --delay 100 alt+f
    sleep 0.5
    xdotool key a
    dialog=$(wait_window 'ｽﾃｰｼﾞﾌｧｲﾙの書き込み')
    [ -n "$dialog" ] || fail "the save-as dialog for $1 did not appear"
    xdotool windowfocus --sync "$dialog"
    sleep 0.5
    xdotool key ctrl+a
    xdotool type --delay 20 "$1"
    xdotool key Return
    for _ in $(seq 1 100); do
        [ -f "$1" ] && break
        sleep 0.1
    done
    [ -f "$1" ] || fail "$1 was not written"
}

"$EDITOR_BIN" >"$OUT/editor.log" 2>&1 &
editor_pid=$!

main=$(wait_window 'ぷりもステージメーカー')
[ -n "$main" ] || fail "the main window did not appear"
# The tool windows come up with it.
for name in 'ﾂｰﾙﾎﾞｯｸｽ' '設定' 'ステージ情報' 'ステージ1'; do
    wait_window "$name" >/dev/null || fail "no window \"$name\""
done

save_as "$TARGET"

# " 10 ", "", "1,5", " 0 ", "ステージ1" (Shift_JIS), "7,7,1,1", " 1 ", "1,1",
# eight rows "0", "End"; every line ends in CR LF.
expected="$OUT/expected.stg"
printf ' 10 \r\n\r\n1,5\r\n 0 \r\n\x83\x58\x83\x65\x81\x5b\x83\x57\x31\r\n7,7,1,1\r\n 1 \r\n1,1\r\n' >"$expected"
for _ in 1 2 3 4 5 6 7 8; do printf '0\r\n' >>"$expected"; done
printf 'End\r\n' >>"$expected"
cmp "$expected" "$TARGET" || { od -c "$TARGET" | head -20; fail "the saved file differs from a new document"; }

# On the map: drag banana 1 (it lies above the start marker in cell (1, 1))
# to cell (4, 4), then the start marker to cell (3, 5), and paint cells 2 to 5
# of row 6 with one stroke of the left button; save as again.
map=$(wait_window 'ステージ1')
[ -n "$map" ] || fail "no map window"
eval "$(xdotool getwindowgeometry --shell "$map")"
drag() {  # from cell, to cell (column row column row), in steps
    local x0=$((X + $1 * 32 + 16)) y0=$((Y + $2 * 32 + 16)) x1=$((X + $3 * 32 + 16)) y1=$((Y + $4 * 32 + 16))
    xdotool mousemove "$x0" "$y0"
    sleep 0.2
    xdotool mousedown 1
    sleep 0.2
    for s in 1 2 3 4 5 6; do
        xdotool mousemove $((x0 + (x1 - x0) * s / 6)) $((y0 + (y1 - y0) * s / 6))
        sleep 0.1
    done
    xdotool mouseup 1
    sleep 0.3
}
drag 1 1 4 4
drag 1 1 3 5
drag 2 6 5 6
save_as "$OUT/edited.stg"
line() { sed -n "${1}p" "$OUT/edited.stg" | tr -d '\r'; }
[ "$(line 6)" = "7,7,3,5" ] || fail "start cell line reads \"$(line 6)\", not 7,7,3,5"
[ "$(line 8)" = "4,4" ] || fail "banana line reads \"$(line 8)\", not 4,4"
[ "$(line 15)" = "0 1111" ] || fail "row 6 reads \"$(line 15)\", not \"0 1111\""

# In the map: Ctrl+Z takes the stroke back; Shift+drag fills cells (1, 2)
# to (2, 3); Ctrl++ and Ctrl+- twice zoom to 75 % (the stage then fits, so
# it lies at the origin) and a click paints cell (5, 1) through the zoom.
xdotool windowfocus --sync "$map"
sleep 0.3
xdotool key ctrl+z
sleep 0.3
xdotool keydown shift
drag 1 2 2 3
xdotool keyup shift
xdotool windowfocus --sync "$map"
xdotool key --delay 200 ctrl+plus ctrl+minus ctrl+minus
sleep 0.3
xdotool mousemove $((X + 5 * 24 + 12)) $((Y + 1 * 24 + 12))
sleep 0.2
xdotool click 1
sleep 0.3
save_as "$OUT/undone.stg"
line() { sed -n "${1}p" "$OUT/undone.stg" | tr -d '\r'; }
[ "$(line 15)" = "0" ] || fail "after Ctrl+Z row 6 reads \"$(line 15)\", not \"0\""
[ "$(line 11)" = "011" ] && [ "$(line 12)" = "011" ] ||
    fail "rows 2 and 3 read \"$(line 11)\" and \"$(line 12)\", not the rectangle \"011\""
[ "$(line 10)" = "0    1" ] || fail "row 1 reads \"$(line 10)\", not \"0    1\" (a click at 75 %)"

# Nothing is unsaved now: File, 終了 ends the editor without a question.
xdotool windowfocus --sync "$main"
xdotool key --delay 100 alt+f
sleep 0.5
xdotool key x
for _ in $(seq 1 50); do
    kill -0 "$editor_pid" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$editor_pid" 2>/dev/null && fail "the editor did not end after 終了"
wait "$editor_pid"
status=$?
editor_pid=""
[ "$status" -eq 0 ] || fail "the editor ended with status $status"
echo "1 passed, 0 failed"
