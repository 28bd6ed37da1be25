#!/usr/bin/env bash
# The built game's modal dialog on a desktop with a window manager (openbox
# under Xvfb). From the X server: 音楽の設定 is a modal dialog transient for
# the play window, and its Motif hints ask for neither a minimise nor a
# maximise button or function. openbox draws a minimise button all the same:
# minimising the dialog (or the play window) and then bringing the play
# window back (activating or mapping it) shows both again, the dialog over
# the play window. Then the window's place and size: a multiple that does not
# fit the screen is not offered, a window that grows stays whole on screen,
# leaving full screen gives back the place and size before it, the version
# box opens centred on the play window, and the place is kept across a
# restart.
# Usage: desktop_end_to_end.sh PATH-TO-plimo. Exit 77 (skipped) without Xvfb,
# xdotool, xprop, xwininfo or openbox.
set -uo pipefail

program=${1:?usage: desktop_end_to_end.sh PATH-TO-plimo}
source "$(dirname "$0")/../../../scripts/lib/xvfb.sh"
source "$(dirname "$0")/../../../scripts/lib/x11-hints.sh"
xvfb_need_tools 77
for tool in xprop xwininfo openbox; do
  command -v "$tool" >/dev/null 2>&1 || { echo "SKIP: $tool is not installed"; exit 77; }
done

scratch=$(mktemp -d)
xvfb_scratch_home "$scratch"
xvfb="" wm="" game=""
cleanup() {
  [ -n "$game" ] && kill "$game" 2>/dev/null && wait "$game" 2>/dev/null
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

window_named() { xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n1; }
has_window() { [ -n "$(window_named "$1")" ]; }
viewable() { xwininfo -id "$1" 2>/dev/null | grep -q IsViewable; }
unmapped() { ! viewable "$1"; }
both_viewable() { viewable "$play" && viewable "$dialog"; }
hex() { printf '0x%x' "$1"; }

# The dialog lies over the play window in the window manager's stacking
# order (bottom to top).
dialog_over_play() {
  local order
  order=$(xprop -root _NET_CLIENT_LIST_STACKING 2>/dev/null | sed -n 's/.*# *//p' | tr -d ' ' | tr ',' '\n' |
    grep -n -x -e "$(hex "$play")" -e "$(hex "$dialog")" | cut -d: -f2 | tr '\n' ' ')
  [ "$order" = "$(hex "$play") $(hex "$dialog") " ]
}

xvfb_start 1024x768x24 || stop "Xvfb did not start"
openbox --sm-disable >/dev/null 2>&1 &
wm=$!
wait_until 100 bash -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"' || stop "openbox did not start"

# Self-destruct on Down (a key the menu bar would take to open a menu), to
# see from the caption whether the keys reach the game.
mkdir -p "$XDG_CONFIG_HOME/plimo"
printf '[Bindings]\nDown.Keys=S\nSelfDestruct.Keys=Down\n' >"$XDG_CONFIG_HOME/plimo/preferences.ini"

"$program" 2>"$scratch/stderr" &
game=$!
wait_until 150 has_window '^サンプルステージ' || stop "no play window: $(head -n 3 "$scratch/stderr")"
play=$(window_named '^サンプルステージ')

# The greeting first, a frameless message of 264 x 87 pixels among the
# window manager's clients: Enter closes it.
message_open() {
  local w
  for w in $(xprop -root _NET_CLIENT_LIST 2>/dev/null | sed -n 's/.*# *//p' | tr -d ' ' | tr ',' ' '); do
    viewable "$w" || continue
    [ "$(xwininfo -id "$w" 2>/dev/null | awk -F: '/^ *Width/ {w=$2+0} /^ *Height/ {h=$2+0} END {print w "x" h}')" = 264x87 ] &&
      { echo "$w"; return 0; }
  done
  return 1
}
wait_until 150 message_open >/dev/null || stop "no greeting message"
greeting=$(message_open)
for _ in 1 2 3; do
  xdotool windowactivate "$greeting" 2>/dev/null
  sleep 0.3
  xdotool key Return
  wait_until 30 unmapped "$greeting" && break
done
viewable "$greeting" && stop "the greeting did not close on Enter"

# --- The keys after a menu and after the version box ------------------------
# (while the game runs: the music dialog below leaves it paused)
caption() { xdotool getwindowname "$play" 2>/dev/null; }
caption_is() { [ "$(caption)" = "$1" ]; }
# Down self-destructs: the miss message comes, Enter closes it.
answer_miss() {
  wait_until 50 message_open >/dev/null || { fail "$1: no miss message"; return; }
  local box
  box=$(message_open)
  xdotool windowactivate "$box" 2>/dev/null
  sleep 0.3
  xdotool key Return
  wait_until 30 unmapped "$box" || fail "$1: the miss message did not close on Enter"
}
focus_play() {
  xdotool windowactivate "$play" 2>/dev/null
  sleep 0.3
}
lives=$(caption | sed -n 's/.*(残り\([0-9]*\))$/\1/p')
[ -n "$lives" ] || stop "no lives in the caption \"$(caption)\""
# A menu opened with Alt+G, left with one Esc: Down reaches the game at once.
focus_play
xdotool key --delay 200 alt+g Escape Down
if wait_until 30 caption_is "サンプルステージ(残り$((lives - 1)))"; then
  answer_miss "Alt+G, Esc, Down"
  lives=$((lives - 1))
else
  fail "after Alt+G and Esc the keys did not reach the game: the caption is \"$(caption)\""
  xdotool key Escape Escape
fi
# Paused, the version box opened and closed: still paused (Down does nothing),
# and the pause command resumes.
focus_play
xdotool key ctrl+p
xdotool key --delay 200 alt+h a
wait_until 50 has_window '^ぷりものﾊﾞｰｼﾞｮﾝ情報$' || fail "the version box did not open"
about=$(window_named '^ぷりものﾊﾞｰｼﾞｮﾝ情報$')
[ -n "$about" ] && { xdotool windowactivate "$about" 2>/dev/null; sleep 0.3; xdotool key Escape; }
wait_until 30 bash -c "! xdotool search --onlyvisible --name '^ぷりものﾊﾞｰｼﾞｮﾝ情報\$' >/dev/null 2>&1" ||
  fail "Esc did not close the version box"
focus_play
xdotool key Down
# A running game loses a life at once; a paused one never does.
if wait_until 8 caption_is "サンプルステージ(残り$((lives - 1)))"; then
  fail "the version box resumed the paused game"
  answer_miss "paused"
  lives=$((lives - 1))
fi
focus_play
xdotool key ctrl+p Down
wait_until 30 caption_is "サンプルステージ(残り$((lives - 1)))" && answer_miss "resumed" ||
  fail "the pause command did not resume the game: the caption is \"$(caption)\""

# ゲーム, 音楽の設定
dialog=""
for _ in 1 2 3; do
  xdotool windowactivate "$play" 2>/dev/null
  sleep 0.3
  xdotool key --delay 200 alt+g m
  wait_until 50 has_window '^音楽の設定$' && break
done
dialog=$(window_named '^音楽の設定$')
[ -n "$dialog" ] || stop "音楽の設定 did not open"

# Asked of the window manager: a modal dialog of the play window, and no
# minimise or maximise.
while read -r fault; do
  [ -n "$fault" ] && fail "音楽の設定: $fault"
done <<<"$(modal_dialog_hint_faults "$dialog" "$play")"
wait_until 50 dialog_over_play || fail "the dialog did not open over the play window"
if [ -n "${PLIMO_SCREENSHOTS:-}" ]; then
  import -window root "$PLIMO_SCREENSHOTS/game-music-dialog-openbox.png" 2>/dev/null
fi

# The window manager minimises the dialog anyway (openbox takes the play
# window with it); the play window brought back brings the dialog back.
for way in "windowminimize dialog, windowactivate play" "windowminimize play, windowmap play"; do
  if [[ $way == "windowminimize dialog"* ]]; then xdotool windowminimize "$dialog"; else xdotool windowminimize "$play"; fi
  wait_until 50 unmapped "$dialog" || fail "$way: the dialog was not minimised"
  if [[ $way == *windowactivate* ]]; then xdotool windowactivate "$play" 2>/dev/null; else xdotool windowmap "$play"; fi
  wait_until 100 both_viewable || fail "$way: the play window and the dialog did not both come back"
  wait_until 50 dialog_over_play || fail "$way: the dialog did not come back over the play window"
done

# The dialog still works: Esc closes it and the game goes on.
xdotool windowactivate "$dialog" 2>/dev/null
sleep 0.3
xdotool key Escape
wait_until 50 unmapped "$dialog" || fail "Esc did not close the dialog"
kill -0 "$game" 2>/dev/null || fail "the game ended"

# --- The play window's place and size --------------------------------------
frame_is() { [ "$(outer_frame "$1")" = "$2" ]; }
inside_screen() {  # window
  local x y w h
  read -r x y w h <<<"$(outer_frame "$1")"
  [ "$x" -ge 0 ] && [ "$y" -ge 0 ] && [ $((x + w)) -le "$sw" ] && [ $((y + h)) -le "$sh" ]
}
menu_keys() {
  xdotool windowactivate "$play" 2>/dev/null
  sleep 0.3
  xdotool key --delay 200 "$@"
  sleep 0.5
}
read -r _ _ sw sh <<<"$(xprop -root _NET_WORKAREA | sed -n 's/.*= *//p' | tr -d ' ' | cut -d, -f1-4 | tr ',' ' ')"

# A size that does not fit the screen is not offered (3x at 1024 x 768): the
# window stays whole; 2x near the bottom-right corner grows the window and
# moves it so that it stays whole.
menu_keys alt+v z 3
inside_screen "$play" || fail "3x put the play window at $(outer_frame "$play"), off the ${sw}x$sh screen"
xdotool windowmove "$play" 600 400
sleep 0.5
menu_keys alt+v z 2
wait_until 30 inside_screen "$play" || fail "2x left the play window at $(outer_frame "$play"), off the screen"
menu_keys alt+v z 1

# Leaving full screen gives back the place and size before it.
xdotool windowmove "$play" 100 80
sleep 0.5
before=$(outer_frame "$play")
menu_keys F11
wait_until 30 frame_is "$play" "0 0 $sw $sh" || fail "F11 did not fill the screen: $(outer_frame "$play")"
menu_keys F11
wait_until 30 frame_is "$play" "$before" || fail "leaving full screen put the window at $(outer_frame "$play"), not $before"

# The version box opens centred on the play window.
menu_keys alt+h a
wait_until 50 has_window '^ぷりものﾊﾞｰｼﾞｮﾝ情報$' || fail "the version box did not open"
about=$(window_named '^ぷりものﾊﾞｰｼﾞｮﾝ情報$')
if [ -n "$about" ]; then
  read -r px py pw ph <<<"$(outer_frame "$play")"
  read -r ax ay aw ah <<<"$(outer_frame "$about")"
  dx=$(((ax + aw / 2) - (px + pw / 2))) dy=$(((ay + ah / 2) - (py + ph / 2)))
  [ "${dx#-}" -le 2 ] && [ "${dy#-}" -le 2 ] ||
    fail "the version box ($ax,$ay ${aw}x$ah) is not centred on the play window ($px,$py ${pw}x$ph)"
  xdotool windowactivate "$about" 2>/dev/null
  sleep 0.3
  xdotool key Escape
  wait_until 30 unmapped "$about" || fail "Esc did not close the version box"
fi
if [ -n "${PLIMO_SCREENSHOTS:-}" ]; then
  import -window root "$PLIMO_SCREENSHOTS/game-place-openbox.png" 2>/dev/null
fi

# The place is kept across a restart.
xdotool windowmove "$play" 150 120
sleep 0.5
placed=$(outer_frame "$play" | cut -d' ' -f1,2)
menu_keys alt+g x
wait_until 100 bash -c "! kill -0 $game 2>/dev/null" || fail "ゲーム, 終了 did not end the game"
wait "$game" 2>/dev/null
grep -q '^WindowX=' "$XDG_CONFIG_HOME/plimo/preferences.ini" 2>/dev/null || fail "preferences.ini keeps no window place"
"$program" 2>"$scratch/stderr" &
game=$!
wait_until 150 has_window '^サンプルステージ' || stop "no play window after a restart"
play=$(window_named '^サンプルステージ')
sleep 1.5
[ "$(outer_frame "$play" | cut -d' ' -f1,2)" = "$placed" ] ||
  fail "after a restart the play window is at $(outer_frame "$play"), not at ($placed)"

[ "$failures" -eq 0 ] || { echo "$failures failed"; exit 1; }
echo "PASS"
