#include "hallfit/output_dir.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>

namespace fs = std::filesystem;

bool write_whole(const std::string& path, const std::string& bytes) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  return std::fclose(f) == 0 && ok;
}

bool replace_directory(const std::string& built, const std::string& target, std::string* why) {
  std::error_code ec;
  std::string aside;
  if (fs::exists(target, ec)) {
    if (!fs::is_directory(target, ec)) {
      if (why) *why = target + " exists and is no directory";
      return false;
    }
    aside = target + ".old-" + std::to_string(getpid());
    fs::rename(target, aside, ec);
    if (ec) {
      if (why) *why = "cannot move the earlier " + target + " aside: " + ec.message();
      return false;
    }
  }
  fs::rename(built, target, ec);
  if (ec) {
    if (!aside.empty()) fs::rename(aside, target, ec);
    if (why) *why = "cannot rename " + built + " to " + target;
    return false;
  }
  if (!aside.empty()) fs::remove_all(aside, ec);
  return true;
}
