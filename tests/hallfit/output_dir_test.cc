#include "hallfit/output_dir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/test_support.h"

namespace fs = std::filesystem;

namespace {

// The entries of dir whose name holds part.
std::vector<std::string> named_like(const std::string& dir, const std::string& part) {
  std::vector<std::string> found;
  for (const auto& e : fs::directory_iterator(dir)) {
    const std::string n = e.path().filename().string();
    if (n.find(part) != std::string::npos) found.push_back(n);
  }
  return found;
}

// A fit into target writing the given files (relative paths, directories made).
void fit_into(const std::string& target, const std::vector<std::string>& writes,
              const std::vector<std::pair<std::string, std::string>>& files) {
  FitOutput out;
  std::string why, note;
  ASSERT_TRUE(prepare_output(target, {}, writes, out, &why)) << why;
  for (const auto& f : files) {
    fs::create_directories(fs::path(out.built + "/" + f.first).parent_path());
    write_file(out.built + "/" + f.first, f.second);
  }
  ASSERT_TRUE(commit_output(out, &why, &note)) << why;
  EXPECT_EQ(note, "");
}

// Every refusal comes before anything is made: no partial directory is left.
TEST(OutputDir, PlacesThatCannotTakeAFitAreRefusedBeforeIt) {
  TempDir tmp;
  write_file(tmp.file("afile"), "x");
  fs::create_directories(tmp.file("run"));
  write_file(tmp.file("run/measured.txt"), "300;-200\n");
  fs::create_directories(tmp.file("notes"));
  write_file(tmp.file("notes/mine.txt"), "keep me");
  fs::create_symlink(tmp.file("nowhere"), tmp.file("dangling"));
  fs::create_directory_symlink(tmp.file("run"), tmp.file("linkdir"));
  fit_into(tmp.file("oldfit"), {}, {{"fit.txt", "old"}});
  const std::vector<std::string> inputs = {tmp.file("run"), tmp.file("run/measured.txt"),
                                           tmp.file("oldfit/measured.txt")};
  const struct {
    std::string given;
    std::string says;
  } cases[] = {
      {"", "names no directory of its own"},
      {".", "names no directory of its own"},
      {"..", "names no directory of its own"},
      {"/", "names no directory of its own"},
      {tmp.file("run/."), "names no directory of its own"},
      {tmp.file("afile"), "exists and is no directory"},
      {tmp.file("afile/"), "exists and is no directory"},
      {tmp.file("dangling"), "is a symbolic link"},
      {tmp.file("linkdir"), "is a symbolic link"},
      {tmp.file("notes"), "is no fit of hallfit's (it holds no .hallfit-files)"},
      {tmp.file("run"), "is or holds " + tmp.file("run") + ", which the fit reads"},
      {tmp.path, "is or holds"},
      {tmp.file("oldfit"), "is or holds " + tmp.file("oldfit/measured.txt")},
      {tmp.file("missing/fit"), "its directory " + tmp.file("missing") + " does not exist"},
  };
  for (const auto& c : cases) {
    FitOutput out;
    std::string why;
    EXPECT_FALSE(prepare_output(c.given, inputs, {}, out, &why)) << c.given;
    EXPECT_NE(why.find(c.says), std::string::npos) << c.given << " -> " << why;
    EXPECT_EQ(out.built, "");
  }
  EXPECT_EQ(named_like(tmp.path, ".part-"), std::vector<std::string>{});
  EXPECT_EQ(read_file(tmp.file("notes/mine.txt")), "keep me");
}

TEST(OutputDir, AnUnwritablePlaceIsRefusedBeforeTheFit) {
  if (geteuid() == 0) GTEST_SKIP() << "the super-user writes anywhere";
  TempDir tmp;
  fs::create_directories(tmp.file("ro"));
  chmod(tmp.file("ro").c_str(), 0555);
  FitOutput out;
  std::string why;
  EXPECT_FALSE(prepare_output(tmp.file("ro/fit"), {}, {}, out, &why));
  EXPECT_NE(why.find("is not writable"), std::string::npos) << why;
  chmod(tmp.file("ro").c_str(), 0755);
}

// A trailing slash names the same directory; the directory gets the user's
// umask, as any directory the user makes.
TEST(OutputDir, TrailingSlashAndTheUsersUmask) {
  TempDir tmp;
  const mode_t old = umask(027);
  fit_into(tmp.file("fit2/"), {}, {{"fit.txt", "a"}});
  umask(old);
  struct stat st;
  ASSERT_EQ(stat(tmp.file("fit2").c_str(), &st), 0);
  EXPECT_TRUE(S_ISDIR(st.st_mode));
  EXPECT_EQ(st.st_mode & 0777, 0750u);
  EXPECT_EQ(read_file(tmp.file("fit2/fit.txt")), "a");
  // An empty directory is taken as it is.
  fs::create_directories(tmp.file("empty"));
  fit_into(tmp.file("empty"), {}, {{"fit.txt", "b"}});
  EXPECT_EQ(read_file(tmp.file("empty/fit.txt")), "b");
}

// A rerun replaces what the earlier fit wrote (and only that): the user's
// plots, notes and subdirectories, at the top or inside a directory of the
// fit, are carried over; a file only the earlier fit wrote is gone.
TEST(OutputDir, ARerunKeepsEverythingTheEarlierFitDidNotWrite) {
  TempDir tmp;
  const std::string fit = tmp.file("fit");
  fit_into(fit, {}, {{"fit.txt", "first"}, {"n1/ZONFINP.txt", "z1"}, {"old_only.txt", "o"}});
  write_file(fit + "/plot.png", "png");
  fs::create_directories(fit + "/plots");
  write_file(fit + "/plots/residuals.svg", "svg");
  write_file(fit + "/n1/note.txt", "mine");
  fit_into(fit, {"fit.txt", "n1"}, {{"fit.txt", "second"}, {"n1/ZONFINP.txt", "z2"}});
  EXPECT_EQ(read_file(fit + "/fit.txt"), "second");
  EXPECT_EQ(read_file(fit + "/n1/ZONFINP.txt"), "z2");
  EXPECT_EQ(read_file(fit + "/plot.png"), "png");
  EXPECT_EQ(read_file(fit + "/plots/residuals.svg"), "svg");
  EXPECT_EQ(read_file(fit + "/n1/note.txt"), "mine");
  EXPECT_FALSE(path_exists(fit + "/old_only.txt"));
  // Nothing is left beside it; the list names what the second fit wrote.
  EXPECT_EQ(named_like(tmp.path, "fit."), std::vector<std::string>{});
  EXPECT_EQ(read_file(fit + "/" + kFitListName),
            std::string(kFitListHead) + "\nfit.txt\nn1/\nn1/ZONFINP.txt\n");
  // A name of the user's that the new fit would write is refused before it.
  write_file(fit + "/n3", "the user's");
  FitOutput out;
  std::string why;
  EXPECT_FALSE(prepare_output(fit, {}, {"fit.txt", "n3"}, out, &why));
  EXPECT_NE(why.find(fit + "/n3 was not written by the earlier fit"), std::string::npos) << why;
  EXPECT_EQ(read_file(fit + "/n3"), "the user's");
}

// Partial directories of runs that died are removed at the next fit into the
// place; those of a running process stay; a stale one holding what no fit
// wrote keeps that.
TEST(OutputDir, StalePartialDirectoriesOfDeadRunsAreRemoved) {
  TempDir tmp;
  const pid_t child = fork();
  if (child == 0) _exit(0);
  ASSERT_GT(child, 0);
  waitpid(child, nullptr, 0);
  const std::string dead = tmp.file("fit.part-" + std::to_string(child) + "-0");
  const std::string dead_listed = tmp.file("fit.part-" + std::to_string(child) + "-1");
  const std::string alive = tmp.file("fit.part-" + std::to_string(getppid()) + "-0");
  const std::string other = tmp.file("fit2.part-" + std::to_string(child) + "-0");
  for (const std::string& d : {dead, dead_listed, alive, other}) {
    fs::create_directories(d + "/n1");
    write_file(d + "/n1/m.txt", "written");
  }
  write_file(dead_listed + "/" + kFitListName, std::string(kFitListHead) + "\nn1/\nn1/m.txt\n");
  write_file(dead_listed + "/mine.txt", "a user's file carried over");
  FitOutput out;
  std::string why;
  ASSERT_TRUE(prepare_output(tmp.file("fit"), {}, {}, out, &why)) << why;
  EXPECT_FALSE(path_exists(dead));
  EXPECT_FALSE(path_exists(dead_listed + "/n1"));
  EXPECT_EQ(read_file(dead_listed + "/mine.txt"), "a user's file carried over");
  EXPECT_TRUE(path_exists(alive + "/n1/m.txt"));
  EXPECT_TRUE(path_exists(other + "/n1/m.txt"));
  discard_output(out);
  EXPECT_EQ(named_like(tmp.path, "fit.part-" + std::to_string(getpid())),
            std::vector<std::string>{});
}

}  // namespace
