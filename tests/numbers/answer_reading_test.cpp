// Whether a typed answer line is accepted as a number or as a text, and which
// refusal it gets.
#include "numbers/answer_reading.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>

namespace {

std::string Quoted(std::string_view text) { return "answer \"" + std::string(text) + "\""; }

}  // namespace

TEST(ReadNumberAnswer, TheWholeLineIsOneNumber) {
  const struct {
    std::string_view line;
    float value;
  } rows[] = {
      {"12", 12},
      {"+12", 12},
      {"  12  ", 12},
      {"1 2", 12},
      {"12.0", 12},
      {"1.2E1", 12},
      {"&HC", 12},
      {"", 0},
      {"    ", 0},
      {"3.5", 3.5f},
      {"1E1", 10},
      {"12 13", 1213},
      {"- 5", -5},
      {"E5", 0},  // a number worth 0 with an exponent
      {"-", 0},
      {".", 0},
      {"5%", 5},
      {"5 ! ", 5},
      {"0.1", 0.1f},  // rounded to single precision
      {"3.4028235677973362E38", FLT_MAX},  // the largest double that still rounds to a finite single
      {"1E-40", 1E-40f},  // subnormal in single precision
      {"1E-50", 0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(Quoted(row.line));
    const NumberAnswer answer = ReadNumberAnswer(row.line);
    EXPECT_EQ(answer.verdict, AnswerVerdict::Accepted);
    EXPECT_EQ(answer.value, row.value);
  }
}

TEST(ReadNumberAnswer, Refusals) {
  const struct {
    std::string_view line;
    AnswerVerdict verdict;
  } rows[] = {
      {"abc", AnswerVerdict::Refused},
      {"two", AnswerVerdict::Refused},
      {"12abc", AnswerVerdict::Refused},
      {"5-", AnswerVerdict::Refused},
      {"-5-", AnswerVerdict::Refused},
      {"$5", AnswerVerdict::Refused},
      {"1.2.3", AnswerVerdict::Refused},
      {"1,2", AnswerVerdict::Refused},  // the comma would begin a second number
      {"&H 10", AnswerVerdict::Refused},
      {"5!!", AnswerVerdict::Refused},
      {"1E39", AnswerVerdict::Overflow},
      {"-1E39", AnswerVerdict::Overflow},
      {"3.4028235677973366E38", AnswerVerdict::Overflow},  // the midpoint to 2^128 rounds to the even side: infinity
      {"1D309", AnswerVerdict::Overflow},                  // too large for double precision already
      {"&H100000000", AnswerVerdict::Overflow},
      {"5.0%", AnswerVerdict::TypeMismatch},
      {"32768%", AnswerVerdict::TypeMismatch},
      {"2147483648&", AnswerVerdict::TypeMismatch},
      {"1.5 & ", AnswerVerdict::TypeMismatch},
      // Both limits at once: Overflow is named.
      {"1E39%", AnswerVerdict::Overflow},
      {"1E400&", AnswerVerdict::Overflow},
      // Characters after the number come first: a plain refusal.
      {"1E39x", AnswerVerdict::Refused},
      {"5.0%x", AnswerVerdict::Refused},
      {"&H100000000 1", AnswerVerdict::Refused},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(Quoted(row.line));
    EXPECT_EQ(ReadNumberAnswer(row.line).verdict, row.verdict);
  }
}

TEST(ReadTextAnswer, AcceptedTexts) {
  const struct {
    std::string_view line;
    std::string_view text;
  } rows[] = {
      {"", ""},
      {"    ", ""},
      {"word", "word"},
      {"  word  ", "word"},
      {"two words", "two words"},
      {"\"a, b\"", "a, b"},
      {"  \"  padded  \"  ", "  padded  "},
      {"\"no closing quote, blanks kept  ", "no closing quote, blanks kept  "},
      {"\"\"", ""},
      {"ab\"c", "ab\"c"},  // a quote that does not open the answer is an ordinary character
      {"word\t", "word\t"},  // only spaces are removed at the end
      {"\tword", "word"},
      {"MiXeD 12", "MiXeD 12"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(Quoted(row.line));
    const std::optional<std::string> text = ReadTextAnswer(row.line);
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(*text, row.text);
  }
}

TEST(ReadTextAnswer, ACommaOrTextAfterTheClosingQuoteRefuses) {
  for (const std::string_view line : {"a, b", "a,b", ",", "word,", "\"a\" b", "\"a\"b", "\"a\",b", "ab\"c, d\""}) {
    SCOPED_TRACE(Quoted(line));
    EXPECT_EQ(ReadTextAnswer(line), std::nullopt);
  }
}
