#!/usr/bin/env bash
# The suite installed into a scratch prefix (as `make install PREFIX=...` and
# the package lay it out) and run by a player whose home is a scratch folder:
#   - the programs and the shipped sets land where the package puts them;
#   - the first start of the game makes $XDG_DATA_HOME/plimo/stages/ with the
#     shipped sets;
#   - `plimo FILE.stg` plays that set, and the fifth unlock it earns renames
#     the two files in that folder;
#   - the remover renames them back there;
#   - the editor's save-as dialog starts there and saves there;
#   - `plimoMaker FILE.stg` opens the file; an unreadable one is reported.
# Usage: installed_end_to_end.sh BUILD-FOLDER. Exit 77 (skipped) without Xvfb.
set -u

build=${1:?usage: installed_end_to_end.sh BUILD-FOLDER}
source "$(dirname "$0")/../../scripts/lib/xvfb.sh"
xvfb_need_tools 77

scratch=$(mktemp -d)
xvfb_scratch_home "$scratch"
export XDG_DATA_HOME=$scratch/data
unset PLIMO_PORTABLE
prefix=$scratch/prefix
stages=$XDG_DATA_HOME/plimo/stages
xvfb=""
pids=()
cleanup() {
  local pid
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null; done
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
  rm -rf "$scratch"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*"
  local log
  for log in "$scratch"/*.log; do [ -s "$log" ] && { echo "--- $(basename "$log")"; tail -n 20 "$log"; }; done
  exit 1
}

cmake --install "$build" --prefix "$prefix" >"$scratch/install.log" 2>&1 || { cat "$scratch/install.log"; fail "install"; }
for path in games/plimo games/plimoMaker games/plimoKiller bin/plimo-stage bin/plimo-sim; do
  [ -x "$prefix/$path" ] || fail "$path was not installed"
done
shipped=$prefix/share/games/plimo
for name in basic.stg expert.stg basic.bmp expert.bmp plimo.myg plimo.sec; do
  [ -f "$shipped/$name" ] || fail "$name is not in share/games/plimo"
done
for path in share/applications/plimo.desktop share/applications/plimo-maker.desktop share/mime/packages/plimo.xml \
            share/metainfo/plimo.metainfo.xml share/icons/hicolor/48x48/apps/plimo.png share/icons/hicolor/48x48/apps/plimoKiller.png share/man/man6/plimo.6.gz; do
  [ -f "$prefix/$path" ] || fail "$path was not installed"
done

# The file type: *.stg is application/x-plimo-stage, and the editor comes
# first among the programs that open it.
if command -v update-mime-database >/dev/null && command -v update-desktop-database >/dev/null; then
  update-mime-database "$prefix/share/mime" >/dev/null 2>&1 || fail "update-mime-database"
  grep -q 'application/x-plimo-stage:\*\.stg' "$prefix/share/mime/globs2" || fail "*.stg is not application/x-plimo-stage"
  update-desktop-database "$prefix/share/applications" || fail "update-desktop-database"
  grep -qx 'application/x-plimo-stage=plimo-maker.desktop;plimo.desktop;' "$prefix/share/applications/mimeinfo.cache" \
    || fail "the editor does not come first for .stg: $(cat "$prefix/share/applications/mimeinfo.cache")"
fi

xvfb_start || fail "Xvfb did not start"

# Waits up to 10 s for `command` to print something.
wait_for() {
  local out
  for _ in $(seq 200); do
    out=$("$@" 2>/dev/null) && [ -n "$out" ] && { echo "$out" | head -n1; return 0; }
    sleep 0.05
  done
  return 1
}
press() {
  xdotool windowfocus --sync "$1" 2>/dev/null || xdotool windowfocus "$1"
  sleep 0.2
  xdotool key --delay 100 "$2"
}
ended() { ! kill -0 "$1" 2>/dev/null; }

# ---- the game's first start makes the stage folder --------------------------------
# Progress one banana short of the fifth unlock, with the first four earned.
mkdir -p "$XDG_CONFIG_HOME/plimo"
printf '[Settings]\nGet%%20Total=2999\nSmile=True\nSpeed%%20Set=True\nStage%%20Select=True\nGravity%%20Set=True\n' \
  >"$XDG_CONFIG_HOME/plimo/plimo.ini"
# One stage whose only banana lies on the start cell: opened, it is cleared at once.
set_file=$scratch/one.stg
row='000000000000000000000000000000\r\n'
printf " 10 \r\n\r\n1,5\r\n 0 \r\nTest\r\n29,3,2,2\r\n 1 \r\n2,2\r\n${row}${row}${row}111111111111111111111111111111\r\nEnd\r\n" >"$set_file"

"$prefix/games/plimo" "$set_file" >"$scratch/game.log" 2>&1 &
game=$!
pids+=("$game")
wait_for xdotool search --onlyvisible --name 'サンプルステージ' >/dev/null || fail "no play window: $(cat "$scratch/game.log")"
for name in basic.stg expert.stg basic.bmp expert.bmp plimo.myg plimo.sec; do
  cmp -s "$shipped/$name" "$stages/$name" || fail "$name was not copied into $stages"
done

# The greeting, then Clear!, All Clear! and Secret 5: Enter closes each
# message; the unlock ends the game.
for _ in $(seq 40); do
  ended "$game" && break
  for w in $(xdotool search --onlyvisible --pid "$game" '' 2>/dev/null); do
    xdotool getwindowgeometry "$w" 2>/dev/null | grep -q 'Geometry: 264x87' && press "$w" Return
  done
  sleep 0.3
done
ended "$game" || fail "the game did not end at the unlock"
[ -f "$stages/ZeroG.stg" ] && [ -f "$stages/NonOil.bmp" ] || fail "the fifth unlock renamed nothing in $stages: $(ls "$stages")"
[ -e "$stages/plimo.myg" ] && fail "plimo.myg is still there"
grep -q 'ZeroG%20Stage=true' "$XDG_CONFIG_HOME/plimo/plimo.ini" || grep -qi 'ZeroG%20Stage=True' "$XDG_CONFIG_HOME/plimo/plimo.ini" \
  || fail "the unlock was not saved"

# A second start copies nothing back over the renamed files.
"$prefix/bin/plimo-stage" check "$stages/ZeroG.stg" >/dev/null || fail "ZeroG.stg is not a stage file"
"$prefix/bin/plimo-sim" --ms 0 >/dev/null || fail "plimo-sim did not run"
[ -e "$stages/plimo.myg" ] && fail "a later start copied plimo.myg back"

# ---- the remover gives the two files their hidden names back there ----------------------
"$prefix/games/plimoKiller" >"$scratch/killer.log" 2>&1 &
killer=$!
pids+=("$killer")
for n in 1 2 3 4; do
  question=$(wait_for xdotool search --onlyvisible --pid "$killer" --name '^ぷりもキラー$') || fail "question $n did not open"
  press "$question" Return
  for _ in $(seq 100); do
    xdotool search --onlyvisible --pid "$killer" '' 2>/dev/null | grep -qx "$question" || break
    sleep 0.05
  done
done
# It says it has deleted the save data; that box closes it.
done_box=$(wait_for xdotool search --onlyvisible --pid "$killer" --name '^ぷりもキラー$') || fail "the remover did not say it was done"
press "$done_box" Return
for _ in $(seq 100); do ended "$killer" && break; sleep 0.05; done
ended "$killer" || fail "the remover did not end"
[ -f "$stages/plimo.myg" ] && [ -f "$stages/plimo.sec" ] || fail "the remover renamed nothing in $stages: $(ls "$stages")"
[ -e "$XDG_CONFIG_HOME/plimo/plimo.ini" ] && fail "the remover left the settings"

# ---- the editor saves in the stage folder ----------------------------------------------
"$prefix/games/plimoMaker" >"$scratch/editor.log" 2>&1 &
editor=$!
pids+=("$editor")
main=$(wait_for xdotool search --onlyvisible --name '^ぷりもステージメーカー$') || fail "no editor window"
wait_for xdotool search --onlyvisible --name '^ステージ1$' >/dev/null || fail "no map window"
press "$main" alt+f
sleep 0.5
xdotool key a
dialog=$(wait_for xdotool search --onlyvisible --name '^ｽﾃｰｼﾞﾌｧｲﾙの書き込み$') || fail "no save-as dialog"
press "$dialog" ctrl+a
xdotool type --delay 20 "mine.stg"
xdotool key Return
for _ in $(seq 100); do [ -f "$stages/mine.stg" ] && break; sleep 0.1; done
[ -f "$stages/mine.stg" ] || fail "the editor did not save into $stages"
kill "$editor"; wait "$editor" 2>/dev/null

# ---- plimoMaker FILE opens it; an unreadable file is reported ----------------------------
"$prefix/games/plimoMaker" "$stages/expert.stg" >"$scratch/editor2.log" 2>&1 &
editor=$!
pids+=("$editor")
wait_for xdotool search --onlyvisible --name 'こおりの どうくつ' >/dev/null || fail "plimoMaker FILE did not open the file"
kill "$editor"; wait "$editor" 2>/dev/null

printf 'not a stage\r\n' >"$scratch/bad.stg"
"$prefix/games/plimoMaker" "$scratch/bad.stg" >"$scratch/editor3.log" 2>&1 &
editor=$!
pids+=("$editor")
wait_for xdotool search --onlyvisible --name '^ステージ1$' >/dev/null || fail "no new document after a bad file"
wait_for xdotool search --onlyvisible --pid "$editor" --name 'ぷりもステージメーカー（仮）' >/dev/null \
  || fail "no message for the unreadable file"
kill "$editor"; wait "$editor" 2>/dev/null

echo "PASS"
