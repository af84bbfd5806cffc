#include "mobspec/report.h"

#include "common/text.h"
#include "common/version.h"
#include "mobspec/grid.h"

std::string band_column(const std::string& band) {
  std::string out;
  for (char c : band) {
    const bool word = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    out += word ? c : '_';
  }
  return out;
}

std::string spectrum_csv(const Analysis& a) {
  const Spectrum& s = a.spectrum;
  const int m = static_cast<int>(s.grid.size());
  std::string out = "mu_cm2_per_Vs,sigma_bin_S_per_cm,envelope_S_per_cm,visible";
  for (const ModelBand& b : a.model) out += ",model_" + band_column(b.band) + "_S_per_cm";
  out += "\n";
  const double B_max = a.sweep.B_max();
  auto row = [&](int sign, int j) {
    const double x = sign < 0 ? s.electrons[j] : s.holes[j];
    const double env = sign < 0 ? a.envelope_electrons[j] : a.envelope_holes[j];
    out += str_printf("%.6e,%.6e,%.6e,%d", sign * s.grid[j], x, env,
                      visible(s.grid[j], B_max) ? 1 : 0);
    for (const ModelBand& b : a.model) out += str_printf(",%.6e", b.sign == sign ? b.sigma[j] : 0.0);
    out += "\n";
  };
  for (int j = m - 1; j >= 0; --j) row(-1, j);
  for (int j = 0; j < m; ++j) row(+1, j);
  return out;
}

std::string tensor_csv(const Analysis& a) {
  std::string out =
      "B_T,sigma_xx_S_per_cm,sigma_xy_S_per_cm,dsigma_xx_S_per_cm,dsigma_xy_S_per_cm,"
      "spectrum_sigma_xx_S_per_cm,spectrum_sigma_xy_S_per_cm,fit_sigma_xx_S_per_cm,"
      "fit_sigma_xy_S_per_cm\n";
  for (size_t k = 0; k < a.sweep.points.size(); ++k) {
    const TensorPoint& p = a.sweep.points[k];
    out += str_printf("%.6e,%.6e,%.6e,%.6e,%.6e,%.6e,%.6e,%.6e,%.6e\n", p.B, p.sigma_xx,
                      p.sigma_xy, p.dsigma_xx, p.dsigma_xy, a.spectrum.fit_xx[k],
                      a.spectrum.fit_xy[k], a.fit.fit_xx[k], a.fit.fit_xy[k]);
  }
  return out;
}

std::string summary_text(const Analysis& a, const std::string& source) {
  const Spectrum& s = a.spectrum;
  std::string out = std::string("mobspec ") + kSuiteVersion + ": mobility spectrum\n";
  out += "source: " + source + "\n";
  out += str_printf("T = %g K, %zu fields from %.4g to %.4g T\n", a.sweep.T,
                    a.sweep.points.size(), a.sweep.B_min(), a.sweep.B_max());
  out += str_printf("grid: %zu mobilities a sign from %.4g to %.4g cm^2/(V s)\n", s.grid.size(),
                    s.grid.front(), s.grid.back());
  out += str_printf("weights: %s\n", s.weighted ? "the standard deviations of the data"
                                                : "1 / |sigma(B)| (no standard deviations)");
  out += str_printf("spectrum: Tikhonov smoothing, strength t = %.4g by the %s; chi^2 = %.6g for "
                    "%d values\n",
                    s.t, rule_name(s.rule), s.chi2, s.data);
  out += str_printf("sigma_xx(B = 0) of the spectrum: %.6g 1/(Ohm cm)\n", s.total());
  out += str_printf("edge of sight: mu = 1 / B_max = %.4g cm^2/(V s)\n", a.mu_visible);
  out += "\npeaks of the spectrum\n";
  out += "  carrier     mu (cm^2/(V s))   sigma (1/(Ohm cm))   share   visible\n";
  const double total = s.total();
  for (const Peak& p : a.peaks)
    out += str_printf("  %-10s  %15.6g   %18.6g   %5.1f%%   %s\n",
                      p.sign < 0 ? "electrons" : "holes", p.mu, p.sigma,
                      total > 0 ? 100.0 * p.sigma / total : 0.0, p.visible ? "yes" : "no");
  if (a.peaks.empty()) out += "  (none)\n";
  const CarrierFit& f = a.fit;
  out += str_printf("\nmulti-carrier fit (%s; chi^2 = %.6g, %d degrees of freedom%s)\n",
                    f.converged ? "converged" : "NOT CONVERGED", f.chi2, f.dof,
                    f.errors_scaled ? "; errors scaled by chi^2/dof" : "");
  out += "  carrier     n (cm^-3)                   mu (cm^2/(V s))             sigma (1/(Ohm cm))\n";
  for (const FittedCarrier& c : f.carriers)
    out += str_printf("  %-10s  %.5e +- %.2e   %.5e +- %.2e   %.5e +- %.2e%s\n",
                      c.c.sign < 0 ? "electrons" : "holes", c.n, c.dn, c.c.mu, c.dmu, c.c.sigma,
                      c.dsigma, c.visible ? "" : "   (mu B_max < 1)");
  if (f.carriers.empty()) out += "  (none)\n";
  for (const std::string& n : f.notes) out += "  " + n + "\n";
  if (!a.warnings.empty()) {
    out += "\nwarnings\n";
    for (const std::string& w : a.warnings) out += "  " + w + "\n";
  }
  return out;
}
