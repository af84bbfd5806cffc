#include "mctexport/run_export.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "common/alldata.h"
#include "common/text.h"
#include "kinetics/field_table.h"
#include "kinetics/settings_file.h"
#include "mctexport/legacy_tables.h"
#include "mctexport/column_names.h"
#include "mctexport/run_parameters.h"

namespace {

bool ends_with(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

std::string stem(const std::string& name) { return name.substr(0, name.size() - 4); }

// Files of a run that hold no result table: inputs, settings and plot files.
bool is_table_free(const std::string& name) {
  static const char* const kNames[] = {"ZONFINP.txt", "ZULTEMPR.txt", "ZULJOB.txt",
                                       "relspesial.txt", "Muhxxxx1_2.txt", "Fnhg_el.txt",
                                       "Dfnhg_el.txt", "Fimpus_iband.txt"};
  for (const char* n : kNames)
    if (name == n) return true;
  for (const char* p : {"Lbsuvi", "MLtbi", "MTau_gk"})
    if (name.rfind(p, 0) == 0) return true;
  return false;
}

bool is_regular(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool read_text(const std::string& path, std::string& text, std::string* why) {
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) {
    *why = str_printf("%s cannot be read: %s", path.c_str(), std::strerror(errno));
    return false;
  }
  std::string bytes;
  char buf[65536];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) bytes.append(buf, n);
  const bool bad = std::ferror(f);
  std::fclose(f);
  if (bad) {
    *why = str_printf("%s cannot be read", path.c_str());
    return false;
  }
  text = cp1251_to_utf8(bytes);
  return true;
}

// The all-data file as one CSV table: T and every value of a block, and the
// sample's parameters for the JSON file.
bool plan_alldata(const std::string& dir, const std::string& name, ExportPlan& plan,
                  nlohmann::ordered_json& sample, std::string* why) {
  const std::string path = dir + "/" + name;
  FILE* f = std::fopen(path.c_str(), "r");
  if (!f) {
    *why = str_printf("%s cannot be read: %s", path.c_str(), std::strerror(errno));
    return false;
  }
  AllDataHeader h;
  std::string reason;
  if (!read_alldata_header(f, h, &reason)) {
    std::fclose(f);
    *why = str_printf("%s: %s", path.c_str(), reason.c_str());
    return false;
  }
  CsvTable t;
  t.file = stem(name) + ".csv";
  t.source = name;
  t.kind = "all-data (zonfer)";
  for (int i = 0; i < kAllDataBlockValues; ++i) {
    const std::string n = alldata_block_value_name(i);
    // The block's permittivity is that of its temperature.
    t.header.push_back(n == "epso300K" ? "eps_static" : csv_column_name(n));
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
                 ? str_printf("%s, temperature block %d: %s", path.c_str(), b, reason.c_str())
                 : str_printf("%s, temperature block %d: %s is no finite number", path.c_str(), b,
                              alldata_block_value_name(bad));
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
  sample = sample_parameters_json(h);
  sample["file"] = name;
  sample["temperatures_K"] = temperatures;
  sample["complete_temperatures"] = temperatures.size();
  if (static_cast<int>(temperatures.size()) < h.nt)
    plan.notes.push_back(str_printf("%s holds %zu of %d temperatures", name.c_str(),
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
  if (t.title.rfind("Impurity band ", 0) == 0) return base + "_" + t.title.substr(14) + ".csv";
  return base + "_" + std::to_string(index + 1) + ".csv";
}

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

bool plan_export(const std::string& dir, ExportPlan& plan, std::string* why) {
  DIR* d = opendir(dir.c_str());
  if (!d) {
    *why = str_printf("%s cannot be read as a directory: %s", dir.c_str(), std::strerror(errno));
    return false;
  }
  std::vector<std::string> names;
  while (dirent* e = readdir(d)) {
    const std::string n = e->d_name;
    if ((ends_with(n, ".txt") || ends_with(n, kFieldTableSuffix)) && n[0] != '.' &&
        is_regular(dir + "/" + n))
      names.push_back(n);
  }
  closedir(d);
  std::sort(names.begin(), names.end());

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
    std::vector<LegacyTable> tables;
    if (text.find("T,K;") == std::string::npos && text.find("k12;") == std::string::npos) {
      plan.notes.push_back(n + " holds no table of the suite, left out");
      continue;
    }
    std::string reason;
    if (!find_tables(text, tables, &reason)) {
      *why = dir + "/" + n + ": " + reason;
      return false;
    }
    for (size_t k = 0; k < tables.size(); ++k) {
      CsvTable t = convert_table(tables[k]);
      t.source = n;
      t.file = tables.size() == 1 ? stem(n) + ".csv" : part_name(stem(n), tables[k], k);
      plan.tables.push_back(t);
    }
  }
  const std::string settings = dir + "/" + kSettingsFileName;
  if (is_regular(settings)) {
    KinSettings s;
    std::string reason;
    if (read_settings_file(settings, 'C', s, &reason)) {
      plan.parameters["kinetic_settings"] = kinetic_settings_json(s);
      plan.parameters["kinetic_settings"]["note"] =
          "the settings of the last kostamu run in this directory";
    } else {
      plan.notes.push_back(std::string(kSettingsFileName) + " left out: " + reason);
    }
  }
  if (plan.tables.empty()) {
    *why = dir + " holds no result file of the suite";
    return false;
  }
  nlohmann::ordered_json files = nlohmann::ordered_json::array();
  for (const CsvTable& t : plan.tables)
    files.push_back({{"csv", t.file}, {"source", t.source}, {"kind", t.kind},
                     {"rows", t.rows.size()}});
  plan.parameters["tables"] = files;
  plan.parameters["notes"] = plan.notes;
  return true;
}

bool write_whole_file(const std::string& path, const std::string& text, std::string* why) {
  struct stat st;
  if (lstat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
    *why = path + " exists and is no regular file";
    return false;
  }
  std::string tmp = path + ".XXXXXX";
  const int fd = mkstemp(&tmp[0]);
  if (fd < 0) {
    *why = str_printf("%s cannot be written: %s", path.c_str(), std::strerror(errno));
    return false;
  }
  fchmod(fd, 0644);
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      *why = str_printf("%s cannot be written: %s", path.c_str(), std::strerror(errno));
      close(fd);
      unlink(tmp.c_str());
      return false;
    }
    done += static_cast<size_t>(n);
  }
  if (close(fd) != 0 || rename(tmp.c_str(), path.c_str()) != 0) {
    *why = str_printf("%s cannot be written: %s", path.c_str(), std::strerror(errno));
    unlink(tmp.c_str());
    return false;
  }
  return true;
}

bool write_export(const std::string& out_dir, const ExportPlan& plan, std::string* why) {
  for (const CsvTable& t : plan.tables)
    if (!write_whole_file(out_dir + "/" + t.file, csv_text(t), why)) return false;
  return write_whole_file(out_dir + "/" + kParametersFile, plan.parameters.dump(2) + "\n", why);
}
