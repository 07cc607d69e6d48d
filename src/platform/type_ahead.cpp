// The keyboard's type-ahead: fifteen keys, the oldest giving way, stale keys giving way to newer.
#include "platform/type_ahead.h"

namespace tanglefin {

void TypeAhead::PushBytes(const std::vector<uint8_t>& bytes, int64_t nowUs) {
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == 0 && i + 1 < bytes.size()) {
      PushExtended(bytes[i + 1], nowUs);
      ++i;
    } else if (bytes[i] != 0) {
      Push(bytes[i], nowUs);
    }
  }
}

void TypeAhead::Add(uint8_t first, uint8_t code, bool extended, int64_t nowUs) {
  if (keys_.size() >= kCapacity) {
    // The key being read (its 0 taken already) stays whole; the one after it gives way.
    const size_t oldest = halfRead_ ? 1 : 0;
    if (oldest < keys_.size()) keys_.erase(keys_.begin() + static_cast<std::ptrdiff_t>(oldest));
  }
  keys_.push_back(Typed{first, code, extended, nowUs});
}

size_t TypeAhead::Bytes() const {
  size_t n = 0;
  for (const Typed& k : keys_) n += k.extended ? 2 : 1;
  return halfRead_ ? n - 1 : n;
}

uint8_t TypeAhead::Pop(int64_t nowUs) {
  if (!halfRead_) {
    while (keys_.size() > 1 && nowUs - keys_.front().typedUs > kStaleUs) keys_.pop_front();
  }
  Typed& front = keys_.front();
  if (front.extended && !halfRead_) {
    halfRead_ = true;
    return 0;
  }
  const uint8_t key = front.extended ? front.code : front.first;
  halfRead_ = false;
  keys_.pop_front();
  return key;
}

}  // namespace tanglefin
