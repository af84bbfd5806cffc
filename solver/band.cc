#include "solver/band.h"

#include <cmath>

#include "solver/mott.h"

void band_at_temperature(const SampleParams& p, double T, BandState& band) {
  const double eps = band.epso300K;

  band.T = T;
  band.kt = 8.6173324e-05 * T;
  // Gap of Cd_x Hg_1-x Te after Hansen, Schmit and Casselman; negative for the
  // semimetal compositions.
  band.Eg = ((0.832 * p.xc - 0.81) * p.xc + 1.93) * p.xc - 0.302 + (1.0 - 2.0 * p.xc) * (0.000535 * T);
  band.epsT = eps * T;
  band.EgDel = band.Eg / p.Del;
  band.bet1 = band.Eg / band.kt;

  // Kane-model inverse electron mass at the band edge. In a semimetal the edge
  // mass is taken as vanishingly small (1e-5) instead of following the formula
  // through its pole.
  if (band.Eg > 0.0)
    band.d = (band.EgDel + 0.6666666666666666) * p.Epcv / ((band.EgDel + 1.0) * band.Eg) + 1.0 +
             p.Aprime;
  else
    band.d = 100000.0;
  band.meo = 1.0 / band.d;

  band.beta_c = (1.0 - band.EgDel / ((3.0 * band.EgDel + 2.0) * (band.EgDel + 1.0))) *
                (1.0 - 2.0 * band.meo) / band.bet1;
  band.beta_lh = (band.Eg / (2.0 * p.Del) + 1.0) / band.bet1;

  // Light-hole mass with the remote-band correction dv20.
  const double r = band.Eg / (2.0 * p.Epcv / 3.0 - band.Eg);
  band.mlohb = r / (1.0 - r * p.dv20);
  band.mlohb32 = band.mlohb * std::sqrt(band.mlohb);

  // Acceptor ground state in units of the hole Rydberg, a fit in the ratio of
  // the light- to heavy-hole mass.
  const double q = band.mlohb / p.mhh - 4.355;
  band.bl_factor = std::sqrt(62.22 - q * q) - 6.14;

  // Hydrogen-like Rydberg energies in the dielectric.
  band.eApu = 13.6 * p.mhh / (eps * eps);
  band.deD = 13.6 * band.meo / (eps * eps);
  band.eAo = band.bl_factor * band.eApu;

  // Effective densities of states: K = 4*pi*(2*m0*k/h^2)^(3/2).
  const double s = T * std::sqrt(T);
  const double K = 5.44935560038e15;
  band.qmet32 = K * s / (band.d * std::sqrt(band.d));
  band.qmhh32 = K * band.mhh32 * s;
  band.qmlh32 = K * band.mlohb32 * s;
  band.qm032 = K * s;

  band.gamma_k = 5.1045540940874e-07 / eps;

  // Bohr radii; a deep level on the wrong side of its band edge has no
  // hydrogen-like radius and gets the sentinel 1000 cm.
  const double a = 5.29177e-09 * eps;
  band.rb0a = a / p.mhh;
  band.rb0d = a / band.meo;
  band.rb0ao = band.rb0a / band.bl_factor;
  band.rb0dp1 = p.eDp10 < 0.0 ? band.rb0d * band.deD / (-p.eDp10) : 1000.0;
  band.rb0ap1 = p.eAp10 > 0.0 ? band.rb0a * band.eApu / p.eAp10 : 1000.0;

  // Shallow donors bind with the band-edge electron mass, shallow acceptors
  // with the heavy-hole mass.
  const bool merge = p.mott_merge == 1;
  band.bDs = separate_band_share(p.Ds, band.rb0d, merge);
  band.bAs = separate_band_share(p.As, band.rb0a, merge);

  const double ratio = 0.4231421877;
  band.ds_r = p.Ds * band.bDs * ratio;
  band.dp1_r = p.Dp1 * ratio;
  band.as_r = p.As * band.bAs * ratio;
  band.ap1_r = p.Ap1 * ratio;
}

void update_permittivity(const SampleParams& p, BandState& band) {
  const double T = band.T;
  // Static permittivity, linear in x between HgTe (20) and CdTe (e1, a cubic
  // fit in T that equals 10.6 at 300 K).
  const double e1 = ((5.5e-09 * T - 7.4e-08) * T + 0.00215) * T + 9.81316;
  band.epso300K = 20.0 - (20.0 - e1) * p.xc;
}
