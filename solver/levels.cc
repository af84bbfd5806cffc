#include "solver/levels.h"

#include <cmath>

#include "solver/level_fits.h"

namespace {

using levfit::kBound;
using levfit::kMerged;

// Energy scales of the double-charged acceptor: near the band crossing the
// ground level follows the gap rather than the hydrogen-like value, which it
// never exceeds.
double acceptor_scale_f1(double Eg, double eAo, double Helia) {
  if (Eg < 0.0) return 0.15 * Eg + 0.015;
  if (Eg < 0.0558) return std::fmin(0.625 * Eg + 0.015, eAo * Helia);
  return eAo * Helia;
}

double acceptor_scale_f2(double Eg, double eAo, double Hela) {
  if (Eg < 0.0) return 0.25 * (0.15 * Eg + 0.015);
  if (Eg < 0.0558) return std::fmin(0.25 * (0.625 * Eg + 0.015), eAo * Hela);
  return eAo * Hela;
}

// A double-charged acceptor kind whose energy scale (or the product that sets
// its radius) is not positive, as in a deep semimetal (Eg <= -0.1), has no
// bound level: its levels sit at the band edge, flagged merged, and their
// radii are 1000 times the acceptor Bohr radius, the same "spread over the
// crystal" size the fits give a merged level, but finite.
bool scale_usable(double f, double radius_divisor) {
  return f > 0.0 && radius_divisor > 0.0 && std::isfinite(f) && std::isfinite(radius_divisor);
}

// Second (excited) level of the second charge state, the part shared by
// donors and acceptors: it scales like the excited level of a screened center
// with the energy 4*E2s and radius a2. Energies are signed by s.
void excited_e_level(double lambda2, double s, double E2s, double a2, double abe, double& e2,
                     double& r2, int& flag) {
  flag = kBound;
  if (lambda2 < 0.001) {
    r2 = abe * a2;
    e2 = s * E2s;
  } else if (levfit::excited_unbound(lambda2)) {
    r2 = 1000.0 * abe * a2;
    e2 = 0.0;
    flag = kMerged;
  } else {
    const double q = levfit::excited_q(lambda2);
    const double o = lambda2 + 1.0;
    r2 = -abe * a2 * levfit::excited_log(q) / (5.236068 * q);
    if (lambda2 < 0.07) {
      e2 = s * 4.0 * E2s * levfit::excited_series(o);
    } else {
      e2 = s * 4.0 * E2s * levfit::B(q, o);
      if (!(s * e2 > 0.0)) {
        e2 = 0.0;
        flag = kMerged;
      }
    }
  }
}

// Ds: hydrogen-like with the band-edge electron mass.
void ds_levels(const BandState& b, const SampleParams& p, double rdeb, Levels& L) {
  const double a = b.rb0d;
  const double lambda = a / rdeb;
  L.ie1Ds = kBound;
  levfit::S1(lambda, -b.deD, a, L.e1Ds, L.rDs1, L.ie1Ds);
  levfit::S2(lambda, -1.0, b.deD, a, p.ab2Ds, L.e2Ds, L.rDs2, L.ie2Ds);
}

// As: hydrogen-like with the effective acceptor radius.
void as_levels(const BandState& b, const SampleParams& p, double rdeb, Levels& L) {
  const double a = b.rb0ao;
  const double lambda = a / rdeb;
  L.ie1As = kBound;
  levfit::S1(lambda, b.eAo, a, L.e1As, L.rAs1, L.ie1As);
  levfit::S2(lambda, 1.0, b.eAo, a, p.ab2As, L.e2As, L.rAs2, L.ie2As);
}

// Dd1: the singly ionized double donor, a hydrogen-like center of charge
// Helid/2 (radius 2a/Helid, energy Helid*deD).
void dd1_levels(const BandState& b, const SampleParams& p, double rdeb, Levels& L) {
  const double a = 2.0 * b.rb0d / p.Helid;
  const double E0 = b.deD * p.Helid;
  const double lambda = a / rdeb;
  L.ie1Dd1 = kBound;
  levfit::S1(lambda, -E0, a, L.e1Dd1, L.rDd11, L.ie1Dd1);
  levfit::S2(lambda, -1.0, E0, a, p.ab2D1, L.e2Dd1, L.rDd21, L.ie2Dd1);
}

// Ad1: the singly ionized double acceptor with the energy scale f1. Its radius
// divides rb0a by f1*eAo*Helia^2, the product of both energies.
void ad1_levels(const BandState& b, const SampleParams& p, double rdeb, double f1, Levels& L) {
  const double divisor = f1 * b.eAo * (p.Helia * p.Helia);
  if (!scale_usable(f1, divisor)) {
    L.e1Ad1 = 0.0;
    L.rAd11 = 1000.0 * b.rb0a;
    L.ie1Ad1 = kMerged;
    L.e2Ad1 = 0.0;
    L.rAd21 = 1000.0 * p.ab2A1 * b.rb0a;
    L.ie2Ad1 = kMerged;
    return;
  }
  const double a = 2.0 * b.rb0a / divisor;
  const double lambda = a / rdeb;
  L.ie1Ad1 = kBound;
  levfit::S1(lambda, f1, a, L.e1Ad1, L.rAd11, L.ie1Ad1);
  levfit::S2(lambda, 1.0, f1, a, p.ab2A1, L.e2Ad1, L.rAd21, L.ie2Ad1);
}

// Dd2: the neutral double donor, a helium-like center, and its levels e:
// the excited two-electron configuration with one electron in the 1s orbit
// and one in an outer orbit of radius a2. Needs e1Dd1 and rDd11.
void dd2_levels(const BandState& b, const SampleParams& p, double rdeb, Levels& L) {
  const double a = b.rb0d / p.Held;
  L.ie1Dd2 = kBound;
  levfit::H(a / rdeb, -1.0, b.deD * p.Held, a, L.e1Dd2, L.rDd12, L.ie1Dd2);

  const double m = 0.09 * p.Helid;  // 0.25*0.36*Helid
  const double a2 = 1.2 * b.rb0d / m;
  const double E2s = m * b.deD;
  const double lambda2 = a2 / rdeb;
  excited_e_level(lambda2, -1.0, E2s, a2, p.abeD2, L.e2Dde, L.rDd2e, L.ie2Dde);

  // The inner electron goes over linearly from its unscreened two-electron
  // value into the Dd1 ground level, which it joins where the outer orbit has
  // merged. The difference c - Helid enters as an energy in eV.
  const double c = 5.7 * p.Held - 1.5;
  const double w = p.abeD1 * b.rb0d / std::sqrt(c - m);
  if (lambda2 < 0.0015) {
    L.rDd1e = w;
    L.e1Dde = -(c - m) * b.deD;
  } else if (lambda2 >= 0.310269) {
    L.rDd1e = L.rDd11;
    L.e1Dde = L.e1Dd1;
  } else {
    L.rDd1e = (L.rDd11 - w) * lambda2 / 0.31027 + w;
    L.e1Dde = L.e1Dd1 - (1.0 - lambda2 / 0.31027) * (c - p.Helid) - L.e2Dde;
  }
}

// Ad2: the neutral double acceptor, the mirror image of Dd2 with the energy
// scale f2. Needs e1Ad1 and rAd11.
void ad2_levels(const BandState& b, const SampleParams& p, double rdeb, double f2, Levels& L) {
  const double divisor = f2 * b.eAo * (p.Hela * p.Hela);
  const double outer_scale = 4.0 * f2 / (b.eAo * p.Helia);
  if (!scale_usable(f2, divisor) || !scale_usable(f2, outer_scale) || !(p.Helia > 0.0)) {
    // No bound two-hole state: ground and outer level merged, the inner level
    // is the Ad1 level, as in the fully screened limit.
    L.e1Ad2 = 0.0;
    L.rAd12 = 1000.0 * b.rb0a;
    L.ie1Ad2 = kMerged;
    L.e2Ade = 0.0;
    L.rAd2e = 1000.0 * p.abeA2 * b.rb0a;
    L.ie2Ade = kMerged;
    L.e1Ade = L.e1Ad1;
    L.rAd1e = L.rAd11;
    return;
  }
  const double a = b.rb0a / divisor;
  L.ie1Ad2 = kBound;
  levfit::H(a / rdeb, 1.0, f2, a, L.e1Ad2, L.rAd12, L.ie1Ad2);

  const double m = 0.09 * p.Helia;
  const double a2 = 1.2 * b.rb0a / m / outer_scale;
  const double E2s = 0.36 * f2;
  const double lambda2 = a2 / rdeb;
  excited_e_level(lambda2, 1.0, E2s, a2, p.abeA2, L.e2Ade, L.rAd2e, L.ie2Ade);

  const double c = 5.7 * p.Hela - 1.5;
  const double w = p.abeA1 * b.rb0a / std::sqrt(c - m) / f2 / (b.eAo * p.Hela);
  if (lambda2 < 0.0015) {
    L.rAd1e = w;
    L.e1Ade = (c - m) * f2 / p.Hela;
  } else if (lambda2 >= 0.310269) {
    L.e1Ade = L.e1Ad1;
    L.rAd1e = L.rAd11;
  } else {
    L.rAd1e = (L.rAd11 - w) * lambda2 / 0.31027 + w;
    L.e1Ade = L.e1Ad1 + (1.0 - lambda2 / 0.31027) * (c - p.Helia) - L.e2Ade;
  }
}

// Additional deep donors and acceptors: the ground fit scales the given level
// itself; these levels carry no flag.
void deep_levels(const BandState& b, const SampleParams& p, double rdeb, Levels& L) {
  int no_flag = kBound;
  levfit::S1(b.rb0dp1 / rdeb, p.eDp10, b.rb0dp1, L.eDp1, L.rDp1, no_flag);
  if (p.eAp10 > 0.0) {
    levfit::S1(b.rb0ap1 / rdeb, p.eAp10, b.rb0ap1, L.eAp1, L.rAp1, no_flag);
  } else {
    // A level at or below the valence edge binds nothing at any screening
    // radius (rb0ap1 is then the sentinel 1000 cm).
    L.eAp1 = 0.0;
    L.rAp1 = 1000.0 * b.rb0ap1;
  }
}

}  // namespace

void levcalc(const BandState& b, const SampleParams& p, double rdeb, Levels& L) {
  // Dd2 and Ad2 read the Dd1 and Ad1 levels, so the order matters.
  const double f1 = acceptor_scale_f1(b.Eg, b.eAo, p.Helia);
  const double f2 = acceptor_scale_f2(b.Eg, b.eAo, p.Hela);
  ds_levels(b, p, rdeb, L);
  as_levels(b, p, rdeb, L);
  dd1_levels(b, p, rdeb, L);
  ad1_levels(b, p, rdeb, f1, L);
  dd2_levels(b, p, rdeb, L);
  ad2_levels(b, p, rdeb, f2, L);
  deep_levels(b, p, rdeb, L);
}
