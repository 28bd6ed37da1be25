#!/usr/bin/env bash
# Proves a shipped stage set clearable: checks the stage file, then replays
# the recorded input through plimo-sim and looks for the set's ending without
# a game over.
# Usage: run-replay.sh PLIMO-SIM PLIMO-STAGE STAGEFILE REPLAY
# A hidden stage file (plimo.myg, with its bitmap plimo.sec) is checked and
# played under the names the fifth unlock gives it (ZeroG.stg, NonOil.bmp).
set -euo pipefail
sim=$1 tool=$2 stagefile=$3 replay=$4

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
folder=$(dirname "$stagefile")
if [ "$(basename "$stagefile")" = plimo.myg ]; then
  cp "$stagefile" "$work/ZeroG.stg"
  cp "$folder/plimo.sec" "$work/NonOil.bmp"
  stagefile="$work/ZeroG.stg"
fi

if ! report=$("$tool" check "$stagefile"); then
  echo "FAIL: plimo-stage check reports problems:"; echo "$report"; exit 1
fi

ending=$("$tool" dump "$stagefile" | grep -o '"ending":[0-9-]*' | cut -d: -f2)
"$sim" --unlock smile,speed,select,gravity --script "$replay" --ms 900000 "$stagefile" > "$work/run.jsonl"

if grep -q '"text":"Game Over!"' "$work/run.jsonl"; then
  echo "FAIL: the replay ends in a game over:"; grep '"ev":"message"' "$work/run.jsonl"; exit 1
fi
if grep -q '"ev":"exit"' "$work/run.jsonl"; then
  echo "FAIL: the program ended before the all clear"; exit 1
fi
case "$ending" in
  0) expected='"text":"All Clear!"' ;;
  1) expected='"text":"All Cear!"' ;;
  2) expected='"mode":300,.*"caption":"オールクリア"' ;;
  *) echo "FAIL: unexpected ending type $ending"; exit 1 ;;
esac
if ! grep -q "$expected" "$work/run.jsonl"; then
  echo "FAIL: the replay does not reach the ending (type $ending). Messages:"
  grep '"ev":"message"' "$work/run.jsonl" | tail -5
  last=$(tail -1 "$work/run.jsonl"); echo "last state: $last"
  exit 1
fi
misses=$(grep -c '"text":"Miss!"' "$work/run.jsonl" || true)
echo "PASS: $(basename "$replay") reaches the ending (type $ending) with $misses miss(es)"
