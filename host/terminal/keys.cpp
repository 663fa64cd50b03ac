#include "host/terminal/keys.h"

#include <utility>

std::vector<KeySequence> CommonKeySequences() {
  std::vector<KeySequence> sequences;
  for (const char* left : {"\033[D", "\033OD"}) sequences.push_back({left, KeyKind::Left});
  for (const char* right : {"\033[C", "\033OC"}) sequences.push_back({right, KeyKind::Right});
  for (const char* home : {"\033[1~", "\033[7~", "\033[H", "\033OH"}) sequences.push_back({home, KeyKind::Home});
  for (const char* end : {"\033[4~", "\033[8~", "\033[F", "\033OF"}) sequences.push_back({end, KeyKind::End});
  sequences.push_back({"\033[2~", KeyKind::Insert});
  sequences.push_back({"\033[3~", KeyKind::Delete});
  // The keypad's Enter in application mode.
  sequences.push_back({"\033OM", KeyKind::Return});
  return sequences;
}

KeyDecoder::KeyDecoder(std::vector<KeySequence> sequences, int suspendByte)
    : sequences_(std::move(sequences)), suspendByte_(suspendByte) {
  // A sequence must start with a control byte; a plain character (a kbs of
  // "\177" aside) is a character, whatever an entry claims.
  std::erase_if(sequences_, [](const KeySequence& s) { return s.bytes.empty(); });
}

void KeyDecoder::Add(std::string_view bytes) {
  if (bytes.empty()) return;
  pending_.append(bytes);
  flushing_ = false;
}

bool KeyDecoder::TakeSuspend() {
  if (suspends_ == 0) return false;
  --suspends_;
  return true;
}

void KeyDecoder::Clear() {
  pending_.clear();
  flushing_ = false;
  suspends_ = 0;
}

KeyDecoder::Match KeyDecoder::MatchSequence(std::size_t& length, KeyKind& kind) const {
  Match best = Match::None;
  length = 0;
  for (const KeySequence& sequence : sequences_) {
    const std::string& bytes = sequence.bytes;
    // Neither a whole nor a partial match with another first byte (no
    // sequence is empty, and neither is pending_).
    if (bytes[0] != pending_[0]) continue;
    if (pending_.size() >= bytes.size()) {
      if (pending_.compare(0, bytes.size(), bytes) == 0 && bytes.size() > length) {
        best = Match::Whole;
        length = bytes.size();
        kind = sequence.kind;
      }
    } else if (bytes.compare(0, pending_.size(), pending_) == 0 && best == Match::None) {
      best = Match::Partial;
    }
  }
  return best;
}

bool KeyDecoder::TakeControlByte(char byte) {
  const std::size_t at = pending_.find(byte);
  if (at == std::string::npos) return false;
  pending_.erase(at, 1);
  return true;
}

std::optional<Key> KeyDecoder::Next() {
  while (!pending_.empty() && suspends_ == 0) {
    const std::size_t before = pending_.size();
    const std::optional<Key> key = DecodeOne();
    if (key) return key;
    if (pending_.size() == before) return std::nullopt;  // waiting for more bytes
  }
  if (pending_.empty()) flushing_ = false;
  return std::nullopt;
}

// Takes one key's bytes from the front; a key, or nothing for bytes that
// mean nothing here (then they are gone) or are not complete yet (then they
// stay).
std::optional<Key> KeyDecoder::DecodeOne() {
  const auto lead = static_cast<unsigned char>(pending_[0]);
  if (lead < 0x20 || lead == 0x7F) {
    std::size_t length = 0;
    KeyKind kind{};
    const Match match = MatchSequence(length, kind);
    if (match == Match::Partial && !flushing_) return std::nullopt;
    if (match == Match::Whole) {
      pending_.erase(0, length);
      return Key::Named(kind);
    }
    if (lead == 0x1B && pending_.size() >= 2 && !flushing_) {
      // A sequence we do not know (a function key, the Up arrow) is dropped
      // whole rather than read as Escape and characters.
      std::size_t end = 0;
      if (pending_[1] == '[') {
        end = 2;
        while (end < pending_.size() && !(pending_[end] >= 0x40 && pending_[end] <= 0x7E)) ++end;
        if (end == pending_.size()) return std::nullopt;  // its final byte is still coming
        ++end;
      } else if (pending_[1] == 'O') {
        if (pending_.size() < 3) return std::nullopt;
        end = 3;
      }
      if (end > 0) {
        pending_.erase(0, end);
        return std::nullopt;
      }
    }
    pending_.erase(0, 1);
    if (static_cast<int>(lead) == suspendByte_) {
      ++suspends_;
      return std::nullopt;
    }
    return KeyForTypedCharacter(lead);
  }
  if (lead < 0x80) {
    pending_.erase(0, 1);
    return KeyForTypedCharacter(lead);
  }
  // UTF-8: a lead byte and its continuation bytes. A byte that cannot start
  // a character, or a character cut short, is dropped.
  const int length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
  if (length == 0) {
    pending_.erase(0, 1);
    return std::nullopt;
  }
  char32_t codePoint = lead & (0x7F >> length);
  int taken = 1;
  for (; taken < length && taken < static_cast<int>(pending_.size()); ++taken) {
    const auto next = static_cast<unsigned char>(pending_[taken]);
    if ((next & 0xC0) != 0x80) break;
    codePoint = (codePoint << 6) | (next & 0x3F);
  }
  if (taken < length && taken == static_cast<int>(pending_.size()) && !flushing_) return std::nullopt;
  pending_.erase(0, taken);
  if (taken < length) return std::nullopt;
  return KeyForTypedCharacter(codePoint);
}
