// A whole-file output replaces the older file only when it is complete: until
// out_commit the older file is read back unchanged, a discarded or failed
// output leaves it whole and no temporary file behind.

#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "common/text.h"
#include "tests/test_support.h"

namespace {

std::vector<std::string> names_in(const std::string& dir) {
  std::vector<std::string> names;
  if (DIR* d = opendir(dir.c_str())) {
    while (dirent* e = readdir(d))
      if (e->d_name[0] != '.') names.push_back(e->d_name);
    closedir(d);
  }
  return names;
}

TEST(ReplaceOutput, TheOlderFileStaysUntilTheNewOneIsComplete) {
  TempDir dir;
  const std::string path = dir.file("ZULTEMPR.txt");
  write_file(path, "3 300.000 200.000 100.000 ");
  OutFile out;
  ASSERT_TRUE(out_open_replace(out, path));
  out_printf(out, "%d ", 1);
  out_flush(out);
  EXPECT_EQ(read_file(path), "3 300.000 200.000 100.000 ");
  out_printf(out, "%.3f ", 77.0);
  ASSERT_TRUE(out_commit(out));
  EXPECT_EQ(read_file(path), "1 77.000 ");
  EXPECT_EQ(names_in(dir.path), std::vector<std::string>{"ZULTEMPR.txt"});
  // A new file gets the permissions of any file the user creates.
  struct stat st;
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  const mode_t mask = umask(0);
  umask(mask);
  EXPECT_EQ(st.st_mode & 0777, 0666 & ~mask);
}

TEST(ReplaceOutput, ADiscardedOutputLeavesTheOlderFileAndNoTrace) {
  TempDir dir;
  const std::string path = dir.file("m.txt");
  write_file(path, "old");
  OutFile out;
  ASSERT_TRUE(out_open_replace(out, path));
  out_printf(out, "half a table");
  out_discard(out);
  EXPECT_EQ(read_file(path), "old");
  EXPECT_EQ(names_in(dir.path), std::vector<std::string>{"m.txt"});
}

TEST(ReplaceOutput, AFileThatCannotBeReplacedIsReported) {
  TempDir dir;
  // A directory under the name is no file to write.
  const std::string path = dir.file("Fnhg_el.txt");
  ASSERT_EQ(mkdir(path.c_str(), 0755), 0);
  OutFile out;
  EXPECT_FALSE(out_open_replace(out, path));
  EXPECT_EQ(names_in(dir.path), std::vector<std::string>{"Fnhg_el.txt"});
  // A directory that does not exist holds no temporary file either.
  EXPECT_FALSE(out_open_replace(out, dir.file("no/such.txt")));
  // The file is renamed away between open and commit: the rename fails when
  // its directory is gone, and the failure is reported.
  TempDir gone;
  ASSERT_TRUE(out_open_replace(out, gone.file("m.txt")));
  out_printf(out, "rows");
  const std::string tmp = out.path;
  ASSERT_EQ(std::rename(tmp.c_str(), dir.file("moved").c_str()), 0);
  EXPECT_FALSE(out_commit(out));
  EXPECT_FALSE(std::ifstream(gone.file("m.txt")).good());
}

TEST(ReplaceOutput, AWriteThatNeverReachesTheDiskIsReported) {
  if (access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full";
  TempDir dir;
  const std::string path = dir.file("ZONFINP.txt");
  write_file(path, "old");
  OutFile out;
  ASSERT_TRUE(out_open_replace(out, path));
  // The stream now writes to a full device, as a full disk would.
  ASSERT_NE(freopen("/dev/full", "w", out.f), nullptr);
  out_printf(out, "new");
  EXPECT_FALSE(out_commit(out));
  EXPECT_EQ(read_file(path), "old");
}

// A FIFO under the name would hold fopen until a reader comes: it is
// refused at once. The temporary file has a name of its own for every open,
// so a stale file or a link under a fixed name is never written through.
TEST(ReplaceOutput, APipeIsRefusedAndEveryTemporaryFileIsNew) {
  TempDir dir;
  const std::string fifo = dir.file("r.txt");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
  OutFile out;
  EXPECT_FALSE(out_open_replace(out, fifo));
  EXPECT_EQ(out.f, nullptr);

  const std::string path = dir.file("m.txt");
  write_file(path + ".tmp", "stale");
  OutFile a, b;
  ASSERT_TRUE(out_open_replace(a, path));
  ASSERT_TRUE(out_open_replace(b, path));
  EXPECT_NE(a.path, b.path);
  EXPECT_NE(a.path, path + ".tmp");
  out_printf(a, "a");
  out_printf(b, "b");
  EXPECT_TRUE(out_commit(a));
  EXPECT_TRUE(out_commit(b));
  EXPECT_EQ(read_file(path), "b");
  EXPECT_EQ(read_file(path + ".tmp"), "stale");
}

}  // namespace
