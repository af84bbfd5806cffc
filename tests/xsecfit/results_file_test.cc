// The results file goes into place whole, and leaves nothing else behind.

#include "xsecfit/results_file.h"

#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <set>
#include <string>

#include "tests/test_support.h"

namespace {

std::set<std::string> names_in(const std::string& dir) {
  std::set<std::string> names;
  DIR* d = opendir(dir.c_str());
  while (dirent* e = readdir(d)) {
    const std::string n = e->d_name;
    if (n != "." && n != "..") names.insert(n);
  }
  closedir(d);
  return names;
}

}  // namespace

TEST(XsecfitResultsFile, ReplacesAnEarlierFileOnlyWhenCommitted) {
  TempDir dir;
  const std::string path = dir.file("xs.txt");
  write_file(path, "earlier\n");
  ASSERT_TRUE(results_file_creatable(path));
  EXPECT_EQ(names_in(dir.path), std::set<std::string>{"xs.txt"});

  OutFile out;
  ASSERT_TRUE(open_results_temp(path, out));
  out_printf(out, "k12;%d\n", 45);
  EXPECT_EQ(read_file(path), "earlier\n");  // still the old one while writing
  ASSERT_TRUE(commit_results(out, path));
  EXPECT_EQ(read_file(path), "k12;45\n");
  EXPECT_EQ(names_in(dir.path), std::set<std::string>{"xs.txt"});
}

TEST(XsecfitResultsFile, DirectoryInThePlaceOfTheFileCannotBeCreated) {
  TempDir dir;
  const std::string path = dir.file("xs.txt");
  ASSERT_EQ(mkdir(path.c_str(), 0755), 0);
  EXPECT_FALSE(results_file_creatable(path));
  OutFile out;
  EXPECT_FALSE(open_results_temp(path, out));
  EXPECT_FALSE(results_file_creatable(dir.file("no_such_dir/xs.txt")));
  EXPECT_EQ(names_in(dir.path), std::set<std::string>{"xs.txt"});
}
