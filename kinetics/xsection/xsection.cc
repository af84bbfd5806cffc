#include "kinetics/xsection/xsection.h"

#include <cmath>

#include "kinetics/xsection/hole_overlap.h"

xsec_mode make_xsec_mode(const std::string& phbo, double k12B0_) {
  xsec_mode m;
  m.born = phbo == "BORN";
  m.k12B0_ = k12B0_;
  return m;
}

namespace {

// ln(1 + f) for the screening bracket. Below 0.046 a short series keeps the
// digits that the logarithm of a number close to 1 would lose; the cubic
// coefficient is written out to the precision the fits were made with.
double log1_series(double f, double third) {
  if (f >= 0.046) return std::log(1.0 + f);
  return f * (1.0 - f * (0.5 - f * (third - f * (0.25 - f * (0.2 - f / 6.0)))));
}

double born_band(const born_coef& c, double k12, double Z, double* Fcc_out) {
  const double Z2 = Z * Z;
  // Reduced kinetic energy on the Kane dispersion (a negative radicand gives
  // NaN, which the caller sees).
  const double z = (std::sqrt(1.0 + c.kq * k12 * Z2) - 1.0) / c.alfa2;
  const double g = z * (1.0 + c.alfa * z);
  const double f = g * c.bscr;
  const double h = log1_series(f, 0.333333333333);
  // Admixture of the valence-band (p-like) states to the conduction-band state:
  // in the Kane model the p-like share of the Bloch function is
  // c^2 = E/(Eg + 2E) = z/(bet1 + 2z), which rises from 0 at the edge towards
  // 1/2 far above it. With it the overlap of two states at the angle theta is
  // G = (1 - c^2 y)^2 + (kane_c/4) c^4 y (2 - y), y = 1 - cos(theta) (the last
  // term the spin-flip part), and Fcc below is the Brooks-Herring angular
  // integral of y G/(y + R)^2, R = 2/f, over y in [0, 2]. (A denominator
  // bet1 - 2z would put a pole at E = Eg/2 and make G negative above it.)
  const double m = z / (c.bet1 + 2.0 * z);
  const double Fcc = h - f / (1.0 + f) - (1.0 / (1.0 + f) + 1.0 - 2.0 * h / f) * (4.0 - m * c.kane_c) * m +
                     (6.0 * h / (f * f) + 1.0 - 4.0 / f - 2.0 / (f * (1.0 + f))) * 0.5 * m * m *
                         (4.0 - c.kane_c);
  if (Fcc_out) *Fcc_out = Fcc;
  const double r = (1.0 + c.alfa2 * z) * Z2 / g;
  return r * r * Fcc * c.afac;
}

double born_impurity_band(const born_coef& c, double k12, double Z, double* Fcc_out) {
  const double Z2 = Z * Z;
  const double cc = k12 * c.kq_ib * Z2;
  const double d = cc * c.bscr_ib;
  const double h = log1_series(d, 0.3333333333);
  const double q = d / (1.0 + d);
  // Acceptor-like bands: the Brooks-Herring integral carries the overlap
  // (1 + 3 cos^2)/4 of their p-like states.
  const double Fcc = c.ib_corr > 0 ? charged_overlap(d, kHeavyHoleOverlap) : h - q;
  if (Fcc_out) *Fcc_out = Fcc;
  const double r = Z2 / cc;
  return r * r * Fcc * c.afac_ib;
}

// One power-law segment of a fit: for k12 in [lo, upper bound) the factor
// falls (p > 0) or rises (p < 0) as k12^-p towards smaller k12. lo = 0 marks
// the last segment, which runs down to k12 = 0.
struct Segment {
  double lo;
  double p;
};

// The fit of one factor at one node: the Born value from K upwards, the
// segments below K from the top down.
struct FactorFit {
  double K;
  int nseg;
  Segment seg[3];
};

struct NodeFit {
  FactorFit repuls;
  FactorFit attract;
};

// Fits of the partial-wave factors, ascending in R1 like kA1NodeR1.
const NodeFit kNodes[kA1Nodes] = {
    // 0.833
    {{40.0, 2, {{0.15, 0.782}, {0.0, 0.112933}}}, {3.0, 2, {{1.0, 0.8341}, {0.0, -0.62}}}},
    // 0.972
    {{24.0, 2, {{0.14, 0.733}, {0.0, 0.277}}}, {3.0, 2, {{1.0, 0.834}, {0.0, -0.116418}}}},
    // 1.111
    {{13.5, 2, {{0.14, 0.6875}, {0.0, 0.416}}}, {3.0, 2, {{1.0, 0.834}, {0.0, 0.38}}}},
    // 1.25
    {{9.0, 1, {{0.0, 0.61}}}, {3.4, 1, {{0.0, 0.82}}}},
    // 1.46
    {{8.4, 1, {{0.0, 0.625}}}, {4.0, 2, {{0.3, 0.8568}, {0.0, 0.52381}}}},
    // 1.67
    {{8.2, 1, {{0.0, 0.63}}}, {3.2, 2, {{0.33, 0.94}, {0.0, 0.12}}}},
    // 2.085
    {{7.0, 1, {{0.0, 0.634}}}, {2.8, 3, {{0.408, 0.99429}, {0.044, 0.10474}, {0.0, 0.4373}}}},
    // 2.5
    {{6.15, 1, {{0.0, 0.6886703}}}, {2.15, 3, {{0.23, 0.85}, {0.038, -0.11}, {0.0, 0.7}}}},
    // 2.915
    {{4.05, 1, {{0.0, 0.612}}}, {2.17, 2, {{0.24, 0.82179}, {0.0, 0.306}}}},
    // 3.33
    {{3.15, 1, {{0.0, 0.55}}}, {2.0, 2, {{0.03, 0.770683905}, {0.0, -0.498987493}}}},
    // 4.165
    {{3.15, 1, {{0.0, 0.615}}}, {1.95, 2, {{0.2, 0.941638}, {0.0, 0.4769}}}},
    // 5.0
    {{3.15, 1, {{0.0, 0.670973}}},
     {1.8, 3, {{0.18, 1.08490992}, {0.038, 0.138372443}, {0.0, 1.07019979}}}},
};

// Value of one fitted factor: Born at and above K; below K the power laws,
// each segment anchored at the value of the segment above at its upper bound
// (lower bounds inclusive), so the factor is continuous everywhere.
double fit_value(const FactorFit& fit, const born_coef& c, int band_flag, double Z, double k12) {
  if (k12 >= fit.K) return a1_born(c, band_flag, k12, Z);
  double hi = fit.K;
  double A = a1_born(c, band_flag, fit.K, Z);
  for (int i = 0; i < fit.nseg; ++i) {
    const Segment& s = fit.seg[i];
    if (k12 >= s.lo || i == fit.nseg - 1) return A * std::pow(k12 / hi, -s.p);
    A = A * std::pow(s.lo / hi, -s.p);
    hi = s.lo;
  }
  return A;  // not reached: the last segment runs down to 0
}

// Spacing of the node brackets, written as the fits were interpolated.
double bracket_width(int lo) {
  if (lo >= 9) return 0.835;   // 3.33 .. 5.0
  if (lo >= 5) return 0.415;   // 1.67 .. 3.33
  if (lo >= 3) return 0.21;    // 1.25 .. 1.67
  return 0.139;                // 0.833 .. 1.25
}

}  // namespace

const double kA1NodeR1[kA1Nodes] = {0.833, 0.972, 1.111, 1.25, 1.46, 1.67,
                                    2.085, 2.5,   2.915, 3.33, 4.165, 5.0};

double a1_born(const born_coef& c, int band_flag, double k12, double Z, double* Fcc) {
  return band_flag == 0 ? born_band(c, k12, Z, Fcc) : born_impurity_band(c, k12, Z, Fcc);
}

a1_pair a1_node(const born_coef& c, int j, int band_flag, double Z, double k12) {
  const NodeFit& n = kNodes[j];
  a1_pair r;
  r.repuls = fit_value(n.repuls, c, band_flag, Z, k12);
  r.attract = fit_value(n.attract, c, band_flag, Z, k12);
  return r;
}

a1_pair a1_charged(const born_coef& c, const xsec_mode& m, int band_flag, double R1, double k12,
                   double Z) {
  a1_pair r;
  if (m.born) {
    r.repuls = r.attract = a1_born(c, band_flag, k12, Z);
    return r;
  }
  constexpr int kTop = kA1Nodes - 1;
  if (R1 >= 5.0) {
    // Weak screening: at small k12 the partial-wave fits leave their range;
    // below k12B0_ the Born value holds, and between k12B0_ and 0.01 the
    // factor follows a straight line in log-log coordinates.
    if (k12 <= m.k12B0_) {
      r.repuls = r.attract = a1_born(c, band_flag, k12, Z);
      return r;
    }
    if (k12 > 0.01) return a1_node(c, kTop, band_flag, Z, k12);
    const double B0 = a1_born(c, band_flag, m.k12B0_, Z);
    const a1_pair W = a1_node(c, kTop, band_flag, Z, 0.01);
    const double L = std::log(0.01) - std::log(m.k12B0_);
    const double sr = (std::log(B0) - std::log(W.repuls)) / L;
    const double sa = (std::log(B0) - std::log(W.attract)) / L;
    r.repuls = W.repuls * std::pow(0.01, sr) * std::pow(k12, -sr);
    r.attract = W.attract * std::pow(0.01, sa) * std::pow(k12, -sa);
    return r;
  }
  for (int lo = kTop - 1; lo >= 0; --lo) {
    if (R1 >= kA1NodeR1[lo]) {
      const a1_pair vlo = a1_node(c, lo, band_flag, Z, k12);
      const a1_pair vhi = a1_node(c, lo + 1, band_flag, Z, k12);
      const double e = (R1 - kA1NodeR1[lo]) / bracket_width(lo);
      r.repuls = (vhi.repuls - vlo.repuls) * e + vlo.repuls;
      r.attract = (vhi.attract - vlo.attract) * e + vlo.attract;
      return r;
    }
  }
  // Strong screening below the smallest node: its fit alone.
  return a1_node(c, 0, band_flag, Z, k12);
}
