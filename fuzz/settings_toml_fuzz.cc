// The TOML settings files of kostamu, taucalc and xsecfit: any text is read
// by all three programs' readers. A refusal names its reason and leaves the
// settings as they were; accepted settings lie within the ranges of
// common/setting_ranges.h, and written out (as --write-settings writes them)
// they read back to the same settings, to the same bytes when written again.

#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "common/drive.h"
#include "common/scatter_dialog.h"
#include "common/setting_ranges.h"
#include "common/settings_toml.h"
#include "kostamu/settings_file.h"
#include "kostamu/settings_toml.h"
#include "taucalc/settings_toml.h"
#include "xsecfit/settings_toml.h"

namespace {

const char kPath[] = "fuzz.toml";

// Every value of a written settings file of the right kind and in its range.
void check_written(const std::string& toml) {
  SettingsReader r;
  if (!parse_settings_toml(toml, kPath, r)) std::abort();
  for (const auto& [key, v] : r.values) {
    const SettingRange* range = setting_range(key);
    if (range == nullptr) continue;
    if (range->whole && v.kind != SettingsValue::Kind::integer) std::abort();
    if (!in_setting_range(*range, v.x)) std::abort();
  }
}

void check_scatter(const ScatterSettings& s) {
  if (!is_drive_letter(s.drive) || !is_plain_name(s.in_name) || !is_plain_name(s.out_name))
    std::abort();
  if (!is_mechanism_word(s.tab) || (s.phbo != "BORN" && s.phbo != "B+PH")) std::abort();
}

void fuzz_kostamu(const std::string& text) {
  KinSettings s;
  const std::string before = format_kostamu_toml(s);
  std::string why;
  if (!parse_kostamu_toml(text, kPath, s, &why)) {
    if (why.empty() || format_kostamu_toml(s) != before) std::abort();
    return;
  }
  if (!is_drive_letter(s.drive) || !is_mechanism_word(s.tab) || !is_phbo_word(s.phbo))
    std::abort();
  const std::string written = format_kostamu_toml(s);
  check_written(written);
  KinSettings back;
  if (!parse_kostamu_toml(written, kPath, back, &why)) std::abort();
  if (format_kostamu_toml(back) != written || back.input_name != s.input_name ||
      back.output_name != s.output_name)
    std::abort();
}

void fuzz_taucalc(const std::string& text) {
  ScatterSettings files;
  TauSettings s;
  std::string why;
  if (!parse_taucalc_toml(text, kPath, files, s, &why)) {
    if (why.empty() || format_taucalc_toml(files, s) != format_taucalc_toml({}, {})) std::abort();
    return;
  }
  check_scatter(files);
  const std::string written = format_taucalc_toml(files, s);
  check_written(written);
  ScatterSettings files_back;
  TauSettings back;
  if (!parse_taucalc_toml(written, kPath, files_back, back, &why)) std::abort();
  if (format_taucalc_toml(files_back, back) != written) std::abort();
}

void fuzz_xsecfit(const std::string& text) {
  ScatterSettings s;
  double T = -1.0;
  std::string why;
  if (!parse_xsecfit_toml(text, kPath, s, &T, &why)) {
    if (why.empty() || T != -1.0 || format_xsecfit_toml(s, T) != format_xsecfit_toml({}, -1.0))
      std::abort();
    return;
  }
  check_scatter(s);
  const std::string written = format_xsecfit_toml(s, T);
  check_written(written);
  ScatterSettings back;
  double T_back = -1.0;
  if (!parse_xsecfit_toml(written, kPath, back, &T_back, &why)) std::abort();
  if (T_back != T || format_xsecfit_toml(back, T_back) != written) std::abort();
}

// Drives A-F all name one directory holding the all-data file m_ALL.txt, so
// that a file naming input = "m" can be accepted.
std::string drive_dir_path() {
  const char* t = std::getenv("TMPDIR");
  const std::string base = (t && *t) ? t : (access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp");
  return base + "/mct_fuzz_" + std::to_string(getpid()) + "_drive";
}

void remove_drive_dir() {
  const std::string dir = drive_dir_path();
  std::remove((dir + "/m_ALL.txt").c_str());
  rmdir(dir.c_str());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const std::string dir = drive_dir_path();
  mkdir(dir.c_str(), 0700);
  if (FILE* f = std::fopen((dir + "/m_ALL.txt").c_str(), "wb")) {
    std::fputs("an all-data file\n", f);
    std::fclose(f);
  }
  for (const char* d : {"A", "B", "C", "D", "E", "F"})
    setenv((std::string("MCT_DRIVE_") + d).c_str(), dir.c_str(), 1);
  std::atexit(remove_drive_dir);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  fuzz_kostamu(text);
  fuzz_taucalc(text);
  fuzz_xsecfit(text);
  return 0;
}
