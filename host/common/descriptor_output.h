// An output stream onto an open file descriptor (standard output for the
// screen reports), so that the program needs no <iostream> and none of its
// start-up cost.
#pragma once

#include <array>
#include <ostream>
#include <streambuf>

// Buffers up to 4 KiB and writes it on flush, when full and when destroyed.
// A failed write(2) puts the stream in its bad state with errno kept, so a
// caller can say why; EINTR and short writes are retried.
class DescriptorOutput : public std::streambuf {
 public:
  explicit DescriptorOutput(int fd) : fd_(fd) { setp(buffer_.data(), buffer_.data() + buffer_.size()); }
  ~DescriptorOutput() override { sync(); }
  DescriptorOutput(const DescriptorOutput&) = delete;
  DescriptorOutput& operator=(const DescriptorOutput&) = delete;

 protected:
  int_type overflow(int_type character) override;
  int sync() override;

 private:
  bool WriteBuffered();

  int fd_;
  std::array<char, 4096> buffer_;
};
