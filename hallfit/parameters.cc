#include "hallfit/parameters.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "common/number_text.h"
#include "common/text.h"
#include "solver/input_domain.h"

namespace {

// Solver tolerances, start values and numerical thresholds: they tell the
// solver how to compute, not what the sample is.
const char* const kNotSampleProperties[] = {
    "erdstart", "erd", "rdeb", "Rdebstart", "e", "re", "rel1", "reld", "etah", "rels", "rele",
    "gDEF_gk_limit", "gDEF_zw_limit",
};

bool is_sample_property(const char* name) {
  for (const char* n : kNotSampleProperties)
    if (std::strcmp(n, name) == 0) return false;
  return true;
}

// Clearer meanings than the solver's short ones for the values a fit varies most.
struct Meaning {
  const char* name;
  const char* meaning;
};
const Meaning kMeanings[] = {
    {"Ds", "concentration of single-charged (shallow) donors"},
    {"As", "concentration of single-charged (shallow) acceptors"},
    {"Dd", "concentration of double-charged donors"},
    {"Ad", "concentration of double-charged acceptors"},
    {"Dp1", "concentration of the additional (deep) donors"},
    {"Ap1", "concentration of the additional (deep) acceptors"},
    {"eDp10", "level of the additional donors, counted from the conduction band"},
    {"eAp10", "level of the additional acceptors, counted from the valence band"},
};

// The solver's meaning texts end in ", <unit>" where the value has one.
void split_unit(const char* text, std::string& meaning, std::string& unit) {
  static const char* const kUnits[] = {"cm-3", "eV cm", "eV", "cm", "K"};
  meaning = text;
  unit.clear();
  const size_t comma = meaning.rfind(", ");
  if (comma == std::string::npos) return;
  const std::string tail = meaning.substr(comma + 2);
  for (const char* u : kUnits)
    if (tail == u) {
      unit = tail;
      meaning.erase(comma);
      return;
    }
}

// How the sample file writes each value: "%-le" keeps seven significant
// digits, "%-.9le" ten, "%-lf" six decimals.
void sample_resolution(const char* name, FitParameter& p) {
  static const char* const kExponent7[] = {"Pkane", "M", "LMN", "L'", "A'", "Ds", "Dd",
                                           "As", "Ad", "Dp1", "Ap1", "eDp10", "eAp10"};
  static const char* const kExponent10[] = {"Epcv", "ao", "dv20"};
  for (const char* n : kExponent7)
    if (std::strcmp(n, name) == 0) {
      p.resolution = 5e-7, p.resolution_relative = true, p.file_format = "%e";
      return;
    }
  for (const char* n : kExponent10)
    if (std::strcmp(n, name) == 0) {
      p.resolution = 5e-10, p.resolution_relative = true, p.file_format = "%.9e";
      return;
    }
  p.resolution = 5e-7, p.resolution_relative = false, p.file_format = "%f";
}

FitParameter settings_parameter(const char* name, double KinSettings::*field, const char* meaning,
                                const char* unit, double lo, double hi, bool lo_open,
                                bool log_scale, double resolution, bool relative,
                                const char* format) {
  FitParameter p;
  p.name = name;
  p.meaning = meaning;
  p.unit = unit;
  p.lo = lo, p.hi = hi, p.lo_open = lo_open;
  p.log_scale = log_scale;
  p.settings_field = field;
  p.resolution = resolution, p.resolution_relative = relative;
  p.file_format = format;
  return p;
}

std::vector<FitParameter> make_table() {
  std::vector<FitParameter> t;
  int count = 0;
  const DomainBound* b = domain_bounds(&count);
  for (int i = 0; i < count; ++i) {
    if (!is_sample_property(b[i].name)) continue;
    FitParameter p;
    p.name = b[i].name;
    split_unit(b[i].meaning, p.meaning, p.unit);
    for (const Meaning& m : kMeanings)
      if (p.name == m.name) p.meaning = m.meaning;
    p.lo = b[i].lo, p.hi = b[i].hi, p.lo_open = b[i].lo_open;
    p.sample_field = b[i].field;
    // A donor level at or above the band edge is no bound state: the solver refuses eDp10 >= 0.
    if (p.name == "eDp10") p.hi_open = true;
    // Concentrations and the positive scales (open at 0) are fitted on a log scale.
    p.log_scale = p.unit == "cm-3" || (p.lo == 0 && p.lo_open);
    sample_resolution(b[i].name, p);
    t.push_back(p);
  }
  using K = KinSettings;
  // relspesial.txt keeps the deformation potentials with two decimals and
  // fnfl with three significant digits; the neutral-center factors are
  // written by the fit with seven.
  const struct {
    const char* name;
    double K::*field;
    const char* meaning;
  } kPotentials[] = {
      {"dpct", &K::dpct, "acoustic deformation potential of the conduction band, CdTe"},
      {"dpmt", &K::dpmt, "acoustic deformation potential of the conduction band, HgTe"},
      {"dpcth", &K::dpcth, "acoustic deformation potential of the valence band, CdTe"},
      {"dpmth", &K::dpmth, "acoustic deformation potential of the valence band, HgTe"},
      {"dedis", &K::dedis, "deformation potential of the alloy-disorder scattering"},
      {"d0ct", &K::d0ct, "optical deformation potential of the conduction band, CdTe"},
      {"d0mt", &K::d0mt, "optical deformation potential of the conduction band, HgTe"},
      {"d0cth", &K::d0cth, "optical deformation potential of the valence band, CdTe"},
      {"d0mth", &K::d0mth, "optical deformation potential of the valence band, HgTe"},
      {"dedish", &K::dedish, "alloy-disorder potential of the valence band"},
  };
  for (const auto& d : kPotentials)
    t.push_back(settings_parameter(d.name, d.field, d.meaning, "eV", 0, 100, true, true, 5e-3,
                                   false, "%.2f"));
  t.push_back(settings_parameter("fnfl", &K::fnfl, "fraction of neutral scattering centers", "",
                                 0, 1, true, true, 5e-3, true, "%.2e"));
  t.push_back(settings_parameter("coefNeutral", &K::coefNeutral,
                                 "weight of neutral-center scattering of electrons", "", 0, 1,
                                 false, false, 5e-7, true, "%.6e"));
  // The polar-optical rate of electrons: its damping threshold (0: none) and
  // the share of the electrons' static screening that screens the LO field.
  t.push_back(settings_parameter("thpol", &K::thpol,
                                 "damping threshold theta/T of the electrons' polar-optical rate",
                                 "", 0, 100, false, false, 5e-7, false, "%.6e"));
  t.push_back(settings_parameter("scrpol", &K::scrpol,
                                 "share of the static screening acting on the LO field", "", 0,
                                 1, false, false, 5e-7, false, "%.6e"));
  t.push_back(settings_parameter("coefNeutralH", &K::coefNeutralH,
                                 "weight of neutral-center scattering of holes", "", 0, 1, false,
                                 false, 5e-7, true, "%.6e"));
  return t;
}

}  // namespace

const std::vector<FitParameter>& fit_parameters() {
  static const std::vector<FitParameter> table = make_table();
  return table;
}

const FitParameter* find_fit_parameter(const std::string& name) {
  for (const FitParameter& p : fit_parameters())
    if (p.name == name) return &p;
  return nullptr;
}

std::string fit_parameter_names() {
  std::string s;
  for (const FitParameter& p : fit_parameters()) s += (s.empty() ? "" : ", ") + p.name;
  return s;
}

std::string range_text(const FitParameter& p) {
  return str_printf("%s%s, %s%s", p.lo_open ? "(" : "[", exact_number_text(p.lo).c_str(),
                    exact_number_text(p.hi).c_str(), p.hi_open ? ")" : "]");
}

std::string parameter_table_text() {
  std::string s = str_printf("%-14s %-8s %-18s %-6s %s\n", "name", "unit", "accepted range",
                             "scale", "meaning");
  for (const FitParameter& p : fit_parameters())
    s += str_printf("%-14s %-8s %-18s %-6s %s\n", p.name.c_str(),
                    p.unit.empty() ? "-" : p.unit.c_str(), range_text(p).c_str(),
                    p.log_scale ? "log10" : "linear", p.meaning.c_str());
  return s;
}

bool in_accepted_range(const FitParameter& p, double v) {
  if (!std::isfinite(v)) return false;
  const bool above = p.lo_open ? v > p.lo : v >= p.lo;
  const bool below = p.hi_open ? v < p.hi : v <= p.hi;
  return above && below;
}

void default_fit_bounds(const FitParameter& p, double& lo, double& hi) {
  lo = p.lo;
  hi = p.hi;
  const double inside = 1e-6 * (p.hi - p.lo);
  if (p.log_scale) {
    const double floor = p.unit == "cm-3" ? 1e6 : 1e-6 * p.hi;
    if (lo < floor) lo = floor;
  } else if (p.lo_open) {
    lo += inside;
  }
  if (p.hi_open) hi -= inside;
}

double file_representation(const FitParameter& p, double v) {
  return std::strtod(str_printf(p.file_format, v).c_str(), nullptr);
}

double parameter_value(const FitParameter& p, const SampleParams& s, const KinSettings& k) {
  return p.sample_field ? s.*(p.sample_field) : k.*(p.settings_field);
}

void set_parameter_value(const FitParameter& p, double v, SampleParams& s, KinSettings& k) {
  if (p.sample_field)
    s.*(p.sample_field) = v;
  else
    k.*(p.settings_field) = v;
}
