#!/usr/bin/env bash
# Builds the program and every test (installing what is missing) and runs all tests.
set -euo pipefail
cd "$(dirname "$0")"
source tools/prerequisites.sh
voltaq_require_packages "${VOLTAQ_BUILD_PACKAGES[@]}" "${VOLTAQ_TEST_PACKAGES[@]}"
voltaq_build -DVOLTAQ_TESTS=ON
cd build
ctest --output-on-failure -j"$(nproc)"
