// The one reader of keyword-and-rows source files (pictures, icons, tiles, worlds): lines,
// comments, keywords, bounded numbers and texts, faults named by file and line.
#pragma once

#include <string>
#include <vector>

namespace tanglefin {

class SourceReader {
 public:
  SourceReader(std::string path, std::vector<std::string> lines)
      : path_(std::move(path)), lines_(std::move(lines)) {}
  // The next line that is neither blank nor a comment ("# ..."), consumed.
  bool Next(std::string& line);
  // The same line, left to be read.
  bool Peek(std::string& line) const;
  // The next line as it stands (rows of pixels or cells keep their spaces).
  std::string Raw(const char* what);
  [[noreturn]] void Fail(const std::string& message) const;
  const std::string& Path() const { return path_; }
  size_t Position() const { return pos_; }
  const std::vector<std::string>& All() const { return lines_; }
  void Skip(size_t n) { pos_ += n; }

 private:
  std::string path_;
  std::vector<std::string> lines_;
  size_t pos_ = 0;
};

// The first word of a line, and in `rest` what follows it.
std::string Keyword(const std::string& line, std::string& rest);
// `count` whole numbers within [low, high] (any count when 0), or a fault.
std::vector<long> Numbers(SourceReader& r, const std::string& text, size_t count, long low,
                          long high);
// A text of at most `max` characters, or a fault naming `what`.
std::string Text(SourceReader& r, const std::string& text, size_t max, const char* what);

}  // namespace tanglefin
