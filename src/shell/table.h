// A fixed table indexed from a first number (usually 1), checked on every access.
#pragma once

#include <array>
#include <stdexcept>
#include <string>

namespace tanglefin {

template <typename T, int First, int Last>
class Table {
 public:
  static constexpr int kFirst = First;
  static constexpr int kLast = Last;

  T& operator[](int i) { return items_[Index(i)]; }
  const T& operator[](int i) const { return items_[Index(i)]; }
  void Fill(const T& value) { items_.fill(value); }
  auto begin() { return items_.begin(); }
  auto end() { return items_.end(); }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

 private:
  static size_t Index(int i) {
    // One unsigned compare covers both ends.
    if (static_cast<unsigned>(i - First) > static_cast<unsigned>(Last - First)) [[unlikely]]
      OutOfRange(i);
    return static_cast<size_t>(i - First);
  }
  // Kept out of line so that the check itself stays a compare and a branch.
  [[noreturn, gnu::cold, gnu::noinline]] static void OutOfRange(int i) {
    throw std::out_of_range("table index " + std::to_string(i) + " outside " +
                            std::to_string(First) + ".." + std::to_string(Last));
  }
  std::array<T, Last - First + 1> items_{};
};

}  // namespace tanglefin
