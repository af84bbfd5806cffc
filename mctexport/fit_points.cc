#include "mctexport/fit_points.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "common/number_text.h"
#include "common/text.h"

namespace {

using nlohmann::json;

struct PointColumn {
  const char* key;  // the key of a point in fit.json
  const char* csv;  // the CSV name with its unit
};

const PointColumn kColumns[] = {
    {"T", "T_K"},
    {"R_H_measured", "R_H_measured_cm3_per_C"},
    {"R_H_computed", "R_H_computed_cm3_per_C"},
    {"R_H_residual", "R_H_residual"},
    {"sigma_measured", "sigma_measured_S_per_cm"},
    {"sigma_computed", "sigma_computed_S_per_cm"},
    {"sigma_residual", "sigma_residual"},
    {"R_H_stddev", "R_H_stddev_cm3_per_C"},
    {"sigma_stddev", "sigma_stddev_S_per_cm"},
};
constexpr size_t kAlwaysColumns = 7;  // the uncertainties only when the fit was weighted

// A sample's name as part of a file name: path separators, a leading dot and
// control characters become '_'.
std::string file_part(const std::string& name) {
  std::string s = name.empty() ? "sample" : name;
  for (char& c : s) {
    const unsigned char u = static_cast<unsigned char>(c);
    if (c == '/' || c == '\\' || c == ':' || u < 0x20 || u == 0x7f) c = '_';
  }
  if (s[0] == '.') s[0] = '_';
  return s;
}

bool points_table(const json& points, const std::string& where, CsvTable& t, std::string* why) {
  if (!points.is_array()) {
    *why = where + ": \"points\" is no list";
    return false;
  }
  bool weighted = false;
  for (const json& p : points)
    if (p.is_object() && p.contains("R_H_stddev")) weighted = true;
  const size_t width = weighted ? sizeof kColumns / sizeof *kColumns : kAlwaysColumns;
  for (size_t k = 0; k < width; ++k) {
    t.header.push_back(kColumns[k].csv);
    t.legacy.push_back(kColumns[k].key);
  }
  for (size_t i = 0; i < points.size(); ++i) {
    const json& p = points[i];
    if (!p.is_object() || !p.contains("T") || !p["T"].is_number() ||
        !(p["T"].get<double>() > 0)) {
      *why = str_printf("%s: point %zu has no temperature above 0 K", where.c_str(), i + 1);
      return false;
    }
    std::vector<std::string> row;
    for (size_t k = 0; k < width; ++k) {
      const auto it = p.find(kColumns[k].key);
      if (it == p.end() || it->is_null()) {
        row.emplace_back();
      } else if (it->is_number() && std::isfinite(it->get<double>())) {
        row.push_back(exact_number_text(it->get<double>()));
      } else {
        *why = str_printf("%s: point %zu: %s is no finite number", where.c_str(), i + 1,
                          kColumns[k].key);
        return false;
      }
    }
    t.rows.push_back(row);
  }
  return true;
}

}  // namespace

bool fit_point_tables(const std::string& json_text, const std::string& source,
                      std::vector<CsvTable>& tables, std::string* why) {
  const json j = json::parse(json_text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    *why = source + " is no JSON file";
    return false;
  }
  if (!j.contains("program") || j["program"] != "hallfit") {
    *why = source + " is no fit file of hallfit";
    return false;
  }
  tables.clear();
  if (j.contains("points")) {
    CsvTable t;
    t.file = "fit_points.csv";
    t.source = source;
    t.kind = "fit points (hallfit)";
    if (!points_table(j["points"], source, t, why)) return false;
    tables.push_back(t);
    return true;
  }
  if (!j.contains("samples") || !j["samples"].is_array()) {
    *why = source + " holds no points";
    return false;
  }
  const json& samples = j["samples"];
  for (size_t k = 0; k < samples.size(); ++k) {
    const json& s = samples[k];
    const std::string name = s.is_object() && s.contains("name") && s["name"].is_string()
                                 ? s["name"].get<std::string>()
                                 : str_printf("%zu", k + 1);
    CsvTable t;
    t.file = "fit_points_" + file_part(name) + ".csv";
    t.source = source;
    t.kind = "fit points of sample " + name + " (hallfit, joint fit)";
    const std::string where = source + ", sample " + name;
    if (!s.is_object() || !s.contains("points")) {
      *why = where + " holds no points";
      return false;
    }
    if (!points_table(s["points"], where, t, why)) return false;
    tables.push_back(t);
  }
  return true;
}
