#!/usr/bin/env bash
# CI: the Debian packages as a Debian developer builds them and a user
# installs them. dpkg-buildpackage on a clean clone (the test suite runs in
# the build), lintian with every tag shown, both packages installed and run
# (headless, a one-shot command, the window under Xvfb to its first frame),
# removed without a file left behind; the terminal package alone, whose
# --window names the package to install; a second build elsewhere, later,
# that must give the same bytes. Run as root (it installs).
set -euo pipefail
cd "$(dirname "$0")/../.."
source tools/prerequisites.sh
# xvfb and xauth (xvfb-run), xdotool and x11-apps (xwd) to see the window,
# man-db to find the installed page.
voltaq_require_packages dpkg-dev lintian xvfb xauth xdotool x11-apps man-db

fail() {
  echo "package: $*" >&2
  exit 1
}

# What debian/control asks for the build, tests included.
if ! dpkg-checkbuilddeps >/dev/null 2>&1; then
  echo "voltaquintessence: installing the build dependencies of debian/control" >&2
  apt-get update -qq >&2
  DEBIAN_FRONTEND=noninteractive apt-get build-dep -y --no-install-recommends -o Dpkg::Use-Pty=0 ./ |
    { grep --line-buffered '^Setting up ' || true; } >&2
  dpkg-checkbuilddeps
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
packages=(voltaquintessence voltaquintessence-window)
# Left installed by an earlier run on this machine, they would hide what the
# packages themselves install.
dpkg --purge "${packages[@]}" >/dev/null 2>&1 || true

# build FOLDER [VARIABLE=VALUE...]: dpkg-buildpackage on a clone of this
# commit in FOLDER/voltaquintessence, the packages left in FOLDER; the log
# is shown only when it fails.
build() {
  local folder=$1
  shift
  mkdir -p "$folder"
  git clone -q --no-local . "$folder/voltaquintessence"
  git -C "$folder/voltaquintessence" checkout -q --detach "$(git rev-parse HEAD)"
  if ! (cd "$folder/voltaquintessence" && env "$@" dpkg-buildpackage -us -uc -b -j"$(nproc)") >"$folder/build.log" 2>&1; then
    tail -n 80 "$folder/build.log" >&2
    fail "dpkg-buildpackage failed in $folder"
  fi
}

echo "== dpkg-buildpackage -us -uc -b, the tests included"
first="$work/first"
start=$SECONDS
build "$first" DEB_BUILD_OPTIONS=
grep -E '^[0-9]+% tests passed' "$first/build.log" || fail "the build ran no tests"
echo "built in $((SECONDS - start)) s: $(cd "$first" && echo *.deb)"
for package in "${packages[@]}"; do
  compgen -G "$first/${package}-dbgsym_*.deb" >/dev/null || fail "no -dbgsym package for $package"
  dpkg-deb --field "$first/${package}_"*.deb Package Depends
done
dpkg-deb --field "$first/voltaquintessence_"*.deb Depends | grep -qi sdl &&
  fail "the terminal package depends on SDL"

echo "== lintian -EvIL +pedantic"
# Every tag that is shown is one that nobody meant: deliberate ones are in
# debian/*.lintian-overrides with their reason, and an override that no
# longer matches shows as unused-override.
# A tag of any kind fails it, as lintian itself failing does. (Shown, the
# overridden tags would count as well: they are listed apart.)
changes="$(echo "$first"/voltaquintessence_*.changes)"
if ! lintian -EvIL +pedantic --fail-on error,warning,info,pedantic,experimental "$changes" >"$work/lintian.log" 2>&1; then
  grep -E '^[EWIPX]: ' "$work/lintian.log" || cat "$work/lintian.log"
  fail "lintian has tags that no override explains"
fi
lintian -EIL +pedantic --show-overrides "$changes" 2>/dev/null | grep '^O: ' || true
echo "lintian: no unexpected tag"

echo "== cmake --install --strip"
stage="$work/stage"
DESTDIR="$stage" cmake --install "$first/voltaquintessence/obj-$(dpkg-architecture -qDEB_HOST_GNU_TYPE)" \
  --prefix /opt/voltaq --strip >/dev/null
for program in bin/voltaquintessence libexec/voltaquintessence/voltaquintessence-window; do
  [ -x "$stage/opt/voltaq/$program" ] || fail "cmake --install left out $program"
  readelf -S "$stage/opt/voltaq/$program" | grep -q '\.symtab' && fail "cmake --install --strip left $program unstripped"
done
echo "installed and stripped: bin/voltaquintessence, libexec/voltaquintessence/voltaquintessence-window"

# Every path under the folders that packages write to, to compare before
# the install and after the removal (dpkg's and apt's own records aside).
snapshot() {
  find /usr /etc /opt /var/lib -xdev -path /var/lib/dpkg -prune -o -path /var/lib/apt -prune -o -print | sort
}

echo "== dpkg -i of both, the installed programs, dpkg -r"
snapshot >"$work/before"
dpkg -i "$first/voltaquintessence_"*.deb "$first/voltaquintessence-window_"*.deb >/dev/null
[ "$(command -v voltaquintessence)" = /usr/bin/voltaquintessence ] || fail "not installed in /usr/bin"
[ "$(man -w voltaquintessence)" = /usr/share/man/man1/voltaquintessence.1.gz ] || fail "man does not find the page"
# A session through the menus, driven by its screen reports.
result="$(tools/headless_driver.sh /usr/bin/voltaquintessence)" || fail "the headless session failed"
[ "$result" = "Current = 3 Ampere" ] || fail "the headless session gave '$result'"
echo "headless session: $result"
answer="$(voltaquintessence bands brown black red gold --json)" || fail "'bands' failed: $answer"
grep -qE '"ohms": ?(1000(\.0*)?|1e\+?0*3)[,}]' <<<"$answer" || fail "unexpected answer of 'bands': $answer"
echo "one-shot command: bands brown black red gold: $answer"
# The installed program starts the installed window program; it shows its
# first frame on a private X server (black until the program draws), and
# ends as the signal that ends it says. (No sound card here: SDL's silent
# audio driver, so that ALSA does not fill the log.)
cat >"$work/first-frame.sh" <<'EOF'
set -u
SDL_AUDIODRIVER=dummy voltaquintessence --window &
pid=$!
window="$(timeout 30 xdotool search --sync --onlyvisible --classname voltaquintessence | head -n 1)"
[ -n "$window" ] || { echo "no window appeared"; kill "$pid"; exit 1; }
lit=0
for _ in $(seq 100); do
  xwd -silent -id "$window" >"$1" || break
  # The pixels follow the header and the colour map (XWD's header fields 1
  # and 20, big-endian), 32 bits each on this 24-bit screen, the top byte
  # unused.
  read -r header colours < <(od -An -tu1 -N80 "$1" | tr -s ' \n' ' ' |
    awk '{ print $1*16777216+$2*65536+$3*256+$4, $77*16777216+$78*65536+$79*256+$80 }')
  lit="$(od -An -v -tu4 -j $((header + colours * 12)) "$1" |
    awk '{ for (i = 1; i <= NF; i++) if ($i % 16777216) n++ } END { print n + 0 }')"
  [ "$lit" -gt 0 ] && break
  sleep 0.1
done
kill -TERM "$pid"
wait "$pid"
status=$?
echo "window: its first frame on the screen ($lit pixels lit), ended with status $status"
[ "$lit" -gt 0 ] && [ "$status" -eq 143 ]
EOF
xvfb-run -a -s "-screen 0 1024x768x24 -br -nolisten tcp" bash "$work/first-frame.sh" "$work/frame.xwd" ||
  fail "the installed --window showed no first frame"
dpkg -r "${packages[@]}" >/dev/null
# With no configuration files, a removed package is forgotten altogether.
for package in "${packages[@]}"; do
  state="$(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null || true)"
  [ -z "$state" ] || [ "$state" = not-installed ] || fail "$package is left $state after dpkg -r"
done
snapshot >"$work/after"
if ! diff "$work/before" "$work/after" >"$work/left"; then
  cat "$work/left" >&2
  fail "installing and removing the packages changed the file system"
fi
echo "removed: no file left behind"

echo "== the terminal package alone"
dpkg -i "$first/voltaquintessence_"*.deb >/dev/null
status=0
message="$(voltaquintessence --window 2>&1)" || status=$?
[ "$status" -eq 2 ] || fail "--window without the window package ended with status $status"
[ "$message" = "voltaquintessence: '--window' needs the window program, which is not installed (/usr/libexec/voltaquintessence/voltaquintessence-window): install the package voltaquintessence-window" ] ||
  fail "--window without the window package said: $message"
echo "--window: $message"
dpkg -r voltaquintessence >/dev/null

echo "== reproducible: a second build in another folder, later"
# Another path, time zone and umask; SOURCE_DATE_EPOCH comes from the
# changelog in both. The tests ran in the first build: what the packages
# hold must not depend on whether they ran.
second="$work/a-second/folder-of-another-length"
(umask 0002 && build "$second" TZ=Asia/Tokyo DEB_BUILD_OPTIONS=nocheck)
different=()
for deb in "$first"/*.deb; do
  name="$(basename "$deb")"
  cmp -s "$deb" "$second/$name" || different+=("$name")
done
if [ ${#different[@]} -gt 0 ]; then
  voltaq_require_packages diffoscope-minimal
  for name in "${different[@]}"; do
    diffoscope --text - "$first/$name" "$second/$name" | head -n 200 >&2 || true
  done
  fail "the two builds differ: ${different[*]}"
fi
echo "identical: $(cd "$first" && ls ./*.deb | wc -l) packages, byte for byte"
echo "package: built, lintian-clean, installed, run, removed; reproducible ($((SECONDS - start)) s)"
