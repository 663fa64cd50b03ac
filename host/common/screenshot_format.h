// Which image a screenshot file holds, by the ending of its name: the one
// rule that the command line checks and the screenshot writer follows.
#pragma once

#include <optional>
#include <string_view>

enum class ScreenshotFormat { Png, PlainPbm };

// ScreenshotFormatFor("shot.png") -> Png; "shot.pbm" -> PlainPbm;
// "shot.PNG", "shot" -> nothing (the endings are lower case, as written).
inline std::optional<ScreenshotFormat> ScreenshotFormatFor(std::string_view path) {
  if (path.ends_with(".png")) return ScreenshotFormat::Png;
  if (path.ends_with(".pbm")) return ScreenshotFormat::PlainPbm;
  return std::nullopt;
}

inline constexpr std::string_view kScreenshotEndingsProblem = "the screenshot file must end in .png or .pbm";
