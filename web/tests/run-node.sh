#!/bin/sh
# Runs a node test; exit status 77 (skipped) when node is not installed.
command -v node >/dev/null 2>&1 || { echo "SKIP: node is not installed"; exit 77; }
exec node --no-warnings "$@"
