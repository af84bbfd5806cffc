#include "mobspec/peaks.h"

#include <cmath>

#include "mobspec/grid.h"

namespace {

void half_peaks(const std::vector<double>& x, const std::vector<double>& grid, int sign,
                double total, double B_max, std::vector<Peak>& out) {
  const int m = static_cast<int>(x.size());
  for (int j = 0; j < m; ++j) {
    if (!(x[j] > 0)) continue;
    const double left = j > 0 ? x[j - 1] : 0.0, right = j + 1 < m ? x[j + 1] : 0.0;
    // A maximum; on a flat top only its first bin counts.
    if (!(x[j] > left && x[j] >= right)) continue;
    int a = j, b = j;
    while (a > 0 && x[a - 1] > 0 && x[a - 1] <= x[a]) --a;
    while (b + 1 < m && x[b + 1] > 0 && x[b + 1] <= x[b]) ++b;
    double s = 0, l = 0;
    for (int i = a; i <= b; ++i) {
      // A minimum shared with a neighbouring peak counts half to each.
      double w = x[i];
      if ((i == a && a > 0 && x[a - 1] > 0) || (i == b && b + 1 < m && x[b + 1] > 0)) w *= 0.5;
      s += w;
      l += w * std::log(grid[i]);
    }
    if (s < kMinPeakFraction * total) continue;
    Peak p;
    p.sign = sign, p.sigma = s, p.mu = std::exp(l / s);
    p.first = a, p.last = b, p.top = j;
    p.visible = visible(p.mu, B_max);
    out.push_back(p);
  }
}

}  // namespace

std::vector<Peak> spectrum_peaks(const Spectrum& s, double B_max) {
  std::vector<Peak> out;
  const double total = s.total();
  half_peaks(s.electrons, s.grid, -1, total, B_max, out);
  half_peaks(s.holes, s.grid, +1, total, B_max, out);
  return out;
}
