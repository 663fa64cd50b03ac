#!/usr/bin/env bash
# Records what a build of the program gives for each key script of
# tests/sessions: NAME.reports (the --trace reports, then "status N"),
# NAME.printed (the printed bytes, where anything was printed) and NAME.pbm
# (the final screen). tests/host/headless/sessions_test.cpp holds every later build to
# them. Usage: tools/record-sessions.sh PROGRAM
set -euo pipefail
program=$1
sessions="$(cd "$(dirname "$0")/../tests/sessions" && pwd)"
for keys in "$sessions"/*.keys; do
  base=${keys%.keys}
  status=0
  "$program" --headless --trace --keys "$keys" --printer "$base.printed" --screenshot "$base.pbm" \
    >"$base.reports" || status=$?
  echo "status $status" >>"$base.reports"
  [ -s "$base.printed" ] || rm -f "$base.printed"
done
