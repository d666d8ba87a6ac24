#pragma once
// File-system helpers. Nothing here throws: failures return false or nothing and are logged
// by the caller that knows what the file was for.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::Files {

bool Exists(const std::string& path);
bool IsDirectory(const std::string& path);
bool CreateDirectories(const std::string& path);
bool Delete(const std::string& path);
// Files directly inside folder whose name matches a pattern with '*' and '?' wildcards,
// sorted by name; full paths.
std::vector<std::string> List(const std::string& folder, std::string_view pattern = "*");
// All regular files below folder, sorted; full paths.
std::vector<std::string> ListRecursive(const std::string& folder);
std::optional<std::string> ReadText(const std::string& path);
// At most the first maxBytes of the file.
std::optional<std::string> ReadTextPrefix(const std::string& path, size_t maxBytes);
// Writes to a temporary file beside path, flushes it to disk and renames it over path, so a
// failed write leaves the old file whole. Returns false (and removes the temporary) on failure.
bool WriteFileAtomically(const std::string& path, std::string_view contents, std::string* error = nullptr);

std::string Join(std::string_view a, std::string_view b);
std::string FileName(std::string_view path);
std::string Extension(std::string_view path);  // with the dot, or empty
std::string WithoutExtension(std::string_view path);
bool WildcardMatch(std::string_view pattern, std::string_view text);

// The current local date and time as "YYYY-MM-DD HH:MM:SS".
std::string LocalDateTime();

}  // namespace Engine::Files
