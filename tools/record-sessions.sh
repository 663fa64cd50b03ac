#!/usr/bin/env bash
# Records what a build of the program gives for each key script of
# tests/sessions: NAME.reports (the --trace reports, then "status N"),
# NAME.printed (the printed bytes, where anything was printed) and NAME.pbm
# (the final screen). tests/host/headless/sessions_test.cpp holds every later build to
# them. Usage: tools/record-sessions.sh PROGRAM
set -euo pipefail
if [ $# -ne 1 ]; then
  echo "usage: tools/record-sessions.sh PROGRAM" >&2
  exit 2
fi
program=$1
tools="$(cd "$(dirname "$0")" && pwd)"
source "$tools/sessions.sh"
for keys in "$tools/../tests/sessions"/*.keys; do
  base=${keys%.keys}
  voltaq_run_session "$base" "$keys" pbm "$program"
  # The tests hold a session to saying nothing on standard error.
  if [ -s "$base.errors" ]; then
    echo "$(basename "$base"): on standard error:" >&2
    cat "$base.errors" >&2
  fi
  rm -f "$base.errors"
done
