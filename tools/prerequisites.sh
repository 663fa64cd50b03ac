# Sourced by run.sh and test.sh: makes sure the Debian packages that the build
# and the tests need are there. As root it installs what is missing; otherwise
# it prints the exact apt-get line and stops.
voltaq_require_packages() {
  local missing=()
  local package
  for package in "$@"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -eq 0 ]; then
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq && apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
  else
    echo "Some packages are missing. Install them with:" >&2
    echo "  sudo apt-get install -y --no-install-recommends ${missing[*]}" >&2
    return 1
  fi
}

VOLTAQ_BUILD_PACKAGES=(g++ cmake make libncurses-dev libpng-dev libsdl2-dev)
VOLTAQ_TEST_PACKAGES=(libgtest-dev libbenchmark-dev tmux cups cups-client xvfb xauth xdotool)

voltaq_build() {
  local top
  top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
  cmake -S "$top" -B "$top/build" "$@" >/dev/null && cmake --build "$top/build" -j"$(nproc)"
}
