#include "mobspec/analysis.h"

#include <cmath>

#include "common/number_text.h"
#include "common/text.h"
#include "mobspec/envelope.h"
#include "mobspec/grid.h"

bool check_sweep(const TensorSweep& sweep, std::string* why) {
  auto fail = [&](const std::string& text) {
    if (why) *why = text;
    return false;
  };
  const size_t K = sweep.points.size();
  if (K < static_cast<size_t>(kMinFields))
    return fail(
        str_printf("%zu field%s at T = %s K: a spectrum needs at least %d fields of "
                   "B > 0 (20 to 40 log-spaced fields resolve it well)",
                   K, K == 1 ? "" : "s", exact_number_text(sweep.T).c_str(), kMinFields));
  int with = 0;
  for (size_t k = 0; k < K; ++k) {
    const TensorPoint& p = sweep.points[k];
    if (!(std::isfinite(p.B) && p.B > 0))
      return fail(
          str_printf("B = %s T at T = %s K: every field of a spectrum is above zero "
                     "(B = 0 holds no mobility)",
                     exact_number_text(p.B).c_str(), exact_number_text(sweep.T).c_str()));
    if (k > 0 && !(p.B > sweep.points[k - 1].B))
      return fail(str_printf("B = %s T given twice at T = %s K: give each field once",
                             exact_number_text(p.B).c_str(), exact_number_text(sweep.T).c_str()));
    if (!(std::isfinite(p.sigma_xx) && std::isfinite(p.sigma_xy) && p.sigma_xx > 0))
      return fail(
          str_printf("at B = %s T, T = %s K the conductivity tensor is no finite tensor "
                     "with sigma_xx > 0",
                     exact_number_text(p.B).c_str(), exact_number_text(sweep.T).c_str()));
    if (!(std::isfinite(p.dsigma_xx) && std::isfinite(p.dsigma_xy) && p.dsigma_xx >= 0 &&
          p.dsigma_xy >= 0))
      return fail(str_printf("at B = %s T a standard deviation is negative or no number",
                             exact_number_text(p.B).c_str()));
    with += p.dsigma_xx > 0 && p.dsigma_xy > 0;
  }
  if (with != 0 && with != static_cast<int>(K))
    return fail("standard deviations are given at some fields and not at others: give them "
                "at every field or at none");
  return true;
}

Analysis analyse_sweep(const TensorSweep& sweep, const AnalysisOptions& options) {
  Analysis a;
  a.sweep = sweep;
  const double B_max = sweep.B_max();
  SpectrumOptions so;
  so.grid = options.grid.empty() ? default_grid(sweep.B_min(), B_max) : options.grid;
  so.rule = options.rule;
  a.spectrum = regularised_spectrum(sweep, so);
  // Without standard deviations the envelope allows the scatter the
  // spectrum leaves (rms over the fields, relative to |sigma|).
  double floor = 0;
  if (!sweep.has_deviations()) {
    for (size_t k = 0; k < sweep.points.size(); ++k) {
      const TensorPoint& p = sweep.points[k];
      const double mag2 = p.sigma_xx * p.sigma_xx + p.sigma_xy * p.sigma_xy;
      floor += (std::pow(a.spectrum.fit_xx[k] - p.sigma_xx, 2) +
                std::pow(a.spectrum.fit_xy[k] - p.sigma_xy, 2)) / mag2;
    }
    floor = std::sqrt(floor / sweep.points.size());
  }
  std::vector<double> signed_mu;
  for (double mu : so.grid) signed_mu.push_back(-mu);
  a.envelope_electrons = beck_anderson_envelope(sweep, signed_mu, floor);
  a.envelope_holes = beck_anderson_envelope(sweep, so.grid, floor);
  a.peaks = spectrum_peaks(a.spectrum, B_max);
  a.fit = fit_carriers(sweep, a.peaks, so.grid.front(), so.grid.back());
  a.mu_visible = 1.0 / (B_max * kMuBPerCm2);
  if (so.grid.front() < a.mu_visible)
    a.warnings.push_back(str_printf(
        "the sweep cannot tell mobilities below %.4g cm^2/(V s) apart (mu B_max < 1 at B_max = "
        "%.4g T): that part of the grid is marked visible = 0",
        a.mu_visible, B_max));
  for (const Peak& p : a.peaks)
    if (!p.visible)
      a.warnings.push_back(str_printf(
          "the %s peak at %.4g cm^2/(V s) lies where mu B_max < 1: its conductivity is "
          "measured, its mobility only bounded above",
          p.sign < 0 ? "electron" : "hole", p.mu));
  if (a.spectrum.too_rough)
    a.warnings.push_back(str_printf(
        "the data scatter more than their standard deviations allow: chi^2 = %.4g for %d "
        "values even without smoothing (are the deviations too small?)",
        a.spectrum.chi2, a.spectrum.data));
  if (a.spectrum.too_smooth)
    a.warnings.push_back(str_printf(
        "the data fit within their standard deviations at the strongest smoothing (chi^2 = "
        "%.4g for %d values): the deviations may be too large",
        a.spectrum.chi2, a.spectrum.data));
  if (!a.fit.converged)
    a.warnings.push_back("the multi-carrier fit did not converge: its values are the last step's");
  return a;
}

bool analysis_finite(const Analysis& a) {
  auto all = [](const std::vector<double>& v) {
    for (double x : v)
      if (!std::isfinite(x)) return false;
    return true;
  };
  const Spectrum& s = a.spectrum;
  if (!(all(s.electrons) && all(s.holes) && all(s.fit_xx) && all(s.fit_xy) &&
        all(a.envelope_electrons) && all(a.envelope_holes) && all(a.fit.fit_xx) &&
        all(a.fit.fit_xy) && std::isfinite(s.chi2) && std::isfinite(a.fit.chi2)))
    return false;
  for (const FittedCarrier& c : a.fit.carriers)
    if (!(std::isfinite(c.n) && std::isfinite(c.c.mu) && std::isfinite(c.dn) &&
          std::isfinite(c.dmu) && std::isfinite(c.dsigma)))
      return false;
  return true;
}
