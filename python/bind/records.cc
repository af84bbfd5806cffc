// Sample and settings records: read, made from named values, checked and
// written by the library's own readers, range table and writers.
#include <pybind11/stl.h>

#include <string>
#include <vector>

#include "common/messages.h"
#include "common/stop.h"
#include "common/text.h"
#include "kinetics/records.h"
#include "kostamu/settings_file.h"
#include "kostamu/settings_toml.h"
#include "python/bind/bind.h"
#include "road/road.h"
#include "solver/input_domain.h"
#include "solver/sample_params.h"
#include "zonfer/inputfiles.h"
#include "zonfer/startup.h"

namespace py = pybind11;

namespace {

// One value of the sample by the name of the parameter reference: the range
// table's names (L' and A' spelled Lprime and Aprime) and the values it does
// not bound.
struct SampleField {
  std::string name;
  double SampleParams::*real = nullptr;
  int SampleParams::*whole = nullptr;
  std::string SampleParams::*text = nullptr;
};

const std::vector<SampleField>& sample_fields() {
  static const std::vector<SampleField> fields = [] {
    using S = SampleParams;
    std::vector<SampleField> f = {{"tab", nullptr, nullptr, &S::tab},
                                  {"output_filename", nullptr, nullptr, &S::output_filename},
                                  {"Sample", nullptr, nullptr, &S::Sample}};
    int n = 0;
    const DomainBound* b = domain_bounds(&n);
    for (int i = 0; i < n; ++i) {
      std::string name = b[i].name;
      if (name == "L'") name = "Lprime";
      if (name == "A'") name = "Aprime";
      f.push_back({name, b[i].field, nullptr, nullptr});
    }
    f.push_back({"pri", &S::pri, nullptr, nullptr});
    f.push_back({"gPARAM_cb_ib", &S::gPARAM_cb_ib, nullptr, nullptr});
    f.push_back({"ib_spin", nullptr, &S::ib_spin, nullptr});
    f.push_back({"mott_merge", nullptr, &S::mott_merge, nullptr});
    return f;
  }();
  return fields;
}

const SampleField& sample_field(const std::string& name) {
  for (const SampleField& f : sample_fields())
    if (f.name == name) return f;
  throw py::key_error("no sample value is named \"" + name + "\"");
}

// (record or None, exit code, console text).
template <class Record>
py::tuple outcome(bool ok, const Record& r, const Stop& stop) {
  if (ok) return py::make_tuple(r, 0, "");
  return py::make_tuple(py::none(), stop.code, stop.message);
}

// The judgement of a sample the solver makes before it computes anything:
// pri (exit 7), eDp10 (exit 6), the physical domain of every value (exit 1).
bool judge_sample(const SampleParams& p, Stop* stop) {
  std::string why;
  if (!(p.pri > 0.0 && p.pri < 1.0))
    *stop = Stop{7, kBadPriMessage, true};
  else if (!(p.eDp10 < 0.0))
    *stop = Stop{6, kBadEDp10Message, true};
  else if (!check_sample_domain(p, &why))
    *stop = Stop{1, str_printf(kOutOfDomainFormat, "ZONFINP.txt", why.c_str()), false};
  else
    return true;
  return false;
}

}  // namespace

void bind_records(py::module_& m) {
  py::class_<SampleParams>(m, "SampleRecord").def(py::init<>()).def("copy", [](const SampleParams& s) {
    return s;
  });
  py::class_<KinSettings>(m, "SettingsRecord").def(py::init<>()).def("copy", [](const KinSettings& s) {
    return s;
  });

  m.def("sample_names", [] {
    std::vector<std::string> names;
    for (const SampleField& f : sample_fields()) names.push_back(f.name);
    return names;
  });
  m.def("sample_kind", [](const std::string& name) {
    const SampleField& f = sample_field(name);
    return f.real ? "real" : f.whole ? "whole" : "text";
  });
  m.def("sample_get", [](const SampleParams& s, const std::string& name) -> py::object {
    const SampleField& f = sample_field(name);
    if (f.real) return py::float_(s.*(f.real));
    if (f.whole) return py::int_(s.*(f.whole));
    return py::str(s.*(f.text));
  });
  m.def("sample_set", [](SampleParams& s, const std::string& name, py::object v) {
    const SampleField& f = sample_field(name);
    if (f.real)
      s.*(f.real) = v.cast<double>();
    else if (f.whole)
      s.*(f.whole) = v.cast<int>();
    else
      s.*(f.text) = v.cast<std::string>();
  });
  m.def("sample_judge", [](const SampleParams& s) {
    Stop stop;
    return outcome(judge_sample(s, &stop), s, stop);
  });
  m.def("sample_read", [](const std::string& path) {
    SampleParams s;
    Stop stop;
    const bool ok = read_road_sample(path, s, &stop) && judge_sample(s, &stop);
    return outcome(ok, s, stop);
  });
  m.def("sample_write", [](const SampleParams& s, const std::string& path) {
    return write_road_sample(path, s);
  });

  m.def("settings_read", [](const std::string& path) {
    KinSettings s;
    Stop stop;
    bool ok = false;
    if (path.size() > 5 && path.compare(path.size() - 5, 5, ".toml") == 0) {
      std::string why;
      ok = read_kostamu_toml(path, s, &why);
      if (!ok) stop = Stop{1, str_printf(kSettingsTomlRefusedFormat, path.c_str(), why.c_str()), false};
    } else {
      ok = read_road_settings(path, s, &stop);
    }
    return outcome(ok, s, stop);
  });
  m.def("settings_parse_toml", [](const std::string& text, const std::string& name) {
    KinSettings s;
    std::string why;
    const bool ok = parse_kostamu_toml(text, name, s, &why);
    const Stop stop{1, ok ? "" : str_printf(kSettingsTomlRefusedFormat, name.c_str(), why.c_str()),
                    false};
    return outcome(ok, s, stop);
  });
  m.def("settings_toml", [](const KinSettings& s) { return format_kostamu_toml(s); });
  m.def("settings_write", [](const KinSettings& s, const std::string& path) {
    return write_settings_file(path, s);
  });

  // True when zonfer accepts the temperatures (ZULTEMPR.txt): 1 to 200
  // values, each in (0, 1000] K, strictly decreasing.
  m.def("temperatures_accepted", [](const std::vector<double>& temperatures) {
    const int n = static_cast<int>(temperatures.size());
    if (n < 1 || n > kMaxTemperatures) return false;
    TempArray t;
    t.nt = n;
    for (int i = 0; i < n; ++i) t.T[i] = temperatures[i];
    int bad = 0;
    return check_temperatures(t, &bad) == TemperatureCheck::ok;
  });
}
