#include "mctexport/csv_table.h"

#include <cmath>
#include <initializer_list>

#include "common/text.h"
#include "mctexport/column_names.h"

namespace {

struct Column {
  const char* name;
  double scale;  // CSV value = legacy value * scale
};

// kostamu's results file: conductivities in S/m (its header says
// "cec_SI = 100*cec_pract_un"), written here in S/cm like rzulplot0.txt.
const Column kKineticResults[] = {
    {"T_K", 1}, {"sigma_c_S_per_cm", 0.01}, {"sigma_Ds_S_per_cm", 0.01},
    {"sigma_Dp_S_per_cm", 0.01}, {"sigma_D2_S_per_cm", 0.01}, {"sigma_D1_S_per_cm", 0.01},
    {"sigma_As_S_per_cm", 0.01}, {"sigma_Ap_S_per_cm", 0.01}, {"sigma_A2_S_per_cm", 0.01},
    {"sigma_A1_S_per_cm", 0.01}, {"sigma_hh_S_per_cm", 0.01}, {"sigma_lh_S_per_cm", 0.01},
    {"sigma_holes_S_per_cm", 0.01}, {"sigma0_S_per_cm", 0.01}, {"sigmaB_S_per_cm", 0.01},
    {"sigmaB_c_S_per_cm", 0.01}, {"sigmaB_Ds_S_per_cm", 0.01}, {"sigmaB_As_S_per_cm", 0.01},
    {"sigmaB_Dp_S_per_cm", 0.01}, {"sigmaB_Ap_S_per_cm", 0.01}};

// rzulplot0.txt, first table ("pu" = practical units: cm, C, V, s, ohm).
const Column kHallSummary[] = {
    {"T_K", 1}, {"invT_per_K", 1}, {"R_H_cm3_per_C", 1}, {"sigma0_S_per_cm", 1},
    {"sigmaB_S_per_cm", 1}, {"n_Hall_per_cm3", 1}, {"n_mob_c_per_cm3", 1},
    {"n_tot_mobile_per_cm3", 1}, {"n_Ds1_mobile_per_cm3", 1}, {"n_Dp1_mobile_per_cm3", 1},
    {"mu_drift_n_cm2_per_Vs", 1}, {"rho0_Ohm_cm", 1}, {"eps_static", 1}};

// rzulplot0.txt, second table.
const Column kMobilitySummary[] = {
    {"T_K", 1}, {"invT_per_K", 1}, {"p_hh_mobile_per_cm3", 1}, {"p_lh_mobile_per_cm3", 1},
    {"mu_Hall_cm2_per_Vs", 1}, {"R_H_sigma0_cm2_per_Vs", 1}, {"mu_drift_e_cm2_per_Vs", 1},
    {"mu_drift_hh_cm2_per_Vs", 1}, {"mu_drift_lh_cm2_per_Vs", 1}, {"muH_B_squared", 1},
    {"B_Landau_c_T", 1}, {"B_Landau_Ds1_T", 1}, {"A_muH_over_mu_drift_e", 1},
    {"A_tot_muH_over_mu_drift_n", 1}, {"n_eff_per_cm3", 1}};

// Significant digits of a number text ("6.108e+03" -> 4), so that a scaled
// value keeps the precision it was written with.
int significant_digits(const std::string& s) {
  int n = 0;
  bool started = false;
  for (char c : s) {
    if (c == 'e' || c == 'E') break;
    if (c < '0' || c > '9') continue;
    if (c != '0') started = true;
    if (started) ++n;
  }
  return n < 1 ? 1 : (n > 17 ? 17 : n);
}

int index_of(const std::vector<std::string>& header, const char* name) {
  for (size_t i = 0; i < header.size(); ++i)
    if (header[i] == name) return static_cast<int>(i);
  return -1;
}

// Empties the columns that follow from a column that is empty.
void empty_with(CsvTable& t, const char* from, std::initializer_list<const char*> follow) {
  const int f = index_of(t.header, from);
  if (f < 0) return;
  for (auto& row : t.rows) {
    if (!row[f].empty()) continue;
    for (const char* name : follow) {
      const int k = index_of(t.header, name);
      if (k >= 0) row[k].clear();
    }
  }
}

}  // namespace

bool is_sentinel(double v) {
  const double a = std::fabs(v);
  if (a >= 1e100) return true;
  if (a < 1e5) return false;
  const double mantissa = a / std::pow(10.0, std::floor(std::log10(a)));
  return std::fabs(mantissa - 1.11111111) < 1e-6;
}

TableKind table_kind(const LegacyTable& t) {
  const auto& c = t.columns;
  if (c.size() > 1 && c[1] == "cec") return TableKind::kinetic_results;
  if (c.size() > 2 && c[1] == "1/T,1/K" && c[2] == "R_H,pu") return TableKind::hall_summary;
  if (c.size() > 2 && c[1] == "1/T,1/K" && c[2] == "phhmob,pu") return TableKind::mobility_summary;
  return TableKind::named_physics;
}

CsvTable convert_table(const LegacyTable& t) {
  CsvTable out;
  const TableKind kind = table_kind(t);
  const size_t width = t.rows.empty() ? t.columns.size() : t.rows.front().size();
  std::vector<double> scale(width, 1.0);
  const Column* fixed = nullptr;
  size_t fixed_n = 0;
  switch (kind) {
    case TableKind::kinetic_results:
      fixed = kKineticResults, fixed_n = sizeof kKineticResults / sizeof *kKineticResults;
      out.kind = "kinetic results (kostamu)";
      break;
    case TableKind::hall_summary:
      fixed = kHallSummary, fixed_n = sizeof kHallSummary / sizeof *kHallSummary;
      out.kind = "Hall summary (rzulplot0.txt, table 1)";
      break;
    case TableKind::mobility_summary:
      fixed = kMobilitySummary, fixed_n = sizeof kMobilitySummary / sizeof *kMobilitySummary;
      out.kind = "mobility summary (rzulplot0.txt, table 2)";
      break;
    case TableKind::named_physics:
      out.kind = "table";
      break;
  }
  // The solver's Bohr-radius tables carry 13 values under 11 or 12 names;
  // the values are the reference.
  std::vector<std::string> legacy = t.columns;
  if (legacy.size() > 1 && legacy[1] == "rb0d,cm" && width == 13)
    legacy = {"T,K", "rb0d", "rDs1", "rDs2", "rDd11", "rDd21", "rDd12", "rDd2e", "rDd1e", "rDp1",
              "rdeb", "F(c=0)", "Eg"};
  if (legacy.size() > 1 && legacy[1] == "rb0a,cm" && width == 13)
    legacy = {"T,K", "rb0a", "rAs1", "rAs2", "rAd11", "rAd21", "rAd12", "rAd2e", "rAd1e", "rAp1",
              "rdeb", "F(v=0)", "Eg"};
  for (size_t k = 0; k < width; ++k) {
    out.legacy.push_back(k < legacy.size() ? legacy[k] : "");
    if (fixed && k < fixed_n) {
      out.header.push_back(fixed[k].name);
      scale[k] = fixed[k].scale;
    } else if (k < legacy.size()) {
      out.header.push_back(csv_column_name(legacy[k]));
    } else {
      out.header.push_back(str_printf("value_%zu", k + 1));
    }
  }
  for (const auto& row : t.rows) {
    std::vector<std::string> r;
    for (size_t k = 0; k < width; ++k) {
      double v = 0.0;
      is_plain_number(row[k], &v);
      const std::string& name = out.header[k];
      const bool absent_screening =
          (name == "ldi_cm" || name == "ccld_cm" || name == "ccrld_cm") &&
          std::fabs(v / 111111.11 - 1.0) < 1e-3;
      const bool no_carriers = name == "R_H_stat_cm3_per_C" && v == 1e21;
      const bool no_hall = name == "n_Hall_per_cm3" && v == 0.0;
      if (is_sentinel(v) || absent_screening || no_carriers || no_hall) {
        r.emplace_back();
      } else if (scale[k] != 1.0) {
        r.push_back(str_printf("%.*g", significant_digits(row[k]), v * scale[k]));
      } else {
        r.push_back(row[k]);
      }
    }
    out.rows.push_back(r);
  }
  // A Hall coefficient that could not be formed takes its Hall
  // concentration, and a Hall mobility its ratios, with it.
  empty_with(out, "R_H_cm3_per_C", {"n_Hall_per_cm3"});
  empty_with(out, "mu_Hall_cm2_per_Vs",
             {"R_H_sigma0_cm2_per_Vs", "muH_B_squared", "A_muH_over_mu_drift_e",
              "A_tot_muH_over_mu_drift_n", "n_eff_per_cm3"});
  return out;
}

void drop_empty_columns(CsvTable& t) {
  if (t.rows.empty()) return;
  std::vector<bool> keep(t.header.size(), false);
  for (const auto& row : t.rows)
    for (size_t k = 0; k < row.size() && k < keep.size(); ++k)
      if (!row[k].empty()) keep[k] = true;
  CsvTable kept = t;
  kept.header.clear();
  kept.legacy.clear();
  for (auto& row : kept.rows) row.clear();
  for (size_t k = 0; k < keep.size(); ++k) {
    const std::string legacy = k < t.legacy.size() ? t.legacy[k] : "";
    if (!keep[k]) {
      kept.left_out.push_back(legacy.empty() ? t.header[k] : legacy);
      continue;
    }
    kept.header.push_back(t.header[k]);
    kept.legacy.push_back(legacy);
    for (size_t r = 0; r < t.rows.size(); ++r) kept.rows[r].push_back(t.rows[r][k]);
  }
  t = kept;
}

std::string csv_text(const CsvTable& t) {
  std::string s;
  for (size_t k = 0; k < t.header.size(); ++k) s += (k ? "," : "") + t.header[k];
  s += "\n";
  for (const auto& row : t.rows) {
    for (size_t k = 0; k < row.size(); ++k) s += (k ? "," : "") + row[k];
    s += "\n";
  }
  return s;
}
