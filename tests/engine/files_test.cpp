/*
 * Runs the file helpers against a real temporary folder: atomic replacement, listing by pattern,
 * and path and wildcard functions. Each test starts from an emptied folder and removes it at the
 * end.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "engine/core/files.h"

using namespace Engine;

namespace {
// The name depends just on the process id, so tests in one process share the folder. Clearing it
// first drops what an aborted test left behind.
std::string TempDir() {
  auto dir = std::filesystem::temp_directory_path() / ("vardune-files-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir.string();
}
}  // namespace

TEST(Files, AtomicWriteReplacesWholeAndFailureKeepsOldFile) {
  std::string dir = TempDir();
  std::string path = Files::Join(dir, "save.vdn");
  ASSERT_TRUE(Files::WriteFileAtomically(path, "old"));
  ASSERT_TRUE(Files::WriteFileAtomically(path, "new contents"));
  EXPECT_EQ(Files::ReadText(path).value(), "new contents");

  // A folder without write permission stands for a full or read-only disk.
  if (::geteuid() != 0) {
    ::chmod(dir.c_str(), 0500);
    std::string error;
    EXPECT_FALSE(Files::WriteFileAtomically(path, "lost", &error));
    EXPECT_FALSE(error.empty());
    ::chmod(dir.c_str(), 0700);
  }
  // Root ignores permissions: a directory in the way of the rename fails the same way.
  std::string blocked = Files::Join(dir, "blocked");
  // The child makes the directory non-empty, so a rename cannot replace it.
  Files::CreateDirectories(Files::Join(blocked, "inside"));
  EXPECT_FALSE(Files::WriteFileAtomically(blocked, "x"));
  EXPECT_TRUE(Files::IsDirectory(blocked));
  EXPECT_EQ(Files::ReadText(path).value(), "new contents");
  EXPECT_EQ(Files::List(dir, "*.tmp*").size(), 0u) << "no temporary file is left behind";
  std::filesystem::remove_all(dir);
}

TEST(Files, ListByPatternAndPathHelpers) {
  std::string dir = TempDir();
  // Written out of order, so that a.vdn coming first below shows the list is sorted.
  for (auto name : {"b.vdn", "a.vdn", "notes.txt"}) Files::WriteFileAtomically(Files::Join(dir, name), "x");
  auto saves = Files::List(dir, "*.vdn");
  ASSERT_EQ(saves.size(), 2u);
  EXPECT_EQ(Files::FileName(saves[0]), "a.vdn");
  EXPECT_EQ(Files::Extension(saves[1]), ".vdn");
  EXPECT_TRUE(Files::Delete(saves[0]));
  EXPECT_FALSE(Files::Exists(saves[0]));
  // Here ? takes the dot and * takes " Smith".
  EXPECT_TRUE(Files::WildcardMatch("Mr?*.vdn", "Mr. Smith.vdn"));
  EXPECT_FALSE(Files::WildcardMatch("*.vdn", "x.vdn.tmp"));
  std::filesystem::remove_all(dir);
}
