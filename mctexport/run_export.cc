#include "mctexport/run_export.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <utility>

#include "common/alldata.h"
#include "common/text.h"
#include "kostamu/field_table.h"
#include "kostamu/settings_file.h"
#include "mctexport/column_names.h"
#include "mctexport/fit_points.h"
#include "mctexport/legacy_tables.h"
#include "mctexport/run_parameters.h"

namespace {

bool ends_with(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

std::string stem(const std::string& name) { return name.substr(0, name.size() - 4); }

// Files of a run that hold no result table: inputs, settings and plot files,
// and a fit's report and residuals (its points come from fit.json).
bool is_table_free(const std::string& name) {
  static const char* const kNames[] = {"ZONFINP.txt",    "ZULTEMPR.txt", "ZULJOB.txt",
                                       "relspesial.txt", "Muhxxxx1_2.txt", "Fnhg_el.txt",
                                       "Dfnhg_el.txt",   "Fimpus_iband.txt", "fit.txt",
                                       "residuals.txt"};
  for (const char* n : kNames)
    if (name == n) return true;
  for (const char* p : {"Lbsuvi", "MLtbi", "MTau_gk"})
    if (name.rfind(p, 0) == 0) return true;
  return false;
}

// What stands under a path: nothing, a regular file (a link to one counts),
// or anything else (a directory, a pipe, a device, a dangling link).
enum class Entry { none, regular, other };

Entry entry_of(const std::string& path) {
  struct stat st;
  if (stat(path.c_str(), &st) == 0) return S_ISREG(st.st_mode) ? Entry::regular : Entry::other;
  return lstat(path.c_str(), &st) == 0 ? Entry::other : Entry::none;
}

// An input that is no regular file cannot be read as one: opening a pipe
// would wait for a writer, and skipping it would lose a result unseen.
std::string unreadable(const std::string& path) {
  return file_name_utf8(path) + " is unreadable: it is no regular file (a directory, a pipe, "
                                "a device or a dangling link)";
}

bool valid_utf8(const std::string& s) {
  size_t i = 0;
  while (i < s.size()) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    int more = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    if (more < 0 || (more == 1 && c < 0xC2) || (more == 3 && c > 0xF4)) return false;
    if (i + static_cast<size_t>(more) >= s.size()) return false;
    for (int k = 1; k <= more; ++k)
      if ((static_cast<unsigned char>(s[i + k]) >> 6) != 2) return false;
    if (more == 2) {
      const unsigned char d = static_cast<unsigned char>(s[i + 1]);
      if ((c == 0xE0 && d < 0xA0) || (c == 0xED && d >= 0xA0)) return false;
    }
    if (more == 3) {
      const unsigned char d = static_cast<unsigned char>(s[i + 1]);
      if ((c == 0xF0 && d < 0x90) || (c == 0xF4 && d >= 0x90)) return false;
    }
    i += static_cast<size_t>(more) + 1;
  }
  return true;
}

bool read_bytes(const std::string& path, std::string& bytes, std::string* why) {
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) {
    *why = str_printf("%s cannot be read: %s", file_name_utf8(path).c_str(),
                      std::strerror(errno));
    return false;
  }
  bytes.clear();
  char buf[65536];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) bytes.append(buf, n);
  const bool bad = std::ferror(f);
  std::fclose(f);
  if (bad) {
    *why = str_printf("%s cannot be read", file_name_utf8(path).c_str());
    return false;
  }
  return true;
}

// A file of the suite (Windows-1251) as UTF-8 text.
bool read_text(const std::string& path, std::string& text, std::string* why) {
  std::string bytes;
  if (!read_bytes(path, bytes, why)) return false;
  text = cp1251_to_utf8(bytes);
  return true;
}

// The all-data file as one CSV table: T and every value of a block, and the
// sample's parameters for the JSON file.
bool plan_alldata_stream(FILE* f, const std::string& path, const std::string& name,
                         ExportPlan& plan, nlohmann::ordered_json& sample, std::string* why);

bool plan_alldata(const std::string& dir, const std::string& name, ExportPlan& plan,
                  nlohmann::ordered_json& sample, std::string* why) {
  const std::string path = dir + "/" + name;
  FILE* f = std::fopen(path.c_str(), "r");
  if (!f) {
    *why = str_printf("%s cannot be read: %s", file_name_utf8(path).c_str(),
                      std::strerror(errno));
    return false;
  }
  return plan_alldata_stream(f, path, name, plan, sample, why);
}

// The all-data table from an open stream, which it closes; path names the
// file in messages.
bool plan_alldata_stream(FILE* f, const std::string& path, const std::string& name,
                         ExportPlan& plan, nlohmann::ordered_json& sample, std::string* why) {
  AllDataHeader h;
  std::string reason;
  if (!read_alldata_header(f, h, &reason)) {
    std::fclose(f);
    *why = str_printf("%s: %s", file_name_utf8(path).c_str(), reason.c_str());
    return false;
  }
  CsvTable t;
  t.file = file_name_utf8(stem(name)) + ".csv";
  t.source = file_name_utf8(name);
  t.kind = "all-data (zonfer)";
  for (int i = 0; i < kAllDataBlockValues; ++i) {
    const std::string n = alldata_block_value_name(i);
    // The block's permittivity is that of its temperature.
    t.header.push_back(alldata_csv_name(n));
    t.legacy.push_back(n);
  }
  std::vector<double> temperatures;
  for (int b = 1;; ++b) {
    AllDataBlock blk;
    const BlockRead r = read_alldata_block_checked(f, blk, &reason);
    if (r == BlockRead::end) break;
    const int bad = r == BlockRead::ok ? alldata_block_nonfinite(blk, 0, kAllDataBlockValues) : -1;
    if (r == BlockRead::bad || bad >= 0) {
      std::fclose(f);
      *why = r == BlockRead::bad
                 ? str_printf("%s, temperature block %d: %s", file_name_utf8(path).c_str(), b,
                              reason.c_str())
                 : str_printf("%s, temperature block %d: %s is no finite number",
                              file_name_utf8(path).c_str(), b, alldata_block_value_name(bad));
      return false;
    }
    std::vector<std::string> row;
    for (int i = 0; i < kAllDataBlockValues; ++i) {
      const double v = alldata_block_value(blk, i);
      const std::string& n = t.header[i];
      const bool absent = (n == "ldi_cm" || n == "ccld_cm" || n == "ccrld_cm") &&
                          v > 0 && std::fabs(v / 111111.11 - 1.0) < 1e-3;
      row.push_back(absent ? "" : str_printf("%.10g", v));
    }
    t.rows.push_back(row);
    temperatures.push_back(blk.T);
  }
  std::fclose(f);
  // Screening terms the run never formed leave their columns empty in every
  // row: such a column is left out (and named in the JSON file).
  drop_empty_columns(t);
  sample = sample_parameters_json(h);
  sample["file"] = file_name_utf8(name);
  sample["temperatures_K"] = temperatures;
  sample["complete_temperatures"] = temperatures.size();
  if (static_cast<int>(temperatures.size()) < h.nt)
    plan.notes.push_back(str_printf("%s holds %zu of %d temperatures", t.source.c_str(),
                                    temperatures.size(), h.nt));
  plan.tables.push_back(t);
  return true;
}

// CSV file name of one table of a results file holding several.
std::string part_name(const std::string& base, const LegacyTable& t, size_t index) {
  switch (table_kind(t)) {
    case TableKind::hall_summary:
      return base + "_hall.csv";
    case TableKind::mobility_summary:
      return base + "_mobility.csv";
    default:
      break;
  }
  if (t.title.rfind("Conduction band", 0) == 0) return base + "_cband.csv";
  if (t.title.rfind("Impurity band ", 0) == 0) {
    // The band's name comes from the file's text: it names a file here only
    // as letters, digits and '_' (a '/' would lead out of the directory).
    std::string band = t.title.substr(14);
    for (char& c : band)
      if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return base + "_" + band + ".csv";
  }
  return base + "_" + std::to_string(index + 1) + ".csv";
}

// The tables of one results file of the suite (its text as UTF-8). A file
// without a table of the suite is noted and left out.
bool plan_results_text(const std::string& dir, const std::string& n, const std::string& text,
                       ExportPlan& plan, std::string* why) {
  const std::string shown = file_name_utf8(n);
  std::vector<LegacyTable> tables;
  if (text.find("T,K;") == std::string::npos && text.find("k12;") == std::string::npos) {
    plan.notes.push_back(shown + " holds no table of the suite, left out");
    return true;
  }
  std::string reason;
  if (!find_tables(text, tables, &reason)) {
    *why = file_name_utf8(dir) + "/" + shown + ": " + reason;
    return false;
  }
  const std::string base = file_name_utf8(stem(n));
  for (size_t k = 0; k < tables.size(); ++k) {
    CsvTable t = convert_table(tables[k]);
    t.source = shown;
    t.file = tables.size() == 1 ? base + ".csv" : part_name(base, tables[k], k);
    plan.tables.push_back(t);
  }
  return true;
}

}  // namespace

bool plan_export_tables(const std::vector<std::pair<std::string, std::string>>& files,
                        ExportPlan& plan, std::string* why) {
  std::vector<const std::pair<std::string, std::string>*> sorted;
  for (const auto& f : files)
    if (ends_with(f.first, ".txt") && f.first[0] != '.' && !is_table_free(f.first))
      sorted.push_back(&f);
  std::sort(sorted.begin(), sorted.end(),
            [](const auto* a, const auto* b) { return a->first < b->first; });
  plan = ExportPlan();
  const std::string dir = "(memory)";
  for (const auto* f : sorted) {
    if (!ends_with(f->first, "_ALL.txt")) continue;
    FILE* stream = fmemopen(const_cast<char*>(f->second.data()), f->second.size(), "r");
    if (!stream) {
      *why = file_name_utf8(f->first) + " cannot be read from memory";
      return false;
    }
    nlohmann::ordered_json sample;
    if (!plan_alldata_stream(stream, f->first, f->first, plan, sample, why)) return false;
  }
  for (const auto* f : sorted)
    if (!ends_with(f->first, "_ALL.txt") &&
        !plan_results_text(dir, f->first, cp1251_to_utf8(f->second), plan, why))
      return false;
  return true;
}

namespace {

// kostamu's field table <output>_fields.csv, already a CSV of the suite: its
// columns checked and its rows taken as they are. False with *why when the
// file is not such a table.
bool plan_field_table(const std::string& dir, const std::string& name, ExportPlan& plan,
                      std::string* why) {
  std::string text;
  if (!read_text(dir + "/" + name, text, why)) return false;
  const std::string header(kFieldTableHeader);
  const auto fail = [&](const std::string& what) {
    *why = dir + "/" + name + ": " + what;
    return false;
  };
  if (text.compare(0, header.size(), header) != 0)
    return fail("the first line is not the field table's column line");
  CsvTable t;
  t.file = name;
  t.source = name;
  t.kind = "field table (kostamu)";
  for (size_t a = 0, b; a < header.size() - 1; a = b + 1) {
    b = header.find_first_of(",\n", a);
    t.header.push_back(header.substr(a, b - a));
  }
  size_t pos = header.size();
  for (int line = 2; pos < text.size(); ++line) {
    size_t eol = text.find('\n', pos);
    if (eol == std::string::npos) eol = text.size();
    const std::string l = text.substr(pos, eol - pos);
    pos = eol + 1;
    std::vector<std::string> row;
    for (size_t a = 0, b; a <= l.size(); a = b + 1) {
      b = l.find(',', a);
      if (b == std::string::npos) b = l.size();
      row.push_back(l.substr(a, b - a));
    }
    if (row.size() != t.header.size())
      return fail(str_printf("line %d holds %zu values where the table has %zu columns", line,
                             row.size(), t.header.size()));
    for (const std::string& v : row) {
      char* end = nullptr;
      const double x = std::strtod(v.c_str(), &end);
      if (v.empty() || end != v.c_str() + v.size() || !std::isfinite(x))
        return fail(str_printf("line %d: \"%s\" is no finite number", line, v.c_str()));
    }
    t.rows.push_back(row);
  }
  plan.tables.push_back(t);
  return true;
}

}  // namespace

std::string file_name_utf8(const std::string& bytes) {
  return valid_utf8(bytes) ? bytes : cp1251_to_utf8(bytes);
}

bool plan_export(const std::string& dir, ExportPlan& plan, std::string* why) {
  DIR* d = opendir(dir.c_str());
  if (!d) {
    *why = str_printf("%s cannot be read as a directory: %s", file_name_utf8(dir).c_str(),
                      std::strerror(errno));
    return false;
  }
  std::vector<std::string> names;
  while (dirent* e = readdir(d)) {
    const std::string n = e->d_name;
    if ((ends_with(n, ".txt") || ends_with(n, kFieldTableSuffix)) && n[0] != '.')
      names.push_back(n);
  }
  closedir(d);
  std::sort(names.begin(), names.end());
  // Every file the export reads is a regular file; a pipe or a directory in
  // its place is refused before anything is read or written.
  for (const std::string& n : names) {
    if (is_table_free(n) && n != kSettingsFileName) continue;
    if (entry_of(dir + "/" + n) != Entry::regular) {
      *why = unreadable(dir + "/" + n);
      return false;
    }
  }

  plan = ExportPlan();
  plan.parameters = export_header_json();
  plan.parameters["samples"] = nlohmann::ordered_json::array();
  for (const std::string& n : names) {
    if (!ends_with(n, "_ALL.txt")) continue;
    nlohmann::ordered_json sample;
    if (!plan_alldata(dir, n, plan, sample, why)) return false;
    plan.parameters["samples"].push_back(sample);
  }
  for (const std::string& n : names)
    if (ends_with(n, kFieldTableSuffix) && !plan_field_table(dir, n, plan, why)) return false;
  for (const std::string& n : names) {
    if (!ends_with(n, ".txt") || ends_with(n, "_ALL.txt") || is_table_free(n)) continue;
    std::string text;
    if (!read_text(dir + "/" + n, text, why)) return false;
    if (!plan_results_text(dir, n, text, plan, why)) return false;
  }
  const std::string fit = dir + "/" + kFitFile;
  const Entry fit_entry = entry_of(fit);
  if (fit_entry == Entry::other) {
    *why = unreadable(fit);
    return false;
  }
  if (fit_entry == Entry::regular) {
    std::string text;  // JSON is UTF-8
    if (!read_bytes(fit, text, why)) return false;
    std::vector<CsvTable> points;
    if (!fit_point_tables(text, kFitFile, points, why)) {
      *why = file_name_utf8(dir) + "/" + *why;
      return false;
    }
    plan.tables.insert(plan.tables.end(), points.begin(), points.end());
  }
  const std::string settings = dir + "/" + kSettingsFileName;
  if (entry_of(settings) == Entry::regular) {
    KinSettings s;
    std::string reason;
    if (read_settings_file(settings, 'C', s, &reason)) {
      plan.parameters["kinetic_settings"] = kinetic_settings_json(s);
      plan.parameters["kinetic_settings"]["note"] =
          "the settings of the last kostamu run in this directory";
    } else {
      plan.notes.push_back(std::string(kSettingsFileName) + " left out: " +
                           file_name_utf8(reason));
    }
  }
  if (plan.tables.empty()) {
    *why = file_name_utf8(dir) + " holds no result file of the suite";
    return false;
  }
  // Two tables under one CSV name would leave only the second: refused.
  std::map<std::string, std::string> by_file = {{kParametersFile, "the parameters"}};
  for (const CsvTable& t : plan.tables) {
    const auto seen = by_file.emplace(t.file, t.source);
    if (!seen.second) {
      *why = "two tables would both be written to " + t.file + " (from " + seen.first->second +
             " and " + t.source + "): rename one of the files";
      return false;
    }
  }
  nlohmann::ordered_json files = nlohmann::ordered_json::array();
  for (const CsvTable& t : plan.tables) {
    nlohmann::ordered_json columns = nlohmann::ordered_json::object();
    for (size_t k = 0; k < t.header.size(); ++k)
      columns[t.header[k]] = k < t.legacy.size() ? t.legacy[k] : "";
    nlohmann::ordered_json entry = {{"csv", t.file}, {"source", t.source}, {"kind", t.kind},
                                    {"rows", t.rows.size()}, {"columns", columns}};
    if (!t.left_out.empty()) entry["columns_left_out_empty"] = t.left_out;
    files.push_back(entry);
  }
  plan.parameters["tables"] = files;
  plan.parameters["notes"] = plan.notes;
  return true;
}

bool check_export_outputs(const std::string& out_dir, const ExportPlan& plan, std::string* why) {
  const std::string shown = file_name_utf8(out_dir);
  struct stat st;
  if (stat(out_dir.c_str(), &st) != 0) {
    *why = "the output directory " + shown + " does not exist: create it first";
    return false;
  }
  if (!S_ISDIR(st.st_mode)) {
    *why = "the output directory " + shown + " is no directory";
    return false;
  }
  if (access(out_dir.c_str(), W_OK | X_OK) != 0) {
    *why = "the output directory " + shown + " cannot be written: " + std::strerror(errno);
    return false;
  }
  std::vector<std::string> files;
  for (const CsvTable& t : plan.tables) files.push_back(t.file);
  files.push_back(kParametersFile);
  for (const std::string& f : files) {
    const std::string path = out_dir + "/" + f;
    if (lstat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
      *why = file_name_utf8(path) + " exists and is no regular file: nothing is written";
      return false;
    }
  }
  return true;
}

namespace {

// Writes text into a new temporary file beside path; its name in *tmp.
bool write_temporary(const std::string& path, const std::string& text, std::string* tmp,
                     std::string* why) {
  *tmp = path + ".part-XXXXXX";
  const int fd = mkstemp(&(*tmp)[0]);
  if (fd < 0) {
    *why = str_printf("%s cannot be written: %s", file_name_utf8(path).c_str(),
                      std::strerror(errno));
    tmp->clear();
    return false;
  }
  // The files get the permissions the user's umask gives a new file.
  const mode_t mask = umask(0);
  umask(mask);
  fchmod(fd, 0666 & ~mask);
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      *why = str_printf("%s cannot be written: %s", file_name_utf8(path).c_str(),
                        std::strerror(errno));
      close(fd);
      return false;
    }
    done += static_cast<size_t>(n);
  }
  if (close(fd) != 0) {
    *why = str_printf("%s cannot be written: %s", file_name_utf8(path).c_str(),
                      std::strerror(errno));
    return false;
  }
  return true;
}

}  // namespace

bool write_export(const std::string& out_dir, const ExportPlan& plan, std::string* why) {
  if (!check_export_outputs(out_dir, plan, why)) return false;
  std::string json_text;
  try {
    json_text = plan.parameters.dump(2) + "\n";
  } catch (const nlohmann::json::exception& e) {
    *why = std::string("the run's parameters cannot be written as JSON: ") + e.what();
    return false;
  }
  std::vector<std::pair<std::string, std::string>> set;  // final path, text
  for (const CsvTable& t : plan.tables) set.emplace_back(out_dir + "/" + t.file, csv_text(t));
  set.emplace_back(out_dir + "/" + kParametersFile, json_text);
  std::vector<std::string> temporaries;
  const auto remove_temporaries = [&temporaries]() {
    for (const std::string& tmp : temporaries)
      if (!tmp.empty()) unlink(tmp.c_str());
  };
  for (const auto& f : set) {
    std::string tmp;
    const bool ok = write_temporary(f.first, f.second, &tmp, why);
    temporaries.push_back(tmp);
    if (!ok) {
      remove_temporaries();
      return false;
    }
  }
  for (size_t k = 0; k < set.size(); ++k) {
    if (rename(temporaries[k].c_str(), set[k].first.c_str()) != 0) {
      *why = str_printf("%s cannot be put in place: %s (%zu of %zu files of the set were)",
                        file_name_utf8(set[k].first).c_str(), std::strerror(errno), k,
                        set.size());
      for (size_t r = k; r < set.size(); ++r) unlink(temporaries[r].c_str());
      return false;
    }
  }
  return true;
}
