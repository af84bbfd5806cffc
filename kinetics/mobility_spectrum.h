#ifndef KINETICS_MOBILITY_SPECTRUM_H_
#define KINETICS_MOBILITY_SPECTRUM_H_

#include <cmath>
#include <string>
#include <vector>

#include "kernels/gauss.h"
#include "kinetics/band_integrals.h"
#include "kinetics/records.h"

// The model's own mobility spectrum. Every band is a distribution of
// carriers: those at the local energy a move with mu(a) = e tau(a) / m_v(a)
// (the velocity mass, as in the field and Hall integrals). A band's
// zero-field conductivity is an integral over a of the occupation weight times
// the transport function; binned by mu(a) instead of summed, it is the band's
// share of a mobility spectrum, the quantity a spectrum of measured sweeps
// estimates. A band with one mobility (constant tau in a parabolic band: the
// Drude carrier) falls into one bin.
//
// With the band edges smeared (width gk_c in kT, as in the kinetics) the
// conductivity Int dz w(z) Int dt phi(t) G(z - t gk_c), phi(t) = exp(-t^2)/sqrt(pi),
// is taken over the local energy a = z - t gk_c:
//   Int da G(a) W(a),  W(a) = Int dz w(z) phi((z - a)/gk_c) / gk_c,
// where w = -df/dz on the band's range [zlow, zhigh] (0 below the percolation
// level), so that the mobility, a function of a alone, sorts every part.
//
// The rule: Gauss-Legendre (10 points) on kSpectrumPanels panels in
// u = sqrt(a) (the band edge, where G grows as a^(3/2), becomes smooth), and
// for W on panels no wider than kSpectrumInnerWidth kT over +-kSpectrumReach
// Gaussian widths. The bins sum to the band's sigma0 (the kinetics' adaptive
// integral) to 1e-7 where tau(e) is smooth and to a few 1e-5 where it steps
// (the emission threshold of an optical phonon inside a panel), where the grid
// covers the band's mobilities.

// One band's zero-field conductivity distributed over the mobility grid:
// sigma[i] is the part of the band's sigma0 carried by mobilities in grid
// bin i (bins bounded halfway between centres, in log(mu)), so that the sum
// over i is the band's sigma0 where the grid covers its mobilities; outside
// holds the part of mobilities beyond the grid's ends.
struct BandSpectrum {
  std::string band;           // "electrons", "heavy holes", "light holes", or an impurity band's name
  int sign = 0;               // -1: electrons (conduction-like), +1: holes
  std::vector<double> sigma;  // 1/(Ohm m) per grid bin, one per RoadOptions::mobility_grid value
  double outside = 0.0;       // 1/(Ohm m) at mobilities below or above the grid
};

inline constexpr int kSpectrumPanels = 1000;
inline constexpr double kSpectrumInnerWidth = 0.25;
inline constexpr double kSpectrumReach = 8.0;  // exp(-64): nothing of the Gaussian is lost

// A logarithmic mobility grid: bin centres (cm^2/(V s)) evenly spaced in ln(mu).
struct MobilityBins {
  double ln_first = 0.0;  // ln of the first centre
  double step = 0.0;      // spacing in ln(mu); 0 for a grid of one centre (bin: a factor e^(1/2) either side)
  int count = 0;
  // The bin of the mobility mu (cm^2/(V s)), -1 below or above the grid.
  int bin(double mu) const {
    if (!(mu > 0.0) || count == 0) return -1;
    const double h = step > 0.0 ? step : 1.0;
    const double x = (std::log(mu) - ln_first) / h + 0.5;
    if (!(x >= 0.0) || !(x < count)) return -1;
    return static_cast<int>(x);
  }
};

// The bins of a grid of centres: positive, finite, strictly increasing and
// evenly spaced in ln(mu) to 1e-6 of the spacing. false with *why.
bool make_mobility_bins(const std::vector<double>& centres, MobilityBins& bins, std::string* why);

// Mobility (cm^2/(V s)) of tau m / m_v = r (s) in a band of edge mass m (m0).
inline double band_mobility_cm2(double r, double m) { return 1e4 * 1.758820088e11 * r / m; }

namespace spectrum_detail {

// The 10-point rule on [lo, hi] in panels equal parts: f(x, weight) for every node.
template <class F>
void panel_nodes(double lo, double hi, int panels, F&& f) {
  using gauss_detail::kNode;
  using gauss_detail::kWeight;
  const double h = (hi - lo) / panels;
  for (int p = 0; p < panels; ++p) {
    const double a = lo + p * h, c = a + 0.5 * h;
    for (int i = 4; i >= 0; --i) {
      f(c - 0.5 * h * kNode[i], 0.5 * h * kWeight[i]);
      f(c + 0.5 * h * kNode[i], 0.5 * h * kWeight[i]);
    }
  }
}

}  // namespace spectrum_detail

// One band's conductivity over the bins: cond_factor turns the integral into
// a conductivity (sT times the unit of band_conductivity). sigma gets
// bins.count values; outside the part beyond the grid.
template <class Tau>
void band_mobility_spectrum(const BandSetup& s, Tau& tau, double cond_factor,
                            const MobilityBins& bins, std::vector<double>& sigma,
                            double& outside) {
  sigma.assign(bins.count, 0.0);
  outside = 0.0;
  if (!(s.zlow < s.zhigh)) return;
  // A Fermi level far below the band: the weight e^-eta (-df/dz), of order 1
  // at the edge, and e^eta on every part at the end (as the kinetics do).
  const bool scaled = s.eta_b <= s.zlow - kBoltzmannScaledDepth;
  const bool smeared = s.gk_c > s.gk_limit;
  const auto weight = [&](double z) {
    if (z < s.zlow || z > s.zhigh) return 0.0;
    const double x = z - s.eta_b;
    if (scaled) {
      const double e = std::exp(-x);
      return 1.0 / (std::exp(z) * ((1.0 + e) * (1.0 + e)));
    }
    if (std::fabs(x) > kGaussCut) return 0.0;
    return 1.0 / (2.0 * (1.0 + std::cosh(x)));
  };
  const double reach = smeared ? kSpectrumReach * s.gk_c : 0.0;
  const auto occupation = [&](double a) {
    if (!smeared) return weight(a);
    const double lo = std::fmax(s.zlow, a - reach), hi = std::fmin(s.zhigh, a + reach);
    if (!(hi > lo)) return 0.0;
    const int panels = static_cast<int>(std::ceil((hi - lo) / kSpectrumInnerWidth));
    double sum = 0.0;
    spectrum_detail::panel_nodes(lo, hi, panels, [&](double z, double w) {
      const double t = (z - a) / s.gk_c;
      sum += w * weight(z) * std::exp(-t * t);
    });
    return sum * kInvSqrtPi / s.gk_c;
  };
  const double a_lo = smeared ? 0.0 : std::fmax(s.zlow, 0.0);
  const double a_hi = smeared ? s.zhigh + reach : s.zhigh;
  if (!(a_hi > a_lo)) return;
  spectrum_detail::panel_nodes(std::sqrt(a_lo), std::sqrt(a_hi), kSpectrumPanels,
                               [&](double u, double w) {
                                 const double a = u * u;
                                 if (a <= 1e-8) return;
                                 const double W = occupation(a);
                                 if (!(W > 0.0)) return;
                                 const double t = tau(a);
                                 double r = 0.0;
                                 double v = transport_cond(s.tb, a, t, &r) * W * (2.0 * u * w);
                                 v *= cond_factor;
                                 if (scaled) v = times_exp(v, s.eta_b);
                                 if (!std::isfinite(v) || !(v > 0.0)) return;
                                 const int i = t >= 1e96 ? -1 : bins.bin(band_mobility_cm2(r, s.tb.m));
                                 if (i < 0)
                                   outside += v;
                                 else
                                   sigma[i] += v;
                               });
}

// The spectrum of the free bands at one temperature (k: its constants, res:
// its kinetic results): electrons, heavy holes and light holes, in that
// order, each with sigma over the bins (all 0 for a band that does not
// conduct).
std::vector<BandSpectrum> free_band_spectra(const KinRun& run, const KinConstants& k,
                                            const KinResults& res, const MobilityBins& bins);

// The spectrum of every impurity band that conducts at this temperature (its
// conductivity in res above 0), in the order Ds, As, Dp1, Ap1, Dd2, Dd1, Ad2,
// Ad1, each as two entries: "<name>", the lower half of the band with the
// sign of its carriers (donor bands -1), and "<name> upper half", the half of
// negative mass, of the opposite sign where irev251 reverses its Hall term
// (kinetics/ib_integrals.h). The band's part beyond the grid is the first
// entry's outside. The two entries' bins together sum to the band's sigma0.
std::vector<BandSpectrum> impurity_band_spectra(const KinRun& run, const KinConstants& k,
                                                const KinResults& res, const MobilityBins& bins);

#endif  // KINETICS_MOBILITY_SPECTRUM_H_
