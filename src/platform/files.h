// Files as the DOS game knew them: byte streams, DOS names found case-insensitively, atomic saves.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/byte_stream.h"

namespace tanglefin {

class Files {
 public:
  // Every reader takes at most this much of a file, whatever the file holds.
  static constexpr size_t kDefaultLimit = 4 * 1024 * 1024;

  explicit Files(std::string gameDir) : dir_(std::move(gameDir)) {}
  const std::string& GameDir() const { return dir_; }

  // The host path of a file name as the game gives it: backslashes are read as slashes; relative
  // names and DOS names with a drive ("C:\CHARS\BOB.C2") are taken in the game directory, other
  // absolute names ("/home/me/chars/BOB.C2") as they stand; when the exact name does not exist, a
  // name that differs only in case is used (FILE01.TQ3 finds file01.tq3).
  std::string Resolve(const std::string& name) const;

  // Opens a file for reading: its first `limit` bytes, or nothing when it cannot be opened.
  std::optional<ByteStream> Open(const std::string& name, size_t limit = kDefaultLimit) const;
  bool Exists(const std::string& name) const;

  // Saves the bytes atomically: written to a temporary file beside it, flushed, then renamed over
  // the old file. False (and the old file untouched) when anything fails.
  bool WriteAtomic(const std::string& name, const std::vector<uint8_t>& bytes) const;

  // Names of the files in a directory ("" is the game directory) whose names match a DOS pattern
  // such as "*.C2", compared without regard to case; sorted.
  std::vector<std::string> List(const std::string& dir, const std::string& pattern) const;

  // Free bytes on the drive that holds the game directory.
  uint64_t FreeSpace() const;

 private:
  std::string dir_;
};

// Whether a file name matches a DOS wildcard pattern (* and ?), ignoring case.
bool DosPatternMatch(const std::string& pattern, const std::string& name);

}  // namespace tanglefin
