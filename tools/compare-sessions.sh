#!/usr/bin/env bash
# Runs every key script of tests/sessions through two builds of the program
# headless (--trace, the printed bytes, PNG and PBM screenshots) and reports
# any byte that differs. Usage: tools/compare-sessions.sh REFERENCE CANDIDATE
# [RUNNER...], where RUNNER (e.g. "qemu-aarch64 -L /usr/aarch64-linux-gnu")
# runs the candidate.
set -uo pipefail
reference=$1 candidate=$2
shift 2
sessions="$(cd "$(dirname "$0")/../tests/sessions" && pwd)"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0 passed=0
run() {  # run OUTDIR PROGRAM... < keys
  local out=$1; shift
  mkdir -p "$out"
  "$@" --headless --trace --keys "$keys" --printer "$out/printed" --screenshot "$out/screen.png" >"$out/reports" 2>"$out/errors"
  echo "status $?" >>"$out/reports"
  "$@" --headless --keys "$keys" --printer /dev/null --screenshot "$out/screen.pbm" >/dev/null 2>&1
}
for keys in "$sessions"/*.keys; do
  name=$(basename "$keys" .keys)
  run "$work/ref/$name" "$reference"
  run "$work/new/$name" "$@" "$candidate"
  if diff -r "$work/ref/$name" "$work/new/$name" >"$work/$name.diff"; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    echo "session $name differs:"; head -20 "$work/$name.diff"
  fi
done
echo "sessions: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
