#!/usr/bin/env bash
# Runs every key script of tests/sessions through two builds of the program
# headless (--trace, the printed bytes, PNG and PBM screenshots) and reports
# any byte that differs. Usage: tools/compare-sessions.sh REFERENCE CANDIDATE
# [RUNNER...], where RUNNER (e.g. "qemu-aarch64 -L /usr/aarch64-linux-gnu")
# runs the candidate.
set -euo pipefail
if [ $# -lt 2 ]; then
  echo "usage: tools/compare-sessions.sh REFERENCE CANDIDATE [RUNNER...]" >&2
  exit 2
fi
reference=$1 candidate=$2
shift 2
[ -x "$reference" ] || { echo "compare-sessions: cannot run the reference '$reference'" >&2; exit 2; }
[ -f "$candidate" ] && { [ $# -gt 0 ] || [ -x "$candidate" ]; } ||
  { echo "compare-sessions: cannot run the candidate '$candidate'" >&2; exit 2; }
tools="$(cd "$(dirname "$0")" && pwd)"
source "$tools/sessions.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0 passed=0
for keys in "$tools/../tests/sessions"/*.keys; do
  name=$(basename "$keys" .keys)
  mkdir -p "$work/ref/$name" "$work/new/$name"
  voltaq_run_session "$work/ref/$name/session" "$keys" "png pbm" "$reference"
  voltaq_run_session "$work/new/$name/session" "$keys" "png pbm" "$@" "$candidate"
  if diff -r "$work/ref/$name" "$work/new/$name" >"$work/$name.diff"; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    echo "session $name differs:"
    head -20 "$work/$name.diff"
  fi
done
echo "sessions: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
