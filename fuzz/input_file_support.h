#ifndef FUZZ_INPUT_FILE_SUPPORT_H_
#define FUZZ_INPUT_FILE_SUPPORT_H_

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <unistd.h>

// The solver's readers take paths: every input is put in a file of this
// process and read from there; a memory file system keeps that fast.
inline std::string fuzz_file(const char* name, const uint8_t* data, size_t size) {
  static const std::string dir = [] {
    const char* t = std::getenv("TMPDIR");
    if (t && *t) return std::string(t);
    return std::string(access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp");
  }();
  const std::string path = dir + "/mct_fuzz_" + std::to_string(getpid()) + "_" + name;
  if (FILE* f = std::fopen(path.c_str(), "wb")) {
    if (size > 0) std::fwrite(data, 1, size, f);
    std::fclose(f);
  }
  return path;
}

#endif  // FUZZ_INPUT_FILE_SUPPORT_H_
