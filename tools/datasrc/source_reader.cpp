// The shared source reader: comment skipping, keywords, numbers and texts with named faults.
#include "tools/datasrc/source_reader.h"

#include <cstdlib>
#include <sstream>

#include "tools/datasrc/datasrc.h"

namespace tanglefin {

namespace {

// Lines already in memory are handed out from a cursor, and text taken from them is split and
// checked. Next or Raw consumes a line, Keyword cuts off its first word, and Numbers or Text
// checks what remains. A refused value goes through the reader's Fail, which names the line
// consumed last, so check a line before reading another. Only spaces count as blank here, so a
// line holding just a tab is content.
bool Skippable(const std::string& l) {
  const size_t start = l.find_first_not_of(' ');
  return start == std::string::npos || l[start] == '#';
}

}  // namespace

bool SourceReader::Next(std::string& line) {
  while (pos_ < lines_.size()) {
    const std::string& l = lines_[pos_++];
    if (Skippable(l)) continue;
    line = l;
    return true;
  }
  return false;
}

// The cursor stays put, so a Fail straight after a Peek names the line consumed before, not the
// one peeked at.
bool SourceReader::Peek(std::string& line) const {
  for (size_t at = pos_; at < lines_.size(); ++at)
    if (!Skippable(lines_[at])) {
      line = lines_[at];
      return true;
    }
  return false;
}

// Only a '#' in the first column is skipped here. An empty line or an indented '#' comes back as a
// row, because it may be data.
std::string SourceReader::Raw(const char* what) {
  while (pos_ < lines_.size() && !lines_[pos_].empty() && lines_[pos_][0] == '#') ++pos_;
  if (pos_ >= lines_.size()) Fail(std::string("the file ends before ") + what);
  return lines_[pos_++];
}

void SourceReader::Fail(const std::string& message) const {
  // The cursor is already one past the consumed line, which makes it the 1-based number: after
  // lines_[11] it is 12.
  throw SourceError(path_ + ":" + std::to_string(pos_ == 0 ? 1 : pos_) + ": " + message);
}

std::string Keyword(const std::string& line, std::string& rest) {
  const size_t start = line.find_first_not_of(' ');
  if (start == std::string::npos) {
    rest.clear();
    return "";
  }
  const size_t end = line.find(' ', start);
  // "size  16 16" gives "size" and "16 16"; a lone word leaves `rest` empty.
  const size_t after =
      end == std::string::npos ? std::string::npos : line.find_first_not_of(' ', end);
  rest = after == std::string::npos ? "" : line.substr(after);
  return line.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

std::vector<long> Numbers(SourceReader& r, const std::string& text, size_t count, long low,
                          long high) {
  std::istringstream in(text);
  std::vector<long> v;
  std::string word;
  while (in >> word) {
    char* end = nullptr;
    const long n = std::strtol(word.c_str(), &end, 10);
    // strtol stops at the first character it cannot use, so "12x" leaves `end` on the x and is
    // refused.
    if (*end != 0) r.Fail("\"" + word + "\" is not a whole number");
    if (n < low || n > high)
      r.Fail(word + " is outside " + std::to_string(low) + ".." + std::to_string(high));
    v.push_back(n);
  }
  if (count != 0 && v.size() != count)
    r.Fail("expected " + std::to_string(count) + " numbers, found " + std::to_string(v.size()));
  return v;
}

std::string Text(SourceReader& r, const std::string& text, size_t max, const char* what) {
  if (text.size() > max)
    r.Fail(std::string(what) + " \"" + text + "\" is longer than " + std::to_string(max) +
           " characters");
  return text;
}

}  // namespace tanglefin
