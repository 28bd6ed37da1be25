#!/usr/bin/env bash
# Starts the built editor under a real X server (Xvfb), saves the new
# document through the menus with xdotool (File, 名前を付けて保存, a path typed
# into the file dialog, Enter), and compares the file byte for byte with the
# seventeen lines of a new document. Exit 77 (skipped) without Xvfb/xdotool.
set -uo pipefail

EDITOR_BIN=${1:?usage: end_to_end.sh PATH-TO-plimoMaker}

for tool in xvfb-run xdotool; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "SKIP: $tool is not installed (scripts/install-deps installs it)"
        exit 77
    fi
done

if [ "${1:-}" != "--inside" ]; then
    scratch=$(mktemp -d)
    trap 'rm -rf "$scratch"' EXIT
    mkdir -p "$scratch/home" "$scratch/config" "$scratch/runtime" "$scratch/out"
    chmod 700 "$scratch/runtime"
    env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY HOME="$scratch/home" XDG_CONFIG_HOME="$scratch/config" \
        XDG_RUNTIME_DIR="$scratch/runtime" \
        timeout 100 xvfb-run -a -s "-screen 0 1280x800x24" "$0" --inside "$EDITOR_BIN" "$scratch/out"
    exit $?
fi

EDITOR_BIN=$2
OUT=$3
TARGET="$OUT/new.stg"

fail() {
    echo "FAIL: $*"
    [ -n "${editor_pid:-}" ] && kill "$editor_pid" 2>/dev/null
    exit 1
}

"$EDITOR_BIN" >"$OUT/editor.log" 2>&1 &
editor_pid=$!

main=$(timeout 20 xdotool search --sync --onlyvisible --name '^ぷりもステージメーカー$' | head -n1)
[ -n "$main" ] || fail "the main window did not appear"
# The tool windows come up with it.
for name in 'ﾂｰﾙﾎﾞｯｸｽ' '設定' 'ステージ情報' 'ステージ1'; do
    timeout 10 xdotool search --sync --onlyvisible --name "^$name\$" >/dev/null || fail "no window \"$name\""
done

# File menu, then 名前を付けて保存(&A)...
xdotool windowfocus --sync "$main"
xdotool key --delay 100 alt+f
sleep 0.5
xdotool key a

dialog=$(timeout 20 xdotool search --sync --onlyvisible --name '^ｽﾃｰｼﾞﾌｧｲﾙの書き込み$' | head -n1)
[ -n "$dialog" ] || fail "the save-as dialog did not appear"
xdotool windowfocus --sync "$dialog"
sleep 0.5
xdotool key ctrl+a
xdotool type --delay 20 "$TARGET"
xdotool key Return

for _ in $(seq 1 100); do
    [ -f "$TARGET" ] && break
    sleep 0.1
done
[ -f "$TARGET" ] || fail "no file was written at $TARGET"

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
map=$(xdotool search --onlyvisible --name '^ステージ1$' | head -n1)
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
xdotool windowfocus --sync "$main"
xdotool key --delay 100 alt+f
sleep 0.5
xdotool key a
dialog=$(timeout 20 xdotool search --sync --onlyvisible --name '^ｽﾃｰｼﾞﾌｧｲﾙの書き込み$' | head -n1)
[ -n "$dialog" ] || fail "the second save-as dialog did not appear"
xdotool windowfocus --sync "$dialog"
sleep 0.5
xdotool key ctrl+a
xdotool type --delay 20 "$OUT/edited.stg"
xdotool key Return
for _ in $(seq 1 100); do
    [ -f "$OUT/edited.stg" ] && break
    sleep 0.1
done
[ -f "$OUT/edited.stg" ] || fail "the edited stage was not written"
line() { sed -n "${1}p" "$OUT/edited.stg" | tr -d '\r'; }
[ "$(line 6)" = "7,7,3,5" ] || fail "start cell line reads \"$(line 6)\", not 7,7,3,5"
[ "$(line 8)" = "4,4" ] || fail "banana line reads \"$(line 8)\", not 4,4"
[ "$(line 15)" = "0 1111" ] || fail "row 6 reads \"$(line 15)\", not \"0 1111\""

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
[ "$status" -eq 0 ] || fail "the editor ended with status $status"
echo "1 passed, 0 failed"
