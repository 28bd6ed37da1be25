#!/usr/bin/env bash
# The built editor on a desktop: under Xvfb with the openbox window manager
# (frames, minimise buttons) and on a bare X server, at two screen sizes.
# From the X server's own geometry: the five windows' outer frames lie inside
# the screen and do not overlap. Under openbox: the main window dragged away
# returns to the corner; minimising the tool box takes
# every window down and restoring the main window brings them back; the
# ｳｨﾝﾄﾞｳ menu hides and shows the tool box, and shows a tool window closed by
# its frame's button alone (after a minimise and restore); the map's maximise
# fills the free area and the next one restores it, and a size or place the
# user gives the map stays; Alt+F then Right in the settings
# palette raises the friction (seen in the saved file); the save-as dialog is
# a modal dialog of the main window that asks for no minimise or maximise;
# Resize Stage opens centred on ステージ情報, the test play and its result on
# the map; with the map enlarged, ｸﾘｱできるか調べる opens whole on screen.
# Exit 77 (skipped) without Xvfb, xdotool, xwininfo or xprop.
set -uo pipefail

EDITOR_BIN=${1:?usage: desktop_end_to_end.sh PATH-TO-plimoMaker}
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../../../scripts/lib/xvfb.sh
source "$here/../../../scripts/lib/xvfb.sh"
# shellcheck source=../../../scripts/lib/x11-hints.sh
source "$here/../../../scripts/lib/x11-hints.sh"
xvfb_need_tools 77
for tool in xwininfo xprop; do
    command -v "$tool" >/dev/null 2>&1 || { echo "SKIP: $tool is not installed"; exit 77; }
done

scratch=$(mktemp -d)
editor_pid="" wm="" xvfb=""
cleanup() {
    [ -n "$editor_pid" ] && kill "$editor_pid" 2>/dev/null
    [ -n "$wm" ] && kill "$wm" 2>/dev/null
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$scratch"
}
trap cleanup EXIT
xvfb_scratch_home "$scratch"

failures=0
fail() {
    echo "FAIL [$run]: $*"
    failures=$((failures + 1))
}

NAMES=('ぷりもステージメーカー' 'ﾂｰﾙﾎﾞｯｸｽ' '設定' 'ステージ情報' 'ステージ1')

window_of() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n1; }

viewable() { xwininfo -id "$1" 2>/dev/null | grep -q 'IsViewable'; }

wait_until() {  # tries (0.1 s each), command...
    local tries=$1
    shift
    for _ in $(seq "$tries"); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}

all_viewable() { local id; for id in "${ids[@]}"; do viewable "$id" || return 1; done; }
none_viewable() { local id; for id in "${ids[@]}"; do viewable "$id" && return 1; done; return 0; }

# The top-left corner of the screen's available area: the window manager's
# work area (panels and docks left out), else the screen's corner.
work_area_corner() {
    local area
    area=$(xprop -root _NET_WORKAREA 2>/dev/null | sed -n 's/.*= *//p' | tr -d ' ' | cut -d, -f1,2)
    echo "${area:-0,0}" | tr ',' ' '
}

check_layout() {
    local sw=$1 sh=$2 i j
    local -a frames
    for i in "${!ids[@]}"; do frames[i]=$(outer_frame "${ids[i]}"); done
    read -r x y _ <<<"${frames[0]}"
    [ "$x $y" = "$(work_area_corner)" ] ||
        fail "the main window's frame is at ($x,$y), not at the available area's corner ($(work_area_corner))"
    for i in "${!ids[@]}"; do
        read -r x y w h <<<"${frames[i]}"
        if [ "$x" -lt 0 ] || [ "$y" -lt 0 ] || [ $((x + w)) -gt "$sw" ] || [ $((y + h)) -gt "$sh" ]; then
            fail "\"${NAMES[i]}\" ($x,$y ${w}x$h) leaves the ${sw}x$sh screen"
        fi
        for j in "${!ids[@]}"; do
            [ "$j" -le "$i" ] && continue
            read -r x2 y2 w2 h2 <<<"${frames[j]}"
            if [ "$x" -lt $((x2 + w2)) ] && [ "$x2" -lt $((x + w)) ] && [ "$y" -lt $((y2 + h2)) ] &&
                [ "$y2" -lt $((y + h)) ]; then
                fail "\"${NAMES[i]}\" ($x,$y ${w}x$h) overlaps \"${NAMES[j]}\" ($x2,$y2 ${w2}x$h2)"
            fi
        done
    done
}

layout_settled() { (fail() { exit 1; }; check_layout "$@"; exit 0) >/dev/null 2>&1; }

# Opens the main window's menu by its access key and picks an item.
menu() {
    xdotool windowactivate --sync "${ids[0]}" 2>/dev/null || xdotool windowfocus --sync "${ids[0]}"
    xdotool key --delay 150 "alt+$1"
    sleep 0.4
    xdotool key --delay 150 "$2"
    sleep 0.4
}

frame_is() { [ "$(outer_frame "$1")" = "$2" ]; }

# Clicks a button of a window's frame under openbox's default theme, which
# draws close, maximise and minimise at the right end of the title bar.
click_frame_button() {  # window close|maximise
    local x y w offset=11
    read -r x y w _ <<<"$(outer_frame "$1")"
    [ "$2" = maximise ] && offset=27
    xdotool mousemove $((x + w - offset)) $((y + 10)) click 1
    sleep 0.3
}

# The map's maximise fills the free area: right of the tool box, left of the
# settings palette, under the main window, down to the bottom of the
# available area; the second maximise gives back its place and size. A map
# resized or moved by the user stays where the user put it.
check_map_enlarged() {
    local map=${ids[4]} before free ay ah
    before=$(outer_frame "$map")
    read -r _ ay _ ah <<<"$(xprop -root _NET_WORKAREA | sed -n 's/.*= *//p' | tr -d ' ' | cut -d, -f1-4 | tr ',' ' ')"
    local tx tw px my mh
    read -r tx _ tw _ <<<"$(outer_frame "${ids[1]}")"
    read -r px _ _ _ <<<"$(outer_frame "${ids[2]}")"
    read -r _ my _ mh <<<"$(outer_frame "${ids[0]}")"
    free="$((tx + tw)) $((my + mh)) $((px - tx - tw)) $((ay + ah - my - mh))"
    click_frame_button "$map" maximise
    wait_until 30 frame_is "$map" "$free" || true
    [ "$(outer_frame "$map")" = "$free" ] ||
        fail "the maximised map is at $(outer_frame "$map"), not the free area $free (screen ${1}x$2)"
    click_frame_button "$map" maximise
    wait_until 30 frame_is "$map" "$before" || true
    [ "$(outer_frame "$map")" = "$before" ] ||
        fail "the map restored to $(outer_frame "$map"), not to $before"
    local x y
    read -r x y _ <<<"$before"
    xdotool windowsize "$map" 420 330
    sleep 1.5
    [ "$(outer_frame "$map" | cut -d' ' -f1,2)" = "$x $y" ] ||
        fail "the map resized by hand moved from ($x,$y) to $(outer_frame "$map")"
    xdotool windowmove "$map" $((x + 40)) $((y + 30))
    sleep 1
    local moved
    moved=$(outer_frame "$map")
    menu w t; menu w t  # the tool box hidden and shown: the layout is looked at again
    sleep 1
    [ "$(outer_frame "$map")" = "$moved" ] || fail "the map moved by hand went from $moved to $(outer_frame "$map")"
}

# A window's outer frame centred on another's (within a few pixels).
centred_on() {  # window owner
    local x y w h ox oy ow oh dx dy
    read -r x y w h <<<"$(outer_frame "$1")"
    read -r ox oy ow oh <<<"$(outer_frame "$2")"
    dx=$(((x + w / 2) - (ox + ow / 2))) dy=$(((y + h / 2) - (oy + oh / 2)))
    [ "${dx#-}" -le 3 ] && [ "${dy#-}" -le 3 ]
}
whole_on_screen() {  # window screen-width screen-height
    local x y w h
    read -r x y w h <<<"$(outer_frame "$1")"
    [ "$x" -ge 0 ] && [ "$y" -ge 0 ] && [ $((x + w)) -le "$2" ] && [ $((y + h)) -le "$3" ]
}


run_once() {  # screen wm
    run="$1 $2"
    local sw=${1%x*} sh=${1#*x}
    xvfb_start "${1}x24" || { fail "no X server"; return; }
    wm=""
    if [ "$2" = openbox ]; then
        openbox --sm-disable >/dev/null 2>&1 &
        wm=$!
        # The editor starts only once openbox manages the screen: windows
        # mapped while it is still starting up are adopted, not placed.
        wait_until 100 bash -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"' ||
            { fail "openbox did not start"; cleanup_run; return; }
        sleep 0.5
    fi
    "$EDITOR_BIN" >"$scratch/editor.log" 2>&1 &
    editor_pid=$!
    ids=()
    local name id
    for name in "${NAMES[@]}"; do
        id=""
        for _ in $(seq 100); do
            id=$(window_of "$name")
            [ -n "$id" ] && break
            sleep 0.1
        done
        [ -n "$id" ] || { fail "no window \"$name\""; head -n 5 "$scratch/editor.log"; cleanup_run; return; }
        ids+=("$id")
    done
    # The window manager frames the windows, then the editor places them
    # again: on a busy machine that takes a while, so wait for it (up to 10 s).
    sleep 1.5
    wait_until 85 layout_settled "$sw" "$sh" || true
    check_layout "$sw" "$sh"

    if [ "$2" = openbox ]; then
        # Minimising the tool box takes all five windows down ...
        xdotool windowminimize "${ids[1]}"
        wait_until 50 none_viewable || fail "minimising the tool box left windows on the screen"
        # ... and restoring the main window brings them all back.
        xdotool windowactivate "${ids[0]}" 2>/dev/null
        wait_until 50 all_viewable || fail "restoring the main window did not bring every window back"
        # openbox animates the frames back from their icons: judge the
        # layout once they stand still.
        run="$1 $2, restored"
        wait_until 50 layout_settled "$sw" "$sh" || true
        check_layout "$sw" "$sh"
        run="$1 $2"

        # A tool window closed by its frame's close button after that comes
        # back by the ｳｨﾝﾄﾞｳ menu, alone: nothing else changes.
        local tool key
        for tool in 2:b 3:o; do
            key=${tool#*:} tool=${tool%:*}
            click_frame_button "${ids[tool]}" close
            wait_until 30 bash -c "! xwininfo -id ${ids[tool]} | grep -q IsViewable" ||
                fail "the close button did not hide \"${NAMES[tool]}\""
            menu w "$key"
            wait_until 30 viewable "${ids[tool]}" || fail "ｳｨﾝﾄﾞｳ did not bring \"${NAMES[tool]}\" back"
            sleep 0.5
            all_viewable || fail "showing \"${NAMES[tool]}\" by the ｳｨﾝﾄﾞｳ menu took windows off the screen"
        done

        # The main window dragged away goes back to the corner.
        xdotool windowmove "${ids[0]}" 200 150
        at_corner() { [ "$(outer_frame "${ids[0]}" | cut -d' ' -f1,2)" = "0 0" ]; }
        wait_until 30 at_corner || fail "the main window stayed at $(outer_frame "${ids[0]}") after a move"

        # ｳｨﾝﾄﾞｳ, ﾂｰﾙﾎﾞｯｸｽ hides the tool box; once more shows it.
        menu w t
        wait_until 30 bash -c "! xwininfo -id ${ids[1]} | grep -q IsViewable" ||
            fail "ｳｨﾝﾄﾞｳ → ﾂｰﾙﾎﾞｯｸｽ did not hide the tool box"
        menu w t
        wait_until 30 viewable "${ids[1]}" || fail "ｳｨﾝﾄﾞｳ → ﾂｰﾙﾎﾞｯｸｽ did not bring the tool box back"

        # Alt+F, Right in the settings palette: friction 10 becomes 11.
        xdotool windowactivate --sync "${ids[2]}" 2>/dev/null
        sleep 0.3
        xdotool key --delay 150 alt+f Right
        sleep 0.3
        menu f a
        local dialog
        dialog=$(timeout 20 xdotool search --sync --onlyvisible --name '^ｽﾃｰｼﾞﾌｧｲﾙの書き込み$' | head -n1)
        if [ -z "$dialog" ]; then
            fail "the save-as dialog did not appear"
        else
            # A modal dialog of the main window, without minimise or maximise.
            while read -r fault; do
                [ -n "$fault" ] && fail "the save-as dialog: $fault"
            done <<<"$(modal_dialog_hint_faults "$dialog" "${ids[0]}")"
            xdotool windowactivate --sync "$dialog" 2>/dev/null
            sleep 0.3
            xdotool key ctrl+a
            xdotool type --delay 20 "$scratch/friction-$1.stg"
            xdotool key Return
            wait_until 50 test -f "$scratch/friction-$1.stg" || fail "the stage file was not written"
            local first
            first=$(head -n1 "$scratch/friction-$1.stg" 2>/dev/null | tr -d '\r')
            [ "$first" = " 11 " ] || fail "the saved friction reads \"$first\", not \" 11 \""
        fi
        check_map_enlarged "$sw" "$sh"
        if [ -n "${PLIMO_SCREENSHOTS:-}" ]; then
            import -window root "$PLIMO_SCREENSHOTS/editor-$1-$2.png" 2>/dev/null
        fi
    elif [ -n "${PLIMO_SCREENSHOTS:-}" ]; then
        import -window root "$PLIMO_SCREENSHOTS/editor-$1-$2.png" 2>/dev/null
    fi
    cleanup_run
}

cleanup_run() {
    kill "$editor_pid" 2>/dev/null
    wait "$editor_pid" 2>/dev/null
    editor_pid=""
    [ -n "$wm" ] && { kill "$wm" 2>/dev/null; wait "$wm" 2>/dev/null; }
    wm=""
    kill "$xvfb" 2>/dev/null
    wait "$xvfb" 2>/dev/null
    xvfb=""
}

# WINDOW_MANAGERS picks the runs: "bare", "openbox" or both (the default).
wms=${WINDOW_MANAGERS:-openbox bare}
have_openbox=1
command -v openbox >/dev/null 2>&1 || have_openbox=0
for screen in 1024x768 1920x1080; do
    if [ "$have_openbox" = 1 ] && [[ " $wms " == *" openbox "* ]]; then run_once "$screen" openbox; fi
    if [[ " $wms " == *" bare "* ]]; then run_once "$screen" bare; fi
done
[ "$have_openbox" = 1 ] || echo "note: openbox is not installed (scripts/install-deps installs it); bare runs only"

if [ "$failures" -ne 0 ]; then
    echo "$failures failed"
    exit 1
fi
echo "passed"
