#!/usr/bin/env bash
# Builds the program and every test (installing what is missing) and runs all
# tests. A test that cannot run here (one that needs root, or a missing tool)
# is skipped, and the summary at the end says why.
set -euo pipefail
cd "$(dirname "$0")"
source tools/prerequisites.sh
voltaq_require_packages "${VOLTAQ_BUILD_PACKAGES[@]}" "${VOLTAQ_TEST_PACKAGES[@]}"
voltaq_offer_packages "${VOLTAQ_OPTIONAL_TEST_PACKAGES[@]}"
# In CI a warning fails the build, so that -Wswitch catches a page left out
# of a dispatch.
werror=OFF
if [ "${CI:-}" = true ]; then werror=ON; fi
voltaq_build -DVOLTAQ_TESTS=ON -DVOLTAQ_WERROR="$werror"

# The outcome of each test as CTest's log holds it, with the reason that
# GoogleTest printed for each skip; then one closing line of counts.
summarize() {
  awk '
    /^[0-9]+\/[0-9]+ Test: / { name = $3; outcome[name] = "failed"; next }
    name == "" { next }
    # A test that ends with its skip code is logged as passed after it said why.
    /^skipped: / { outcome[name] = "skipped"; reason[name] = substr($0, 10); next }
    /^Test Passed\.$/ { if (outcome[name] != "skipped") outcome[name] = "passed" }
    /^Skip regular expression found in output/ { outcome[name] = "skipped" }
    reasonNext { reason[name] = $0; reasonNext = 0 }
    /: Skipped$/ { reasonNext = 1 }
    END {
      for (test in outcome) {
        count[outcome[test]]++
        if (outcome[test] == "skipped") {
          why = (test in reason) ? reason[test] : "no reason given"
          skips[why] = skips[why] "\n    " test
          skipCount[why]++
        }
      }
      for (why in skips) printf "Skipped %d: %s%s\n", skipCount[why], why, skips[why]
      printf "Summary: %d passed, %d failed, %d skipped\n", count["passed"], count["failed"], count["skipped"]
    }' "$1"
}

cd build
status=0
ctest --output-on-failure -j"$(nproc)" || status=$?
echo
summarize Testing/Temporary/LastTest.log
exit $status
