// Test support: a strict reader of one JSON value (RFC 8259), so that a
// test can check that an answer parses as JSON and look at its members.
#pragma once

#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One parsed value; `kind` tells which other fields hold data. In an object memberNames[i] names
// items[i], so the two vectors must grow together; in an array memberNames stays empty.
struct Json {
  enum class Kind { Null, Boolean, Number, String, Array, Object };
  Kind kind = Kind::Null;
  bool boolean = false;
  double number = 0;
  std::string text;  // a string's value, or a number as written
  std::vector<Json> items;              // an array's items, or an object's member values
  std::vector<std::string> memberNames;  // an object's member names, in the order of `items`

  // A linear search, so the first of duplicate names wins; a value without member names gives
  // nullptr. The pointer leads into `items` and lasts only while this value is alive and
  // unchanged.
  const Json* Member(std::string_view name) const {
    for (std::size_t i = 0; i < memberNames.size(); ++i)
      if (memberNames[i] == name) return &items[i];
    return nullptr;
  }
  bool Is(Kind wanted) const { return kind == wanted; }
};

// Recursive descent over one cursor, at_: Value skips leading blanks, tries each form in turn and
// calls itself for nested values. When Value, Number or String fails, the cursor and the output
// may be half advanced, so callers give up rather than try another form. The reader only views the
// text, which must outlive it, and the cursor is never rewound, so each text needs a new reader.
class JsonReader {
 public:
  explicit JsonReader(std::string_view text) : text_(text) {}

  // The whole text as one value with blanks around it, or nullopt.
  std::optional<Json> Whole() {
    Json value;
    if (!Value(value)) return std::nullopt;
    SkipBlanks();
    // Leftover text refuses the whole: `1 2` stops at the 2.
    if (at_ != text_.size()) return std::nullopt;
    return value;
  }

 private:
  void SkipBlanks() {
    while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\t' || text_[at_] == '\n' || text_[at_] == '\r'))
      ++at_;
  }
  bool Take(char c) {
    if (at_ < text_.size() && text_[at_] == c) return ++at_, true;
    return false;
  }
  bool Word(std::string_view word) {
    if (text_.substr(at_, word.size()) != word) return false;
    at_ += word.size();
    return true;
  }
  bool Digits() {
    const std::size_t start = at_;
    while (at_ < text_.size() && text_[at_] >= '0' && text_[at_] <= '9') ++at_;
    return at_ > start;
  }
  bool Number(Json& value) {
    const std::size_t start = at_;
    Take('-');
    // A leading 0 ends the integer part: `01` stops after the 0, and the leftover 1 then fails the
    // caller.
    if (Take('0')) {
    } else if (!Digits()) {
      return false;
    }
    if (Take('.') && !Digits()) return false;
    if (Take('e') || Take('E')) {
      if (!Take('+')) Take('-');
      if (!Digits()) return false;
    }
    value.kind = Json::Kind::Number;
    value.text = std::string(text_.substr(start, at_ - start));
    value.number = std::strtod(value.text.c_str(), nullptr);
    return true;
  }
  bool String(std::string& out) {
    if (!Take('"')) return false;
    while (at_ < text_.size()) {
      const char c = text_[at_++];
      if (c == '"') return true;
      // Without the cast, bytes from 0x80 up would be negative where char is signed, and UTF-8
      // text would be refused as control characters.
      if (static_cast<unsigned char>(c) < 0x20) return false;
      if (c != '\\') {
        out += c;
        continue;
      }
      if (at_ >= text_.size()) return false;
      const char escaped = text_[at_++];
      // The two strings run in parallel: `n` is at index 5 of the first, and index 5 of the second
      // is the newline.
      const std::string_view simple = "\"\\/bfnrt", meant = "\"\\/\b\f\n\r\t";
      if (const std::size_t i = simple.find(escaped); i != std::string_view::npos) {
        out += meant[i];
      } else if (escaped == 'u' && at_ + 4 <= text_.size()) {
        out += static_cast<char>(std::strtol(std::string(text_.substr(at_, 4)).c_str(), nullptr, 16));
        at_ += 4;
      } else {
        return false;
      }
    }
    return false;
  }
  bool Value(Json& value) {
    SkipBlanks();
    if (Word("null")) return true;
    if (Word("true") || Word("false")) {
      value.kind = Json::Kind::Boolean;
      // Both words end in e, but true has a u before it and false an s.
      value.boolean = text_[at_ - 1] == 'e' && text_[at_ - 2] == 'u';
      return true;
    }
    if (at_ < text_.size() && text_[at_] == '"') {
      value.kind = Json::Kind::String;
      return String(value.text);
    }
    if (Take('[')) {
      value.kind = Json::Kind::Array;
      SkipBlanks();
      if (Take(']')) return true;
      do {
        // A comma must be followed by a value: in `[1,]` Value meets the bracket, falls through to
        // Number and fails for want of a digit.
        value.items.emplace_back();
        if (!Value(value.items.back())) return false;
        SkipBlanks();
      } while (Take(','));
      return Take(']');
    }
    if (Take('{')) {
      value.kind = Json::Kind::Object;
      SkipBlanks();
      if (Take('}')) return true;
      do {
        SkipBlanks();
        std::string key;
        if (!String(key)) return false;
        SkipBlanks();
        if (!Take(':')) return false;
        value.memberNames.push_back(key);
        value.items.emplace_back();
        if (!Value(value.items.back())) return false;
        SkipBlanks();
      } while (Take(','));
      return Take('}');
    }
    return Number(value);
  }

  std::string_view text_;
  std::size_t at_ = 0;
};

inline std::optional<Json> ParseJson(std::string_view text) { return JsonReader(text).Whole(); }
