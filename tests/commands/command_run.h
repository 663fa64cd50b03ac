// Test support: a one-shot command run in the process, from a line of words
// split at blanks, and its JSON answer read back.
#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "commands/one_shot.h"
#include "tests/json.h"

inline std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> words;
  std::istringstream in(line);
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

inline CommandAnswer RunLine(const std::string& line, CharacterSet set = CharacterSet::Utf8) {
  return RunCommand(Words(line), set);
}

// The answer of "LINE --json" as JSON; an empty object (and a failure) when
// the command refuses or its answer is not one JSON object on one line.
inline Json JsonAnswer(const std::string& line) {
  const CommandAnswer answer = RunLine(line + " --json");
  EXPECT_EQ(answer.status, 0) << answer.problem;
  EXPECT_TRUE(answer.output.ends_with("\n") && answer.output.find('\n') == answer.output.size() - 1)
      << answer.output;
  const std::optional<Json> json = ParseJson(answer.output);
  EXPECT_TRUE(json && json->Is(Json::Kind::Object)) << answer.output;
  if (json && json->Is(Json::Kind::Object)) return *json;
  Json empty;
  empty.kind = Json::Kind::Object;
  return empty;
}

// A member's text: a string's value, a number as written, or "null".
inline std::string MemberText(const Json& json, std::string_view name) {
  const Json* member = json.Member(name);
  if (!member) return "(missing)";
  if (member->Is(Json::Kind::Null)) return "null";
  if (member->Is(Json::Kind::Array)) {
    std::string items;
    for (const Json& item : member->items) items += (items.empty() ? "" : " ") + item.text;
    return items;
  }
  return member->text;
}

// The line is refused: status 2, no answer, and one line that names the
// command first ("colours: ...") and holds `problem`.
inline void ExpectRefused(const std::string& line, const std::string& problem) {
  SCOPED_TRACE(line);
  const CommandAnswer answer = RunLine(line);
  EXPECT_EQ(answer.status, 2);
  EXPECT_EQ(answer.output, "");
  const std::string command = Words(line).front() == "colors" ? "colours" : Words(line).front();
  EXPECT_TRUE(answer.problem.starts_with(command + ": ")) << answer.problem;
  EXPECT_NE(answer.problem.find(problem), std::string::npos) << answer.problem;
  EXPECT_EQ(answer.problem.find('\n'), std::string::npos);
}
