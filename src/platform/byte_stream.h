// The byte stream every file reader takes its bytes from: memory only, no host, so rules and data
// code may use it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tanglefin {

// A file read whole (up to a bound) and then delivered byte by byte. Past the end every read
// gives 26 (the DOS end-of-file byte) and no error.
class ByteStream {
 public:
  ByteStream() = default;
  explicit ByteStream(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {}
  uint8_t Next() { return pos_ < bytes_.size() ? bytes_[pos_++] : 26; }
  bool AtEnd() const { return pos_ >= bytes_.size(); }
  size_t Size() const { return bytes_.size(); }
  size_t Position() const { return pos_; }

 private:
  std::vector<uint8_t> bytes_;
  size_t pos_ = 0;
};

}  // namespace tanglefin
