#!/usr/bin/env bash
# The terminal host measured from outside, beside dialog, in the same run:
# each round runs the program (title page, information page, closing page)
# and `dialog --menu` (one choice) on a fresh 80x25 pty, one after the other,
# so that both see the same machine; the medians of the rounds and their
# ratios are printed. With valgrind, callgrind counts the instructions to the
# first frame and per typed key. A benchmark, not a test: it asserts nothing.
#
#   bench/terminal_vs_dialog.sh [PROGRAM] [ROUNDS]     (defaults:
#   build/voltaquintessence, 31); needs gcc and dialog (apt-get install dialog).
set -euo pipefail
cd "$(dirname "$0")/.."
program=${1:-build/voltaquintessence}
rounds=${2:-31}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

command -v dialog >/dev/null || { echo "dialog is not installed (apt-get install dialog)" >&2; exit 1; }
# Static, so that the harness's own memory does not count in the child's peak.
gcc -O2 -static -o "$work/ptyrun" bench/ptyrun.c -lutil 2>/dev/null ||
  gcc -O2 -o "$work/ptyrun" bench/ptyrun.c -lutil
ptyrun="$work/ptyrun"

# Title page, Return; main menu, 1 (the typed character), Return;
# information page, Return; main menu, 4, Return; closing page, Return.
session=(-k '\r' -k 1 -k '\r' -k '\r' -k 4 -k '\r' -k '\r')
dialog_menu=(dialog --title Calculator --menu "Choose a function:" 12 40 4 1 Voltage 2 Current 3 Resistance 4 Quit)

# One line per run: first_frame cpu maxrss bytes_of_the_typed_key key_to_echo_ms
measure() {
  "$ptyrun" -n 1 "$@" | awk '
    /medians:/ { for (i = 1; i <= NF; i++) { split($i, kv, "="); v[kv[1]] = kv[2] } }
    /bytes per segment/ {
      match($0, /\[2\]=[0-9.]+/); bytes = substr($0, RSTART + 4, RLENGTH - 4)
      match($0, /last-byte ms:.*/); tail = substr($0, RSTART)
      match(tail, /\[2\]=[0-9.]+/); echo = substr(tail, RSTART + 4, RLENGTH - 4)
      if (bytes == "") bytes = "-"; if (echo == "") echo = "-"
    }
    END { sub(/ms/, "", v["first_frame"]); sub(/ms/, "", v["cpu"]); print v["first_frame"], v["cpu"], v["maxrss"], bytes, echo }'
}

for ((round = 0; round < rounds; round++)); do
  measure "${session[@]}" -- "$program" >> "$work/ours"
  measure -k '\r' -- "${dialog_menu[@]}" >> "$work/dialog"
done

median() {  # column of a file
  cut -d' ' -f"$2" "$1" | grep -v '^-$' | sort -g | awk '{ a[NR] = $1 } END { print (NR % 2 ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2) }'
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }

ours_frame=$(median "$work/ours" 1); dialog_frame=$(median "$work/dialog" 1)
ours_cpu=$(median "$work/ours" 2); dialog_cpu=$(median "$work/dialog" 2)
ours_rss=$(median "$work/ours" 3); dialog_rss=$(median "$work/dialog" 3)
printf '%s rounds on an 80x25 pty, TERM=xterm-256color, medians\n' "$rounds"
printf '%-34s %10s %10s %7s\n' "" "program" "dialog" "ratio"
printf '%-34s %10s %10s %7s\n' "first frame (ms)" "$ours_frame" "$dialog_frame" "$(ratio "$ours_frame" "$dialog_frame")"
printf '%-34s %10s %10s %7s\n' "CPU of the session (ms)" "$ours_cpu" "$dialog_cpu" "$(ratio "$ours_cpu" "$dialog_cpu")"
printf '%-34s %10s %10s %7s\n' "peak memory (KiB)" "$ours_rss" "$dialog_rss" "$(ratio "$ours_rss" "$dialog_rss")"
printf '%-34s %10s\n' "bytes sent for a typed character" "$(median "$work/ours" 4)"
printf '%-34s %10s\n' "typed key to its echo (ms)" "$(median "$work/ours" 5)"

if command -v valgrind >/dev/null; then
  # Instructions to the first frame: callgrind dumps when the first key is due.
  (cd "$work" && "$ptyrun" -n 1 -D "${session[@]}" -- valgrind --tool=callgrind \
     --callgrind-out-file="$work/first.%p" "$OLDPWD/$program" >/dev/null 2>&1) || true
  first=$(ls "$work"/first.*.1 2>/dev/null | head -1)
  # Per typed key: a session with 24 more typed keys (1 and Backspace) than another.
  more=(-k '\r'); for ((i = 0; i < 12; i++)); do more+=(-k 1 -k '\x7f'); done; more+=(-k 4 -k '\r' -k '\r')
  "$ptyrun" -n 1 -g 150 -k '\r' -k 4 -k '\r' -k '\r' -- valgrind --tool=callgrind \
    --callgrind-out-file="$work/short.out" "$program" >/dev/null 2>&1 || true
  "$ptyrun" -n 1 -g 150 "${more[@]}" -- valgrind --tool=callgrind \
    --callgrind-out-file="$work/long.out" "$program" >/dev/null 2>&1 || true
  total() { callgrind_annotate "$1" 2>/dev/null | awk '/PROGRAM TOTALS/ { gsub(",", "", $1); print $1 }'; }
  [ -n "$first" ] && printf '%-34s %10s\n' "instructions to the first frame" "$(total "$first")"
  short=$(total "$work/short.out"); long=$(total "$work/long.out")
  [ -n "$short" ] && [ -n "$long" ] && printf '%-34s %10s\n' "instructions per typed key" "$(( (long - short) / 24 ))"
fi
