// Host files for the game: case-insensitive DOS names, bounded reads, atomic writes, listings.
#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>

namespace tanglefin {

namespace {

bool SameIgnoringCase(const std::string& a, const std::string& b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
           return std::tolower(x) == std::tolower(y);
         });
}

// The entry of `dir` whose name equals `name` but for case, preferring the exact spelling.
std::string FindEntry(const std::string& dir, const std::string& name) {
  std::error_code ec;
  if (std::filesystem::exists(std::filesystem::path(dir) / name, ec)) return name;
  DIR* d = opendir(dir.empty() ? "." : dir.c_str());
  if (d == nullptr) return name;
  std::string found = name;
  while (dirent* e = readdir(d)) {
    if (SameIgnoringCase(e->d_name, name)) {
      found = e->d_name;
      break;
    }
  }
  closedir(d);
  return found;
}

}  // namespace

bool DosPatternMatch(const std::string& pattern, const std::string& name) {
  // Classic wildcard match with backtracking over the last '*'.
  size_t p = 0, n = 0, star = std::string::npos, mark = 0;
  while (n < name.size()) {
    if (p < pattern.size() &&
        (pattern[p] == '?' || std::tolower(static_cast<unsigned char>(pattern[p])) ==
                                  std::tolower(static_cast<unsigned char>(name[n])))) {
      ++p;
      ++n;
    } else if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      mark = n;
    } else if (star != std::string::npos) {
      p = star + 1;
      n = ++mark;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

std::string Files::Resolve(const std::string& name) const {
  std::string path = name;
  std::replace(path.begin(), path.end(), '\\', '/');
  // A DOS drive ("C:\CHARS\") has no meaning here: such a path is taken inside the game
  // directory, so C:\CHARS\ is the game directory's CHARS folder.
  if (path.size() >= 2 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':') {
    path.erase(0, 2);
    while (!path.empty() && path[0] == '/') path.erase(0, 1);
  }
  std::string base;
  if (!path.empty() && path[0] == '/') {
    base = "/";
    path.erase(0, 1);
  } else {
    base = dir_.empty() ? "." : dir_;
  }
  // Look up each part of the path without regard to case.
  std::string result = base;
  size_t start = 0;
  while (start <= path.size()) {
    size_t slash = path.find('/', start);
    std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    if (!part.empty()) {
      std::string entry = (part == "." || part == "..") ? part : FindEntry(result, part);
      if (result.back() != '/') result += '/';
      result += entry;
    }
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  if (!path.empty() && path.back() == '/' && result.back() != '/') result += '/';
  return result;
}

std::optional<ByteStream> Files::Open(const std::string& name, size_t limit) const {
  const std::string path = Resolve(name);
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) return std::nullopt;
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (f == nullptr) return std::nullopt;
  std::vector<uint8_t> bytes;
  uint8_t buf[16384];
  while (bytes.size() < limit) {
    size_t want = std::min(sizeof buf, limit - bytes.size());
    size_t got = std::fread(buf, 1, want, f);
    if (got == 0) break;
    bytes.insert(bytes.end(), buf, buf + got);
  }
  std::fclose(f);
  return ByteStream(std::move(bytes));
}

bool Files::Exists(const std::string& name) const {
  std::error_code ec;
  return std::filesystem::is_regular_file(Resolve(name), ec);
}

bool Files::WriteAtomic(const std::string& name, const std::vector<uint8_t>& bytes) const {
  const std::string path = Resolve(name);
  const std::string temp = path + ".tmp-" + std::to_string(::getpid());
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  size_t done = 0;
  bool ok = true;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n <= 0) {
      ok = false;
      break;
    }
    done += static_cast<size_t>(n);
  }
  if (ok && ::fsync(fd) != 0) ok = false;
  if (::close(fd) != 0) ok = false;
  if (ok && std::rename(temp.c_str(), path.c_str()) != 0) ok = false;
  if (!ok) std::remove(temp.c_str());
  return ok;
}

std::vector<std::string> Files::List(const std::string& dir, const std::string& pattern) const {
  std::vector<std::string> names;
  std::string host = dir.empty() ? (dir_.empty() ? "." : dir_) : Resolve(dir);
  DIR* d = opendir(host.c_str());
  if (d == nullptr) return names;
  while (dirent* e = readdir(d)) {
    std::string n = e->d_name;
    if (n == "." || n == "..") continue;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(std::filesystem::path(host) / n, ec)) continue;
    if (DosPatternMatch(pattern, n)) names.push_back(n);
  }
  closedir(d);
  std::sort(names.begin(), names.end());
  return names;
}

uint64_t Files::FreeSpace() const {
  struct statvfs st {};
  if (::statvfs(dir_.empty() ? "." : dir_.c_str(), &st) != 0) return 0;
  return static_cast<uint64_t>(st.f_bavail) * st.f_frsize;
}

}  // namespace tanglefin
