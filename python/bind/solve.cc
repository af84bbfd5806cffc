// The in-memory road of a sample and the tables of its result, named with
// their units as the CSV export names them.
#include <pybind11/numpy.h>
#include <pybind11/stl.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "kostamu/field_table.h"
#include "mctexport/run_export.h"
#include "python/bind/bind.h"
#include "road/road.h"

namespace py = pybind11;

namespace {

// One CSV table as numbers: an empty field (a value the programs could not
// form) is NaN.
struct NumberTable {
  std::string file, source, kind;
  std::vector<std::string> header;
  std::vector<std::vector<double>> columns;
};

std::vector<NumberTable> number_tables(const ExportPlan& plan) {
  std::vector<NumberTable> out;
  for (const CsvTable& t : plan.tables) {
    NumberTable n{t.file, t.source, t.kind, t.header, {}};
    n.columns.assign(t.header.size(), std::vector<double>(t.rows.size(), std::nan("")));
    for (size_t r = 0; r < t.rows.size(); ++r)
      for (size_t c = 0; c < t.rows[r].size() && c < n.columns.size(); ++c)
        if (!t.rows[r][c].empty()) n.columns[c][r] = std::strtod(t.rows[r][c].c_str(), nullptr);
    out.push_back(std::move(n));
  }
  return out;
}

// The tables of a run directory, as mctexport reads them. False with *why.
bool run_tables(const std::string& dir, std::vector<NumberTable>& out, std::string* why) {
  ExportPlan plan;
  if (!plan_export(dir, plan, why)) return false;
  out = number_tables(plan);
  return true;
}

// The tables of a road's complete rows: the result files the programs would
// leave in a run directory, formatted in memory and read by the export's own
// table readers (the same names and numbers as mctexport on those files).
bool road_tables(const KinSettings& settings, const RoadResult& result,
                 std::vector<NumberTable>& out, std::string* why) {
  if (result.rows.empty()) return true;
  std::vector<std::pair<std::string, std::string>> files;
  format_run_tables(settings, result, "m", "mk", files);
  ExportPlan plan;
  if (!plan_export_tables(files, plan, why)) return false;
  out = number_tables(plan);
  return true;
}

py::list tables_to_python(const std::vector<NumberTable>& tables) {
  py::list out;
  for (const NumberTable& t : tables) {
    py::list columns;
    for (const std::vector<double>& c : t.columns)
      columns.append(py::array_t<double>(static_cast<py::ssize_t>(c.size()), c.data()));
    py::dict d;
    d["file"] = t.file;
    d["source"] = t.source;
    d["kind"] = t.kind;
    d["header"] = t.header;
    d["columns"] = columns;
    out.append(d);
  }
  return out;
}

// The road's values at every field, arrays temperatures x fields named and
// valued as the columns of kostamu's field table <output>_fields.csv (the
// rows of a temperature are formatted by its writer and read back): T_K, B_T,
// sigma_xx_S_per_cm, ... A temperature at which no band conducts has no row
// in that table; here its values are NaN.
py::dict field_arrays(const RoadResult& r, const std::vector<double>& fields) {
  std::vector<std::string> names;
  const std::string header(kFieldTableHeader);
  for (size_t a = 0, b; a < header.size() - 1; a = b + 1) {
    b = header.find_first_of(",\n", a);
    names.push_back(header.substr(a, b - a));
  }
  const size_t nt = r.rows.size(), nb = fields.size(), nc = names.size();
  std::vector<py::array_t<double>> arrays;
  std::vector<double*> data;
  for (size_t c = 0; c < nc; ++c) {
    arrays.emplace_back(std::vector<py::ssize_t>{static_cast<py::ssize_t>(nt),
                                                 static_cast<py::ssize_t>(nb)});
    data.push_back(arrays.back().mutable_data());
    std::fill(data.back(), data.back() + nt * nb, std::nan(""));
  }
  for (size_t i = 0; i < nt; ++i) {
    const RoadRow& row = r.rows[i];
    if (row.fields.size() != nb) continue;  // no band conducts
    const std::string text = field_table_rows(row.T, row.fields);
    const char* p = text.c_str();
    for (size_t j = 0; j < nb; ++j)
      for (size_t c = 0; c < nc; ++c) {
        char* end = nullptr;
        data[c][i * nb + j] = std::strtod(p, &end);
        p = *end ? end + 1 : end;  // past the ',' or the line end
      }
  }
  py::dict d;
  for (size_t c = 0; c < nc; ++c) d[names[c].c_str()] = arrays[c];
  return d;
}

}  // namespace

void bind_solve(py::module_& m) {
  m.def(
      "solve",
      [](const SampleParams& sample, const std::vector<double>& temperatures,
         const KinSettings& settings, const std::vector<double>& fields, int threads,
         bool accurate) {
        RoadOptions options;
        options.threads = threads < 1 ? 1 : threads;
        options.accurate = accurate;
        options.fields = fields;
        RoadResult r;
        std::vector<NumberTable> tables;
        std::string why;
        bool tables_ok = true;
        {
          py::gil_scoped_release free;
          r = run_road(sample, temperatures, settings, options);
          tables_ok = road_tables(settings, r, tables, &why);
        }
        py::dict out;
        out["tables"] = tables_to_python(tables);
        out["tables_error"] = tables_ok ? "" : why;
        out["stopped"] = r.stopped;
        out["code"] = r.stop.code;
        out["message"] = r.stop.message;
        out["rows"] = r.rows.size();
        out["fields"] = fields.empty() ? py::dict() : field_arrays(r, fields);
        return out;
      },
      py::arg("sample"), py::arg("temperatures"), py::arg("settings"), py::arg("fields"),
      py::arg("threads"), py::arg("accurate"));

  m.def("read_run_tables", [](const std::string& dir) {
    std::vector<NumberTable> tables;
    std::string why;
    bool ok = false;
    {
      py::gil_scoped_release free;
      ok = run_tables(dir, tables, &why);
    }
    if (!ok) throw py::value_error(why);
    return tables_to_python(tables);
  });

  // Seconds of `repeats` runs of the road alone, for the overhead of solve.
  m.def("road_seconds", [](const SampleParams& sample, const std::vector<double>& temperatures,
                           const KinSettings& settings, int threads, int repeats) {
    py::gil_scoped_release free;
    RoadOptions options;
    options.threads = threads < 1 ? 1 : threads;
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < repeats; ++i) run_road(sample, temperatures, settings, options);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  });
}
