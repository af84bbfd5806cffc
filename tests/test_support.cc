#include "tests/test_support.h"

#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <gtest/gtest.h>

TempDir::TempDir() {
  char tmpl[] = "/tmp/mct_test_XXXXXX";
  const char* p = mkdtemp(tmpl);
  if (!p) throw std::runtime_error("mkdtemp failed");
  path = p;
}

TempDir::~TempDir() {
  std::string cmd = "rm -rf '" + path + "'";
  if (std::system(cmd.c_str()) != 0) {
    // Leaving a temporary directory behind is harmless.
  }
}

static std::string shell_quote(const std::string& s) {
  std::string q = "'";
  for (char c : s) {
    if (c == '\'') q += "'\\''";
    else q += c;
  }
  return q + "'";
}

RunResult run_program(const std::string& program, const std::vector<std::string>& args,
                      const std::string& stdin_text, const std::string& dir) {
  const std::string in_path = dir + "/.stdin";
  write_file(in_path, stdin_text);
  std::string cmd = "cd " + shell_quote(dir) + " && env";
  for (char c = 'A'; c <= 'F'; ++c) cmd += std::string(" MCT_DRIVE_") + c + "=" + shell_quote(dir);
  cmd += " " + shell_quote(std::string(MCT_BIN_DIR) + "/" + program);
  for (const auto& a : args) cmd += " " + shell_quote(a);
  cmd += " < " + shell_quote(in_path) + " 2>&1";
  RunResult r;
  FILE* pipe = popen(cmd.c_str(), "r");
  if (!pipe) return r;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, pipe)) > 0) r.out.append(buf, n);
  int status = pclose(pipe);
  r.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  unlink(in_path.c_str());
  return r;
}

std::string read_file(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

void write_file(const std::string& path, const std::string& bytes) {
  std::ofstream f(path, std::ios::binary);
  f << bytes;
}

std::string source_path(const std::string& rel) { return std::string(MCT_SOURCE_DIR) + "/" + rel; }

int count_of(const std::string& text, const std::string& part) {
  int n = 0;
  for (size_t p = text.find(part); p != std::string::npos; p = text.find(part, p + 1)) ++n;
  return n;
}

bool path_exists(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0;
}

std::string edited_text(std::string text, const TextEdits& edits) {
  for (const auto& e : edits) {
    const size_t at = text.find(e.first);
    if (at == std::string::npos) {
      ADD_FAILURE() << "\"" << e.first << "\" does not stand in the text to edit";
      continue;
    }
    text.replace(at, e.first.size(), e.second);
  }
  return text;
}

std::string quorin_sample(const std::string& dir, const std::string& xc,
                          const TextEdits& job_edits) {
  mkdir(dir.c_str(), 0755);
  TextEdits e = job_edits;
  e.push_back({"0.220000                    ---xc", xc + " ---xc"});
  write_file(dir + "/ZULJOB.txt", edited_text(read_file(source_path("examples/ZULJOB.txt")), e));
  const RunResult r = run_program("quorin", {"f", "c"}, "", dir);
  EXPECT_EQ(r.exit_code, 0) << r.out;
  return read_file(dir + "/ZONFINP.txt");
}
