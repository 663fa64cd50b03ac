# Sourced by record-sessions.sh, compare-sessions.sh and ci/aarch64.sh: the
# one way they run a recorded session.

# voltaq_run_session OUT KEYS SCREENSHOTS PROGRAM [ARGUMENT...]
# Runs PROGRAM headless on the key script KEYS with a report at every
# prompt; PROGRAM ARGUMENT... may put a runner first (qemu-aarch64 -L
# /usr/aarch64-linux-gnu build-aarch64/voltaquintessence). Leaves
# OUT.reports (the reports, then "status N"), OUT.errors (standard error),
# OUT.printed (the printed bytes; no file where nothing was printed) and the
# final screen as OUT.png or OUT.pbm for each kind in SCREENSHOTS ("pbm",
# "png pbm"), a kind after the first from a second run of the same keys.
voltaq_run_session() {
  local out=$1 keys=$2 screenshots=$3 kind status=0 first=yes
  shift 3
  rm -f "$out.printed"
  for kind in $screenshots; do
    if [ $first = yes ]; then
      "$@" --headless --trace --keys "$keys" --printer "$out.printed" --screenshot "$out.$kind" \
        >"$out.reports" 2>"$out.errors" || status=$?
      echo "status $status" >>"$out.reports"
      first=no
    else
      "$@" --headless --keys "$keys" --printer /dev/null --screenshot "$out.$kind" >/dev/null 2>&1 || true
    fi
  done
}
