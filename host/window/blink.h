// When the window's cursor is lit: it blinks at 2 Hz from the start of each
// key wait, and stands still while the window has no focus.
#pragma once

#include <chrono>
#include <optional>

inline constexpr std::chrono::milliseconds kBlinkHalfPeriod{250};

// Whether the cursor is lit `sinceStart` after its wait began (or focus came
// back). Lit first, so a prompt shows its cursor at once.
//   0ms -> lit   249ms -> lit   250ms -> dark   500ms -> lit
bool CursorLit(std::chrono::milliseconds sinceStart, bool focused);

// How long until the cursor next changes; nothing when it stands still, so
// that an unfocused window waits without any timer.
//   0ms -> 250ms   100ms -> 150ms   250ms -> 250ms   unfocused -> nothing
std::optional<std::chrono::milliseconds> UntilBlinkChange(std::chrono::milliseconds sinceStart, bool focused);
