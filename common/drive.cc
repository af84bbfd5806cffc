#include "common/drive.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

bool is_drive_letter(char c) { return c >= 'A' && c <= 'F'; }

std::string drive_dir(char letter) {
  const std::string var = std::string("MCT_DRIVE_") + letter;
  const char* dir = getenv(var.c_str());
  if (dir == nullptr || dir[0] == '\0') return ".";
  return dir;
}

std::string drive_location(char letter) {
  const std::string dir = drive_dir(letter);
  char* real = realpath(dir.c_str(), nullptr);
  if (real == nullptr) return dir;
  const std::string shown = real;
  std::free(real);
  return shown;
}

std::string drive_path(char letter, const std::string& name) {
  return drive_dir(letter) + "/" + name;
}

bool is_plain_name(const std::string& name) {
  if (name.empty() || name[0] == '.') return false;
  for (unsigned char c : name) {
    // ':' is the drive separator of the paths the settings file keeps
    // (C:\m_ALL.txt): a name holding one would be read back as another file.
    if (c == '/' || c == '\\' || c == ':' || c < 0x20 || c == 0x7f) return false;
  }
  return true;
}

bool file_exists(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

bool regular_file_readable(const std::string& path) {
  struct stat st;
  if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  FILE* f = fopen(path.c_str(), "rb");
  if (!f) return false;
  fclose(f);
  return true;
}

bool file_writable(const std::string& path) {
  // Opening for writing without truncation asks the system the very question a later write
  // would ask (permissions, read-only mounts, the rights of the super-user alike), and leaves
  // the contents untouched. O_NONBLOCK keeps a FIFO without a reader from hanging the test.
  const int fd = open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  close(fd);
  return true;
}

bool same_file(const std::string& a, const std::string& b) {
  if (a == b) return true;
  struct stat sa, sb;
  return stat(a.c_str(), &sa) == 0 && stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
         sa.st_ino == sb.st_ino;
}
