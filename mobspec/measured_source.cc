#include <algorithm>
#include <cmath>
#include <set>

#include "common/number_text.h"
#include "common/text.h"
#include "hallfit/measured.h"
#include "mobspec/sources.h"

bool load_measured_sweep(const std::string& path, double T, bool T_given, TensorSweep& out,
                         std::vector<std::string>* notes, std::string* why) {
  MeasuredData d;
  if (!read_measured(path, d, why)) return false;
  if (!d.sweep) {
    if (why)
      *why = path + " holds no field sweep: name its columns in a line \"# columns: "
                    "T;B;rho_xx;rho_xy\" or \"# columns: T;B;R_H;sigma\" before the points";
    return false;
  }
  std::set<double> temps;
  for (const MeasuredPoint& p : d.points) temps.insert(p.T);
  if (!T_given && temps.size() > 1) {
    if (why) {
      *why = path + " holds sweeps at several temperatures (";
      for (auto it = temps.rbegin(); it != temps.rend(); ++it)
        *why += (it == temps.rbegin() ? "" : ", ") + exact_number_text(*it);
      *why += " K): choose one with --T";
    }
    return false;
  }
  const double Tsel = T_given ? T : *temps.begin();
  // A temperature matches to the digits a file gives it with.
  auto same = [&](double a) { return std::fabs(a - Tsel) <= 1e-9 * std::max(1.0, Tsel); };
  TensorSweep s;
  s.T = Tsel;
  int zero_fields = 0, symmetrised = 0;
  for (const MeasuredPoint& p : d.points) {
    if (!same(p.T)) continue;
    if (!(p.field.B > 0)) {
      ++zero_fields;
      continue;
    }
    TensorPoint t;
    t.B = p.field.B;
    t.sigma_xx = p.field.sigma_xx, t.sigma_xy = p.field.sigma_xy;
    t.dsigma_xx = p.field.dsigma_xx, t.dsigma_xy = p.field.dsigma_xy;
    symmetrised += p.field.symmetrised;
    s.points.push_back(t);
  }
  if (s.points.empty() && zero_fields == 0) {
    if (why) {
      *why = path + " holds no sweep at T = " + exact_number_text(Tsel) + " K; its temperatures: ";
      for (auto it = temps.rbegin(); it != temps.rend(); ++it)
        *why += (it == temps.rbegin() ? "" : ", ") + exact_number_text(*it);
      *why += " K";
    }
    return false;
  }
  std::sort(s.points.begin(), s.points.end(),
            [](const TensorPoint& a, const TensorPoint& b) { return a.B < b.B; });
  if (notes) {
    if (symmetrised > 0)
      notes->push_back(str_printf("%d of %zu fields symmetrised from readings at +B and -B "
                                  "(rho_xx even, rho_xy odd)",
                                  symmetrised, s.points.size()));
    if (zero_fields > 0)
      notes->push_back("the reading at B = 0 is left out: it holds no mobility");
  }
  out = s;
  return true;
}
