#!/usr/bin/env bash
# check-layers on a small tree: the ui header that reaches into the engine and
# the engine header that uses Qt are refused, the game window that includes
# both is not; then the real tree passes.
set -u
script="$1"
here="$(cd "$(dirname "$0")" && pwd)"

output="$("$script" "$here/fixture" 2>&1)"
status=$?
expected="game/core/Words.h:2: the engine layer may not include QString (layer qt)
ui/Panel.h:2: the ui layer may not include game/core/Engine.h (layer engine)
check-layers: 2 forbidden include(s)"
if [ "$status" -ne 1 ] || [ "$output" != "$expected" ]; then
  echo "fixture: exit $status, output:"; echo "$output"
  echo "expected exit 1 and:"; echo "$expected"
  exit 1
fi

"$script" "$here/../.." || { echo "the source tree breaks its layers"; exit 1; }
echo "check-layers: fixture refused, source tree passes"
