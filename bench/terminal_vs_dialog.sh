#!/usr/bin/env bash
# The terminal host measured from outside, beside dialog and a floor, in the
# same run: each round runs the program (title page, information page,
# closing page), `dialog --menu` (one choice), `whiptail --menu` where it is
# installed, and the floor (bench/floor.c: a static C program that writes a
# 2,000-byte frame and exits) on fresh 80x25 ptys, one after the other, so
# that all see the same machine. It prints the medians of the rounds, the
# ratios to dialog and, for the first frame, the CPU and the memory, the
# share of dialog's cost above the floor that the program takes:
# (program - floor) / (dialog - floor). With valgrind, callgrind counts the
# instructions to the first frame and per typed key; with strace, the system
# calls before the first frame are counted. A benchmark, not a test: it
# asserts nothing.
#
#   bench/terminal_vs_dialog.sh [PROGRAM] [ROUNDS] [BEFORE]     (defaults:
#   build/voltaquintessence, 31); needs gcc and dialog (apt-get install dialog).
#   BEFORE, another build of the program (a copy kept from before a change),
#   runs in the same rounds, beside PROGRAM, and is counted the same
#   way: a column of its own and the ratio program / before.
#
# Every program runs with LC_ALL=C.UTF-8 and TERM=xterm-256color.
set -euo pipefail
cd "$(dirname "$0")/.."
program=$(realpath "${1:-build/voltaquintessence}")
rounds=${2:-31}
before=${3:+$(realpath "$3")}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export LC_ALL=C.UTF-8

command -v dialog >/dev/null || { echo "dialog is not installed (apt-get install dialog)" >&2; exit 1; }
# Static, so that the harness's own memory does not count in the child's peak.
gcc -O2 -static -o "$work/ptyrun" bench/ptyrun.c -lutil 2>/dev/null ||
  gcc -O2 -o "$work/ptyrun" bench/ptyrun.c -lutil
gcc -O2 -static -o "$work/floor" bench/floor.c
ptyrun="$work/ptyrun"
floor="$work/floor"

# Title page, Return; main menu, 1 (the typed character), Return;
# information page, Return; main menu, 4, Return; closing page, Return.
session=(-k '\r' -k 1 -k '\r' -k '\r' -k 4 -k '\r' -k '\r')
menu=(--title Calculator --menu "Choose a function:" 12 40 4 1 Voltage 2 Current 3 Resistance 4 Quit)
peers=(dialog)
command -v whiptail >/dev/null && peers+=(whiptail)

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

# The second of two runs in a row costs more (about 7 % here), so the
# program and the build before take turns at going first.
for ((round = 0; round < rounds; round++)); do
  if [ -n "$before" ] && ((round % 2 == 0)); then
    measure "${session[@]}" -- "$before" >> "$work/runs.before"
    measure "${session[@]}" -- "$program" >> "$work/runs.ours"
  elif [ -n "$before" ]; then
    measure "${session[@]}" -- "$program" >> "$work/runs.ours"
    measure "${session[@]}" -- "$before" >> "$work/runs.before"
  else
    measure "${session[@]}" -- "$program" >> "$work/runs.ours"
  fi
  for peer in "${peers[@]}"; do measure -k '\r' -- "$peer" "${menu[@]}" >> "$work/runs.$peer"; done
  measure -- "$floor" >> "$work/runs.floor"
done

median() {  # column of a file
  cut -d' ' -f"$2" "$1" | grep -v '^-$' | sort -g | awk '{ a[NR] = $1 } END { print (NR % 2 ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2) }'
}
number() { [[ $1 =~ ^[0-9.]+$ ]]; }
ratio() { number "$1" && number "$2" && awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }' || echo -; }
# (ours - floor) / (dialog - floor)
above() {
  number "$1" && number "$2" && number "$3" &&
    awk -v a="$1" -v b="$2" -v f="$3" 'BEGIN { if (b - f > 0) printf "%.3f", (a - f) / (b - f); else print "-" }' || echo -
}

printf '%s rounds on an 80x25 pty, TERM=xterm-256color, LC_ALL=C.UTF-8, medians\n' "$rounds"
# The columns: floor, [before,] program, the peers, then the ratios.
columns() {  # floor [before] program peers... ratios...
  local floor=$1 before_value=$2 ours=$3
  shift 3
  printf ' %9s' "$floor"
  [ -n "$before" ] && printf ' %9s' "$before_value"
  printf ' %9s' "$ours"
  printf ' %9s' "$@"
}
header=$(printf '%-26s' ""; columns floor before program "${peers[@]}"; printf ' %8s %12s' "/dialog" "above floor"
         if [ -n "$before" ]; then printf ' %8s' "/before"; fi)
echo "$header"
row() {  # label column
  local f o d b=-
  f=$(median "$work/runs.floor" "$2"); o=$(median "$work/runs.ours" "$2"); d=$(median "$work/runs.dialog" "$2")
  [ -n "$before" ] && b=$(median "$work/runs.before" "$2")
  local p=()
  for peer in "${peers[@]}"; do p+=("$(median "$work/runs.$peer" "$2")"); done
  printf '%-26s' "$1"; columns "$f" "$b" "$o" "${p[@]}"
  printf ' %8s %12s' "$(ratio "$o" "$d")" "$(above "$o" "$d" "$f")"
  [ -n "$before" ] && printf ' %8s' "$(ratio "$o" "$b")"
  echo
}
# A figure of the program alone (and of the build before).
own() {  # label program-figure before-figure
  printf '%-26s' "$1"; columns "" "$3" "$2"; echo
}
row "first frame (ms)" 1
row "CPU of the session (ms)" 2
row "peak memory (KiB)" 3
b4=-; b5=-
[ -n "$before" ] && { b4=$(median "$work/runs.before" 4); b5=$(median "$work/runs.before" 5); }
own "bytes for a typed key" "$(median "$work/runs.ours" 4)" "$b4"
own "typed key to its echo (ms)" "$(median "$work/runs.ours" 5)" "$b5"

if command -v strace >/dev/null; then
  # System calls before the first frame's write, execve and that write
  # included (the first write to the terminal of 100 bytes or more).
  count() {
    awk '/^write\(1, .*= [0-9]+$/ { n = $NF + 0; if (n >= 100) { print NR; found = 1; exit } } END { if (!found) print "-" }' "$1"
  }
  "$ptyrun" -n 1 "${session[@]}" -- strace -o "$work/calls.ours" "$program" >/dev/null 2>&1 || true
  [ -n "$before" ] && { "$ptyrun" -n 1 "${session[@]}" -- strace -o "$work/calls.before" "$before" >/dev/null 2>&1 || true; }
  "$ptyrun" -n 1 -k '\r' -- strace -o "$work/calls.dialog" dialog "${menu[@]}" >/dev/null 2>&1 || true
  "$ptyrun" -n 1 -- strace -o "$work/calls.floor" "$floor" >/dev/null 2>&1 || true
  printf '%-26s' "system calls to the frame"
  columns "$(count "$work/calls.floor")" "$([ -n "$before" ] && count "$work/calls.before")" "$(count "$work/calls.ours")" \
    "$(count "$work/calls.dialog")"
  echo
fi

if command -v valgrind >/dev/null; then
  total() { callgrind_annotate "$1" 2>/dev/null | awk '/PROGRAM TOTALS/ { gsub(",", "", $1); print $1 }'; }
  # Instructions to the first frame: callgrind dumps when the first key is
  # due, once the frame has been quiet for a second (valgrind is slow); the
  # floor has no key and is counted whole.
  first_frame() {  # name command...
    local name=$1
    shift
    (cd "$work" && "$ptyrun" -n 1 -g 1000 -D "$@" >/dev/null 2>&1) || true
    local out
    out=$(ls "$work/$name".*.1 2>/dev/null | head -1)
    [ -n "$out" ] && total "$out" || echo -
  }
  ours_i=$(first_frame first "${session[@]}" -- valgrind --tool=callgrind --callgrind-out-file="$work/first.%p" "$program")
  before_i=-
  [ -n "$before" ] &&
    before_i=$(first_frame beforefirst "${session[@]}" -- valgrind --tool=callgrind \
                 --callgrind-out-file="$work/beforefirst.%p" "$before")
  dialog_i=$(first_frame dialog -k '\r' -- valgrind --tool=callgrind --callgrind-out-file="$work/dialog.%p" dialog "${menu[@]}")
  "$ptyrun" -n 1 -- valgrind --tool=callgrind --callgrind-out-file="$work/floor.out" "$floor" >/dev/null 2>&1 || true
  floor_i=$(total "$work/floor.out" || echo -)
  printf '%-26s' "instructions to the frame"; columns "$floor_i" "$before_i" "$ours_i" "$dialog_i"
  printf ' %8s %12s' "$(ratio "$ours_i" "$dialog_i")" "$(above "$ours_i" "$dialog_i" "$floor_i")"
  [ -n "$before" ] && printf ' %8s' "$(ratio "$ours_i" "$before_i")"
  echo
  # Per typed key: a session with 24 more typed keys (1 and Backspace) than another.
  more=(-k '\r'); for ((i = 0; i < 12; i++)); do more+=(-k 1 -k '\x7f'); done; more+=(-k 4 -k '\r' -k '\r')
  per_key() {  # build name
    "$ptyrun" -n 1 -g 150 -k '\r' -k 4 -k '\r' -k '\r' -- valgrind --tool=callgrind \
      --callgrind-out-file="$work/$2.short.out" "$1" >/dev/null 2>&1 || true
    "$ptyrun" -n 1 -g 150 "${more[@]}" -- valgrind --tool=callgrind \
      --callgrind-out-file="$work/$2.long.out" "$1" >/dev/null 2>&1 || true
    local short long
    short=$(total "$work/$2.short.out"); long=$(total "$work/$2.long.out")
    if [ -n "$short" ] && [ -n "$long" ]; then echo $(( (long - short) / 24 )); else echo -; fi
  }
  before_k=-
  [ -n "$before" ] && before_k=$(per_key "$before" before)
  own "instructions a typed key" "$(per_key "$program" ours)" "$before_k"
fi
