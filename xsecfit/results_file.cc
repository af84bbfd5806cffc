#include "xsecfit/results_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include "common/drive.h"

namespace {

// A directory cannot become the results file, and a results file the user
// has made read-only is not replaced behind his back.
bool target_refuses(const std::string& path) {
  struct stat st;
  if (stat(path.c_str(), &st) != 0) return false;
  return S_ISDIR(st.st_mode) || !file_writable(path);
}

std::string temp_path_of(const std::string& path) {
  return path + "." + std::to_string(static_cast<long>(getpid())) + ".tmp";
}

// O_EXCL: the temporary never replaces a file that is already there.
int create_temp(const std::string& temp) {
  return open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
}

}  // namespace

bool results_file_creatable(const std::string& path) {
  if (target_refuses(path)) return false;
  const std::string temp = temp_path_of(path);
  const int fd = create_temp(temp);
  if (fd < 0) return false;
  close(fd);
  unlink(temp.c_str());
  return true;
}

bool open_results_temp(const std::string& path, OutFile& out) {
  if (target_refuses(path)) return false;
  const std::string temp = temp_path_of(path);
  const int fd = create_temp(temp);
  if (fd < 0) return false;
  FILE* f = fdopen(fd, "w");
  if (f == nullptr) {
    close(fd);
    unlink(temp.c_str());
    return false;
  }
  out.f = f;
  out.path = temp;
  return true;
}

bool commit_results(OutFile& out, const std::string& path) {
  const std::string temp = out.path;
  if (!out_close(out)) {
    unlink(temp.c_str());
    return false;
  }
  if (rename(temp.c_str(), path.c_str()) != 0) {
    unlink(temp.c_str());
    return false;
  }
  return true;
}
