#include "kinetics/mobility_spectrum.h"

#include "common/text.h"
#include "kinetics/ib_integrals.h"
#include "kinetics/tau.h"

bool make_mobility_bins(const std::vector<double>& centres, MobilityBins& bins, std::string* why) {
  const auto fail = [why](const std::string& w) {
    if (why) *why = w;
    return false;
  };
  if (centres.empty()) return fail("the mobility grid is empty");
  for (size_t i = 0; i < centres.size(); ++i)
    if (!(centres[i] > 0.0) || !std::isfinite(centres[i]))
      return fail(str_printf("the mobility %g cm^2/(V s) (number %zu of the grid) is not a "
                             "positive number",
                             centres[i], i + 1));
  MobilityBins b;
  b.count = static_cast<int>(centres.size());
  b.ln_first = std::log(centres[0]);
  if (b.count > 1) b.step = (std::log(centres.back()) - b.ln_first) / (b.count - 1);
  for (size_t i = 1; i < centres.size(); ++i) {
    const double d = std::log(centres[i]) - std::log(centres[i - 1]);
    if (!(d > 0.0) || std::fabs(d - b.step) > 1e-6 * b.step)
      return fail(str_printf("the mobility grid is not evenly spaced in log(mu), rising: %g and "
                             "%g cm^2/(V s) (numbers %zu and %zu)",
                             centres[i - 1], centres[i], i, i + 1));
  }
  bins = b;
  return true;
}

std::vector<BandSpectrum> free_band_spectra(const KinRun& run, const KinConstants& k,
                                            const KinResults& res, const MobilityBins& bins) {
  std::vector<BandSpectrum> out(3);
  out[0].band = "electrons", out[0].sign = -1;
  out[1].band = "heavy holes", out[1].sign = +1;
  out[2].band = "light holes", out[2].sign = +1;
  const double cond = k.sT * 5.717666948e18;  // as band_conductivity
  const double abserr = run.num.abserr;
  for (BandSpectrum& b : out) b.sigma.assign(bins.count, 0.0);
  // A band the kinetics leave out (no conduction, or a mechanism that has no
  // meaning for it) has no spectrum either.
  if (res.cec > 0.0) {
    auto tau = [&](double a) { return tau_e(a, run, k, nullptr); };
    band_mobility_spectrum(electron_band_setup(run, k, abserr), tau, cond, bins, out[0].sigma,
                           out[0].outside);
  }
  if (res.chh > 0.0) {
    auto tau = [&](double a) { return tau_hh(a, run, k, nullptr); };
    band_mobility_spectrum(heavy_hole_band_setup(run, k, abserr), tau, cond, bins, out[1].sigma,
                           out[1].outside);
  }
  if (res.chl > 0.0) {
    auto tau = [&](double a) { return tau_lh(a, run, k, nullptr); };
    band_mobility_spectrum(light_hole_band_setup(run, k, abserr), tau, cond, bins, out[2].sigma,
                           out[2].outside);
  }
  return out;
}

std::vector<BandSpectrum> impurity_band_spectra(const KinRun& run, const KinConstants& k,
                                                const KinResults& res, const MobilityBins& bins) {
  static const char* const kNames[kIbBands] = {"Ds", "As", "Dp1", "Ap1", "Dd2", "Dd1", "Ad2", "Ad1"};
  const double sigma[kIbBands] = {res.ceDs, res.chAs, res.ceDp, res.chAp,
                                  res.ceD2, res.ceD1, res.chA2, res.chA1};
  std::vector<BandSpectrum> out;
  for (int band = 0; band < kIbBands; ++band) {
    if (!(sigma[band] > 0.0)) continue;
    const IbBandDescriptor desc = ib_band_descriptor(band, run, k);
    KinConstants kb = ib_band_constants(band, run, k);
    // As the band's conductivity: one unit of the integral, fimbnd, the spin.
    const double cond = k.sT * 2.858833474e18 * run.s.fimbnd * (desc.spin ? 2.0 : 1.0);
    BandSpectrum lower, upper;
    lower.band = kNames[band];
    lower.sign = desc.sign251 < 0 ? -1 : 1;
    upper.band = std::string(kNames[band]) + " upper half";
    upper.sign = run.s.irev251 != 0 ? -lower.sign : lower.sign;
    ib_band_spectrum(run, kb, desc, bins, cond, lower.sigma, upper.sigma, lower.outside);
    out.push_back(lower);
    out.push_back(upper);
  }
  return out;
}
