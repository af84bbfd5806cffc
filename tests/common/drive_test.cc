#include "common/drive.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "tests/test_support.h"

TEST(Drive, LettersAreUpperCaseAToF) {
  for (char c : std::string("ABCDEF")) EXPECT_TRUE(is_drive_letter(c)) << c;
  for (char c : std::string("a@GZf0 ")) EXPECT_FALSE(is_drive_letter(c)) << c;
}

TEST(Drive, DirectoryComesFromEnvironmentOrCurrentDir) {
  setenv("MCT_DRIVE_C", "/data/run1", 1);
  setenv("MCT_DRIVE_D", "", 1);
  unsetenv("MCT_DRIVE_E");
  EXPECT_EQ(drive_dir('C'), "/data/run1");
  EXPECT_EQ(drive_dir('D'), ".");
  EXPECT_EQ(drive_dir('E'), ".");
  EXPECT_EQ(drive_path('C', "m_ALL.txt"), "/data/run1/m_ALL.txt");
  EXPECT_EQ(drive_path('E', "Dfnhg_el.txt"), "./Dfnhg_el.txt");
  unsetenv("MCT_DRIVE_C");
  unsetenv("MCT_DRIVE_D");
}

struct NameCase {
  const char* name;
  bool plain;
};
const NameCase kNames[] = {
    {"m", true},
    {"run_1-x0.22", true},
    {"abcdefghijklmnop", true},
    {"образец", true},
    {"a.b", true},
    {"", false},
    {".", false},
    {"..", false},
    {".hidden", false},
    {"../up", false},
    {"dir/file", false},
    {"/etc/passwd", false},
    {"c:\\x", false},
    // ':' separates the drive in the paths relspesial.txt keeps.
    {"a:m", false},
    {"C:x", false},
    {"tab\there", false},
    {"line\nend", false},
    {"del\x7f", false},
    {"\x1b[2J", false},
};

TEST(Drive, PlainNamesStayInsideTheDrive) {
  for (const auto& c : kNames) EXPECT_EQ(is_plain_name(c.name), c.plain) << c.name;
}

TEST(Drive, ExistenceAndWriteAccess) {
  TempDir dir;
  const std::string path = dir.file("ZONFINP.txt");
  EXPECT_FALSE(file_exists(path));
  EXPECT_FALSE(file_writable(path));
  EXPECT_FALSE(file_exists(dir.path));  // a directory is no input file
  EXPECT_FALSE(file_writable(dir.path));

  write_file(path, "abc");
  EXPECT_TRUE(file_exists(path));
  EXPECT_TRUE(file_writable(path));
  EXPECT_EQ(read_file(path), "abc");  // the test leaves the contents alone

  ASSERT_EQ(chmod(path.c_str(), 0444), 0);
  if (geteuid() != 0) {
    EXPECT_FALSE(file_writable(path));  // the super-user may write anyway
  }
  EXPECT_TRUE(file_exists(path));
}

TEST(Drive, ReadableInputIsARegularFile) {
  TempDir dir;
  const std::string path = dir.file("m_ALL.txt");
  EXPECT_FALSE(regular_file_readable(path));      // missing
  EXPECT_FALSE(regular_file_readable(dir.path));  // a directory
  // A FIFO without a writer would hold fopen for ever: it is refused before.
  const std::string fifo = dir.file("p_ALL.txt");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
  EXPECT_FALSE(regular_file_readable(fifo));
  write_file(path, "abc");
  ASSERT_EQ(chmod(path.c_str(), 0444), 0);  // read-only archives are inputs too
  EXPECT_TRUE(regular_file_readable(path));
}

TEST(Drive, SameFileByNameOrByInode) {
  TempDir dir;
  write_file(dir.file("a.txt"), "a");
  write_file(dir.file("b.txt"), "a");
  ASSERT_EQ(link(dir.file("a.txt").c_str(), dir.file("hard.txt").c_str()), 0);
  EXPECT_TRUE(same_file(dir.file("a.txt"), dir.file("a.txt")));
  EXPECT_TRUE(same_file(dir.file("a.txt"), dir.file("hard.txt")));
  EXPECT_TRUE(same_file(dir.file("a.txt"), dir.path + "/./a.txt"));
  EXPECT_FALSE(same_file(dir.file("a.txt"), dir.file("b.txt")));
  EXPECT_FALSE(same_file(dir.file("a.txt"), dir.file("missing.txt")));
  EXPECT_TRUE(same_file(dir.file("missing.txt"), dir.file("missing.txt")));
}
