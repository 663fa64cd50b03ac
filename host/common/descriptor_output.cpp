#include "host/common/descriptor_output.h"

#include <unistd.h>

#include <cerrno>

bool DescriptorOutput::WriteBuffered() {
  const char* next = pbase();
  while (next < pptr()) {
    const ssize_t written = write(fd_, next, static_cast<std::size_t>(pptr() - next));
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    next += written;
  }
  setp(buffer_.data(), buffer_.data() + buffer_.size());
  return true;
}

DescriptorOutput::int_type DescriptorOutput::overflow(int_type character) {
  if (!WriteBuffered()) return traits_type::eof();
  if (traits_type::eq_int_type(character, traits_type::eof())) return traits_type::not_eof(character);
  *pptr() = traits_type::to_char_type(character);
  pbump(1);
  return character;
}

int DescriptorOutput::sync() { return WriteBuffered() ? 0 : -1; }
