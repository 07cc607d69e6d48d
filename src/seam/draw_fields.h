// What every drawing asked for through the seam has: a name, and its arguments by name.
#pragma once

namespace tanglefin {

// A drawing is a struct with `static constexpr const char* kName` and `Fields(f)`, which calls
// f(name, value) for each of its arguments, in order (the recording seam writes them so). A
// drawing with nothing to say beyond what it is derives from NoDrawFields.
struct NoDrawFields {
  template <class F>
  void Fields(F&&) const {}
};

// A visitor of a drawing made of one lambda for each type it answers.
template <class... F>
struct Overloaded : F... {
  using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

}  // namespace tanglefin
