/*
 * Both functions split the elapsed time by the half period: the quotient's parity gives the state,
 * the remainder the wait.
 */
#include "host/window/blink.h"

bool CursorLit(std::chrono::milliseconds sinceStart, bool focused) {
  return !focused || (sinceStart / kBlinkHalfPeriod) % 2 == 0;
}

std::optional<std::chrono::milliseconds> UntilBlinkChange(std::chrono::milliseconds sinceStart, bool focused) {
  if (!focused) return std::nullopt;
  return kBlinkHalfPeriod - sinceStart % kBlinkHalfPeriod;
}
