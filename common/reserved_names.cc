#include "common/reserved_names.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cstddef>
#include <vector>

#include "common/text.h"
#include "common/words.h"

namespace {

struct ReservedName {
  const char* name;
  const char* reason;
  bool quorin_may_write;  // the user may name quorin's sample file so
};

const ReservedName kReserved[] = {
    {"ZONFINP.txt", "it is the solver's sample file", true},
    {"ZULTEMPR.txt", "it is the solver's temperature file", false},
    {"ZULJOB.txt", "it is the job file of the input preparation", false},
    {"relspesial.txt", "it keeps the settings of the kinetic program", false},
    {"rzulplot0.txt", "it is written by the kinetic program", false},
    {"Muhxxxx1_2.txt", "it is written by the kinetic program", false},
    {"Lbsuvi140_.txt", "it is a plot file of the kinetic program", false},
    {"Lbsuvi141_.txt", "it is a plot file of the kinetic program", false},
    {"Lbsuvi251_.txt", "it is a plot file of the kinetic program", false},
    {"MLtbi251_gk.txt", "it is a plot file of the kinetic program", false},
    {"MTau_gk_0_.txt", "it is a plot file of the kinetic program", false},
    {"Fnhg_el.txt", "it is a plot file of the solver", false},
    {"Dfnhg_el.txt", "it is a plot file of the solver", false},
    {"Fimpus_iband.txt", "it is a plot file of the solver", false},
};

char upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

bool same_any_case(const std::string& a, const char* b) {
  size_t i = 0;
  for (; i < a.size() && b[i] != '\0'; ++i)
    if (upper(a[i]) != upper(b[i])) return false;
  return i == a.size() && b[i] == '\0';
}

bool ends_any_case(const std::string& a, const char* tail) {
  size_t n = 0;
  while (tail[n] != '\0') ++n;
  return a.size() >= n && same_any_case(a.substr(a.size() - n), tail);
}

}  // namespace

const char* reserved_output_reason(const std::string& file_name, SuiteProgram writer) {
  for (const ReservedName& r : kReserved) {
    if (!same_any_case(file_name, r.name)) continue;
    if (r.quorin_may_write && writer == SuiteProgram::quorin) return nullptr;
    return r.reason;
  }
  // The solver makes its all-data file from the output name itself; a name
  // typed by the user never ends so.
  if (ends_any_case(file_name, "_ALL.txt")) return "it is the all-data file of a solver run";
  return nullptr;
}

const char* reserved_output_base_reason(const std::string& base_name, SuiteProgram writer) {
  return reserved_output_reason(base_name + ".txt", writer);
}

namespace {

// The plain names of dir's entries (the directory read once per check).
std::vector<std::string> entries_of(const std::string& dir) {
  std::vector<std::string> names;
  DIR* d = opendir(dir.empty() ? "." : dir.c_str());
  if (!d) return names;
  while (dirent* e = readdir(d)) names.push_back(e->d_name);
  closedir(d);
  return names;
}

// The results name kept in dir/relspesial.txt (its third word, a path such as
// C:\r.txt), without the path; "" when there is none.
std::string kinetic_results_of(const std::string& dir) {
  const std::vector<std::string> words =
      split_words(read_file_bytes((dir.empty() ? std::string(".") : dir) + "/relspesial.txt"));
  if (words.size() < 3) return "";
  const std::string& path = words[2];
  const size_t slash = path.find_last_of("\\/");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

std::string output_name_refusal(const std::string& dir, const std::string& file_name,
                                SuiteProgram writer) {
  if (const char* why = reserved_output_reason(file_name, writer)) return why;
  if (writer != SuiteProgram::zonfer && ends_any_case(file_name, ".txt")) {
    const std::string all = file_name.substr(0, file_name.size() - 4) + "_ALL.txt";
    for (const std::string& e : entries_of(dir))
      if (same_any_case(e, all.c_str()))
        return "it is the solver's results file of the run " + e;
  }
  if (writer != SuiteProgram::kostamu) {
    const std::string kinetic = kinetic_results_of(dir);
    if (!kinetic.empty() && same_any_case(file_name, kinetic.c_str()))
      return "it is the kinetic program's results file (named in relspesial.txt)";
  }
  return "";
}
