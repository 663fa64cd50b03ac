#!/usr/bin/env bash
# CI: installing as a Debian user would. `cmake --install` into a scratch
# DESTDIR puts every file in place; the .deb that cpack makes installs with
# dpkg, its program runs headless from /usr/bin, `dpkg -r` takes every file
# away again, and lintian finds no error in it. Run as root (it installs).
set -euo pipefail
cd "$(dirname "$0")/../.."
source tools/prerequisites.sh
# dpkg-dev for dpkg-shlibdeps and dpkg-buildflags, man-db to find the page.
voltaq_require_packages "${VOLTAQ_BUILD_PACKAGES[@]}" dpkg-dev lintian man-db

fail() {
  echo "package: $*" >&2
  exit 1
}

# The flags Debian builds its packages with (hardening included), and the
# shared libraries that Debian's policy asks a package to use; no tests.
build=build-package
rm -rf "$build"
CXXFLAGS="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)" \
  LDFLAGS="$(dpkg-buildflags --get LDFLAGS)" \
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=None -DVOLTAQ_LINKING=shared \
  -DVOLTAQ_TESTS=OFF -DVOLTAQ_BENCHMARKS=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" >/dev/null

echo "== cmake --install into a scratch DESTDIR"
stage="$(mktemp -d)"
trap 'rm -rf "$stage"' EXIT
DESTDIR="$stage" cmake --install "$build" --prefix /opt/voltaq >/dev/null
for file in bin/voltaquintessence share/man/man1/voltaquintessence.1.gz \
  share/bash-completion/completions/voltaquintessence \
  share/doc/voltaquintessence/README.md share/doc/voltaquintessence/LICENSE; do
  [ -f "$stage/opt/voltaq/$file" ] || fail "cmake --install left out $file"
done
"$stage/opt/voltaq/bin/voltaquintessence" --version | head -1
zcat "$stage/opt/voltaq/share/man/man1/voltaquintessence.1.gz" | groff -ww -z -man 2>&1 |
  { ! grep . ; } || fail "the installed manual page has warnings"

echo "== cpack -G DEB"
(cd "$build" && cpack -G DEB >/dev/null)
deb="$(ls "$build"/voltaquintessence_*.deb)"
dpkg-deb --field "$deb" Package Version Section Depends

echo "== dpkg -i, the installed program, dpkg -r"
dpkg -i "$deb" >/dev/null
[ "$(command -v voltaquintessence)" = /usr/bin/voltaquintessence ] || fail "not installed in /usr/bin"
report="$(printf '\n' | voltaquintessence --headless)" || fail "the installed program failed"
[ "$(head -1 <<<"$report")" = "screen mode=320 cursor=20,26 insert=off beeps=2 state=waiting" ] ||
  fail "unexpected report from the installed program: $(head -1 <<<"$report")"
echo "headless run: $(head -1 <<<"$report")"
[ "$(man -w voltaquintessence)" = /usr/share/man/man1/voltaquintessence.1.gz ] || fail "man does not find the page"
if [ -e /usr/libexec/voltaquintessence/voltaquintessence-window ]; then
  # The installed program finds the installed window program: without a
  # display, it is the window program that answers.
  message="$(env -u DISPLAY -u WAYLAND_DISPLAY voltaquintessence --window 2>&1)" && fail "--window without a display ran"
  [[ "$message" == "voltaquintessence: no display to open a window on"* ]] ||
    fail "the installed --window did not reach the window program: $message"
  echo "window program: found from /usr/bin"
fi
mapfile -t files < <(dpkg -L voltaquintessence)
dpkg -r voltaquintessence >/dev/null
for file in "${files[@]}"; do
  [ -d "$file" ] && continue  # shared folders such as /usr/bin stay
  [ -e "$file" ] && fail "dpkg -r left $file"
done
dpkg-query -W -f='${Status}' voltaquintessence 2>/dev/null | grep -q "install ok installed" &&
  fail "still installed after dpkg -r"
echo "removed: ${#files[@]} paths, none of its files left"

echo "== lintian"
lintian --fail-on error --display-info "$deb"
echo "package: built, installed, run, removed; lintian: no errors"
