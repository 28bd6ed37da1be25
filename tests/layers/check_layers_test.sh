#!/usr/bin/env bash
# check-layers on a small tree: the ui header (and the ui's test) that reaches
# into the engine, the engine header that uses Qt, the header in no layer,
# the include that finds no file, another layer's private header and a
# project header in angle brackets are refused, the game window that includes both ui and engine
# is not; an allowance nothing uses is refused in a whole tree; then the real
# tree passes.
set -u
script="$1"
here="$(cd "$(dirname "$0")" && pwd)"

output="$("$script" --partial "$here/fixture" 2>&1)"
status=$?
expected="game/core/Missing.h:2: game/core/Gone.h is no file of the tree
game/core/Words.h:2: the engine layer may not include QString (layer qt)
game/windows/Private.h:2: game/core/src/Inner.h is a private header of layer engine
misc/Stray.h: in no layer (add its folder to the table)
ui/Angle.h:2: the project header game/core/Engine.h is included with angle brackets
ui/Panel.h:2: the ui layer may not include game/core/Engine.h (layer engine)
ui/tests/PanelTest.cpp:2: the ui layer may not include game/core/Engine.h (layer engine)
check-layers: 7 fault(s)"
if [ "$status" -ne 1 ] || [ "$output" != "$expected" ]; then
  echo "fixture: exit $status, output:"; echo "$output"
  echo "expected exit 1 and:"; echo "$expected"
  exit 1
fi

# Read as a whole tree, the fixture uses almost nothing the table allows.
unused="the editor layer may include layer playtest, but nothing does (take it out of the table)"
if ! "$script" "$here/fixture" 2>&1 | grep -qxF "$unused"; then
  echo "an allowance nothing uses was not reported: $unused"
  exit 1
fi

"$script" "$here/../.." || { echo "the source tree breaks its layers"; exit 1; }
echo "check-layers: fixture refused, source tree passes"
