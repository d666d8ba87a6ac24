/*
 * Wraps std::filesystem, streams and POSIX calls so that file-system failures come back as false,
 * nullopt or a shorter list. Reading is binary, so bytes arrive unchanged, and writing goes
 * through a temporary file and a rename.
 */
#include "engine/core/files.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

namespace fs = std::filesystem;

namespace Engine::Files {

bool Exists(const std::string& path) {
  std::error_code ec;
  return fs::exists(path, ec);
}

bool IsDirectory(const std::string& path) {
  std::error_code ec;
  return fs::is_directory(path, ec);
}

// create_directories reports false for a folder that already exists, so success is judged by
// whether the folder is there afterwards.
bool CreateDirectories(const std::string& path) {
  std::error_code ec;
  fs::create_directories(path, ec);
  return fs::is_directory(path, ec);
}

// False also when nothing was there to remove; an empty folder is removed like a file.
bool Delete(const std::string& path) {
  std::error_code ec;
  return fs::remove(path, ec);
}

bool WildcardMatch(std::string_view pattern, std::string_view text) {
  size_t p = 0, t = 0, star = std::string_view::npos, mark = 0;
  while (t < text.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == text[t])) {
      ++p;
      ++t;
    } else if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      mark = t;
    } else if (star != std::string_view::npos) {
      // Mismatch after a star: let the star take one more character and retry the rest of the
      // pattern from there. With *.txt against a.b.txt, the first dot matches, b fails against t,
      // and the star grows to cover a.b.
      p = star + 1;
      t = ++mark;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

std::vector<std::string> List(const std::string& folder, std::string_view pattern) {
  std::vector<std::string> out;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    // The increment resets ec, so an entry whose type cannot be read is skipped without ending the
    // walk.
    if (!it->is_regular_file(ec)) continue;
    if (WildcardMatch(pattern, it->path().filename().string())) out.push_back(it->path().string());
  }
  std::sort(out.begin(), out.end());
  return out;
}

std::vector<std::string> ListRecursive(const std::string& folder) {
  std::vector<std::string> out;
  std::error_code ec;
  for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (it->is_regular_file(ec)) out.push_back(it->path().string());
  }
  std::sort(out.begin(), out.end());
  return out;
}

std::optional<std::string> ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream ss;
  ss << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return ss.str();
}

std::optional<std::string> ReadTextPrefix(const std::string& path, size_t maxBytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string out(maxBytes, '\0');
  in.read(out.data(), static_cast<std::streamsize>(maxBytes));
  if (in.bad()) return std::nullopt;
  // A file shorter than maxBytes sets the fail bit but not bad; gcount trims the padding, so a
  // 3-byte file read with a limit of 10 gives 3 bytes.
  out.resize(static_cast<size_t>(in.gcount()));
  return out;
}

bool WriteFileAtomically(const std::string& path, std::string_view contents, std::string* error) {
  auto fail = [&](const std::string& what, const std::string& tmp) {
    if (error) *error = what + ": " + std::strerror(errno);
    if (!tmp.empty()) ::unlink(tmp.c_str());
    return false;
  };
  std::random_device rd;
  std::string tmp = path + ".tmp" + std::to_string(rd() % 1000000);
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return fail("cannot create " + tmp, "");
  const char* p = contents.data();
  size_t left = contents.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      ::close(fd);
      return fail("cannot write " + tmp, tmp);
    }
    // write may take only part: of 10 bytes with 4 taken, 6 are left for the next turn.
    p += n;
    left -= static_cast<size_t>(n);
  }
  // Flushed before the rename, so that path does not come to name data still unwritten.
  if (::fsync(fd) != 0) {
    ::close(fd);
    return fail("cannot flush " + tmp, tmp);
  }
  if (::close(fd) != 0) return fail("cannot close " + tmp, tmp);
  if (::rename(tmp.c_str(), path.c_str()) != 0) return fail("cannot replace " + path, tmp);
  return true;
}

std::string Join(std::string_view a, std::string_view b) {
  if (a.empty()) return std::string(b);
  // An absolute b replaces a: joining data and /tmp gives /tmp.
  return (fs::path(a) / fs::path(b)).string();
}

std::string FileName(std::string_view path) { return fs::path(path).filename().string(); }
// Only the last suffix counts: a.tar.gz gives .gz, and a name like .profile gives none.
std::string Extension(std::string_view path) { return fs::path(path).extension().string(); }
std::string WithoutExtension(std::string_view path) { return fs::path(path).replace_extension().string(); }

std::string LocalDateTime() {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &tm);
  return buf;
}

}  // namespace Engine::Files
