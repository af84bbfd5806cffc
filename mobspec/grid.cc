#include "mobspec/grid.h"

#include <cmath>
#include <cstdlib>

#include "common/text.h"
#include "mobspec/tensor.h"

std::vector<double> log_grid(double mu_lo, double mu_hi, int n) {
  std::vector<double> g(n);
  const double step = std::log(mu_hi / mu_lo) / (n - 1);
  for (int i = 0; i < n; ++i) g[i] = mu_lo * std::exp(step * i);
  g.back() = mu_hi;
  return g;
}

std::vector<double> default_grid(double B_min, double B_max) {
  const double lo = 1e-2 / (B_max * kMuBPerCm2), hi = 3.0 / (B_min * kMuBPerCm2);
  const int n = static_cast<int>(std::ceil(std::log10(hi / lo) * kGridPointsPerDecade)) + 1;
  return log_grid(lo, hi, n);
}

bool parse_grid(const std::string& text, std::vector<double>& grid, std::string* why) {
  const size_t c1 = text.find(':');
  const size_t c2 = c1 == std::string::npos ? c1 : text.find(':', c1 + 1);
  auto fail = [&]() {
    if (why)
      *why = "--grid \"" + text +
             "\": give MIN:MAX:N, the lowest and highest mobility in cm^2/(V s) (MIN < MAX) and "
             "the number of points from 3 to 2000, for example 100:1e7:81";
    return false;
  };
  if (c2 == std::string::npos || text.find(':', c2 + 1) != std::string::npos) return fail();
  const std::string a = text.substr(0, c1), b = text.substr(c1 + 1, c2 - c1 - 1),
                    c = text.substr(c2 + 1);
  char* end = nullptr;
  const double lo = std::strtod(a.c_str(), &end);
  if (a.empty() || *end != '\0') return fail();
  const double hi = std::strtod(b.c_str(), &end);
  if (b.empty() || *end != '\0') return fail();
  const long n = std::strtol(c.c_str(), &end, 10);
  if (c.empty() || *end != '\0') return fail();
  if (!(std::isfinite(lo) && std::isfinite(hi) && lo > 0 && hi > lo && n >= 3 && n <= 2000))
    return fail();
  grid = log_grid(lo, hi, static_cast<int>(n));
  return true;
}

bool visible(double mu, double B_max) { return mu * kMuBPerCm2 * B_max >= 1.0; }
