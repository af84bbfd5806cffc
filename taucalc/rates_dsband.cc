#include <cmath>

#include "taucalc/polar_modes.h"
#include "taucalc/rate_pieces.h"
#include "taucalc/rates.h"

bool ds_band_has_carriers(const AllDataBlock& blk) { return blk.ds1mp + blk.ds1mn > 1e-4; }

void set_dsband_coefficients(const TauSettings& s, const TauCoefficients& tc, DsBandCoef& out) {
  const AllDataBlock& b = tc.blk;
  const double T = b.T, mb = b.mbDs1, ub = (mb / T) / (tc.epso * tc.epso);
  const double smT = std::sqrt(mb * T);
  out.mode = make_xsec_mode(s.phbo, s.k12B0_);
  out.bc = born_coef();
  out.bc.bscr_ib = b.rdeb * b.rdeb * mb * T * 904711098000.0;
  out.bc.afac_ib = ub * ub * 5594504160.0;
  out.bc.kq_ib = ub * 20138.71054;
  out.bc.ib_corr = 0;
  // Without jibc the band's own centers, the ionized and the neutral Ds
  // donors that form it, do not scatter its carriers.
  out.Np = s.jibc == 0 ? b.pdd11 + b.pdd12 + b.pdp1 : tc.Np;
  for (int k = 0; k < 6; ++k) out.Pneu[k] = tc.Pneu[k];
  if (s.jibc == 0) out.Pneu[0] = 0.0;
  // A very heavy band mass stands for a band too narrow for its own LO
  // coupling: the alloy's coupling is used instead.
  out.Cpo_c = (mb > 40.0 ? tc.Fx_c : std::sqrt(mb / tc.smp.tetdc) * tc.Fc) * tc.Nc;
  out.Cpo_m = (mb > 40.0 ? tc.Fx_m : std::sqrt(mb / tc.smp.tetdm) * tc.Fm) * tc.Nm;
  out.zbfs = b.ebDs1 / b.kt;
  out.zw = b.wds1 / b.kt;
  out.zw2 = 0.5 * out.zw;
  out.eta_b = b.eta1 - out.zbfs;
  out.R1b = b.rdeb * 67490245.0 * mb / tc.epso;
  out.aBb = tc.epso * 1.48169634e-8 / mb;
  out.Cion_b = 550566.8 / std::sqrt(mb / T);
  out.kscale_b = 4.965501e-05 / ub;
  out.Cdis_b = smT * 20433000000000.0 * mb * tc.smp.U2;
  out.Cpz_b = smT * tc.Cpz;
  out.Cac_b = smT * mb * T * tc.Cac_e;
  out.Cneu_b = 23.15348 / mb;
}

double tau_dsband(double z, const MechanismFlags& mech, const TauCoefficients& tc,
                  const DsBandCoef& db, DsBandParts& parts) {
  parts = DsBandParts();
  parts.z = z;
  // The upper half of the band has a negative mass: its states mirror the
  // lower half about the middle of the band.
  const double zp = z <= db.zw2 ? z : db.zw - z;
  if (zp < 6e-9) return 0.0;
  const AllDataBlock& b = tc.blk;
  const double sz = std::sqrt(zp);
  const double mm = db.Cion_b * sz, W_pz0 = db.Cpz_b / sz, W_ac0 = db.Cac_b * sz;
  if (mech.diso || mech.totl) parts.W_dis = 2.0 * db.Cdis_b * sz;
  const double c = db.bc.bscr_ib * zp, s = 4.0 / c, f = c + 1.0;
  parts.s = s;
  const double r = log_series(c).r;
  const double Q = db.aBb * db.aBb / 0.28;

  if (mech.chac || mech.totl) {
    const double k = db.kscale_b * zp;
    const a1_pair one = a1_charged(db.bc, db.mode, 1, db.R1b, k, 1.0);
    const a1_pair two = a1_charged(db.bc, db.mode, 1, 2.0 * db.R1b, k / 4.0, 2.0);
    parts.W_ion = mm * Q * (one.attract * (tc.Nh + db.Np) + one.repuls * tc.Nn) +
                  mm * (Q / 4.0) * (two.attract * b.pDd2_2 + two.repuls * b.nAd2_2);
  }
  if (mech.polr || mech.totl) parts.W_po = polar_rate_dsband(zp, tc, db, parts);
  if (mech.acou || mech.totl) {
    // 4*Int_0^1 t^3/(t + 1/c)^2 dt: 2 without screening, c^2 for strong screening.
    double P;
    if (c > 6e6) {
      P = 2.0;
    } else if (c >= 0.0002) {
      P = 2.0 - ((1.0 / f + 2.0) - 3.0 * r) * s;
      if (P <= 0.0) P = 1e-10;
    } else {
      P = 3e-8;
    }
    parts.W_ac = W_ac0 * P;
  }
  if (mech.piez || mech.totl) {
    // 2*Int_0^1 t^2/(t + 1/c)^2 dt.
    double P = 2.0 - 4.0 * r + 2.0 / f;
    if (P <= 0.0) P = 1e-40;
    parts.W_pz = W_pz0 * P;
  }
  if ((mech.neut || mech.totl) && db.Cneu_b > 0.0)
    parts.W_neu = db.Cneu_b * neutral_sum(tc.eps, db.Pneu, zp, NeutralForm::impurity_band);
  const double W = parts.W_neu + parts.W_ac + parts.W_dis + parts.W_ion + parts.W_po + parts.W_pz;
  return W == 0.0 ? 1e100 : 1.0 / W;
}

double polar_rate_dsband(double zp, const TauCoefficients& tc, const DsBandCoef& db,
                         const DsBandParts& parts) {
  // The Fermi factors belong to the carrier's true energy in the band, not
  // to its mirrored kinetic energy.
  double Fc = 0.0, Fm = 0.0;
  polar_mode_factors(zp, parts.z - db.eta_b, parts.s, tc, Fc, Fm);
  const double W_c = std::sqrt(tc.tcT / zp) * db.Cpo_c * Fc * polar_high_t(tc.tcT);
  const double W_m = std::sqrt(tc.tmT / zp) * db.Cpo_m * Fm * polar_high_t(tc.tmT);
  return W_c + W_m;
}
