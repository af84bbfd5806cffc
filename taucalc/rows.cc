#include "taucalc/rates.h"

namespace {

// The time of one mechanism is the reciprocal of its rate; a switched-off
// band or impurity-band rate shows as 1e300.
double band_time(double rate) { return rate == 0.0 ? 1e300 : 1.0 / rate; }
// Hole rates are never negative in physics; 0 or less shows as 1e200.
double hole_time(double rate) { return rate <= 0.0 ? 1e200 : 1.0 / rate; }

}  // namespace

CBandRow cband_row(const TauSettings& s, const MechanismFlags& mech, const TauCoefficients& tc) {
  CBandCoef cb;
  set_cband_coefficients(s, tc, cb);
  CBandParts parts;
  CBandRow row{};
  row.T = tc.blk.T;
  row.kt = tc.blk.kt;
  row.t05 = tau_cband(0.5, mech, tc, cb, parts);
  row.tion_05kT = band_time(parts.W_ion);
  row.t2 = tau_cband(2.0, mech, tc, cb, parts);
  row.tion_2kT = band_time(parts.W_ion);
  row.tpol_2kT = band_time(parts.W_po);
  row.Fpoct = parts.Fpoct;
  row.Fpomt = parts.Fpomt;
  row.t4 = tau_cband(4.0, mech, tc, cb, parts);
  row.t6 = tau_cband(6.0, mech, tc, cb, parts);
  row.TPO_CdTe = cb.TPO_CdTe;
  row.TPO_HgTe = cb.TPO_HgTe;
  return row;
}

DsBandRow dsband_row(const TauSettings& s, const MechanismFlags& mech, const TauCoefficients& tc) {
  DsBandRow row{};
  row.T = tc.blk.T;
  if (!ds_band_has_carriers(tc.blk)) return row;
  DsBandCoef db;
  set_dsband_coefficients(s, tc, db);
  DsBandParts parts;
  row.zbfs = db.zbfs;
  row.zw2 = db.zw2;
  row.taubw1_8 = tau_dsband(0.25 * db.zw2, mech, tc, db, parts);
  row.taubw1_4 = tau_dsband(0.5 * db.zw2, mech, tc, db, parts);
  row.tion1_4 = band_time(parts.W_ion);
  row.tpol1_4 = band_time(parts.W_po);
  row.taubw1_2 = tau_dsband(db.zw2, mech, tc, db, parts);
  return row;
}

HeavyRow heavy_row(const MechanismFlags& mech, const TauCoefficients& tc) {
  HoleCoef hc;
  set_hole_coefficients(tc.smp.mhh, tc, hc);
  HeavyParts p;
  HeavyRow row{};
  row.T = tc.blk.T;
  row.kt = tc.blk.kt;
  row.t05 = tau_heavy(0.5, mech, tc, hc, p);
  row.t2 = tau_heavy(2.0, mech, tc, hc, p);
  row.tdefHH = hole_time(p.W_ac);
  row.tflHH = hole_time(p.W_fl);
  row.tionHH = hole_time(p.W_ion);
  row.tnpolHH = hole_time(p.W_nop);
  row.tpolHH = hole_time(p.W_po);
  row.tneuHH = hole_time(p.W_neu);
  row.tdisHH = hole_time(p.W_dis);
  row.FacHH = p.FacHH;
  row.FacHL = p.FacHL;
  row.FccHH = p.FccHH;
  row.FccHL = p.FccHL;
  row.FnopHHp = p.FnopHHp;
  row.FnopHHm = p.FnopHHm;
  row.FnopHLp = p.FnopHLp;
  row.FnopHLm = p.FnopHLm;
  row.FpoHHp = p.FpoHHp;
  row.FpoHHm = p.FpoHHm;
  row.t4 = tau_heavy(4.0, mech, tc, hc, p);
  row.t6 = tau_heavy(6.0, mech, tc, hc, p);
  return row;
}

LightRow light_row(const MechanismFlags& mech, const TauCoefficients& tc) {
  HoleCoef hc;
  set_hole_coefficients(tc.blk.mlohb, tc, hc);
  LightParts p;
  LightRow row{};
  row.T = tc.blk.T;
  row.kt = tc.blk.kt;
  row.t05 = tau_light(0.5, mech, tc, hc, p);
  row.t2 = tau_light(2.0, mech, tc, hc, p);
  row.tdefLH = hole_time(p.W_ac);
  row.tflLH = hole_time(p.W_fl);
  row.tionLH = hole_time(p.W_ion);
  row.tnpolLH = hole_time(p.W_nop);
  row.tpolLH = hole_time(p.W_po);
  row.tneuLH = hole_time(p.W_neu);
  row.tdisLH = hole_time(p.W_dis);
  row.FacLL = p.FacLL;
  row.FacLH = p.FacLH;
  row.FccLL = p.FccLL;
  row.FccLH = p.FccLH;
  row.FnopLLp = p.FnopLLp;
  row.FnopLLm = p.FnopLLm;
  row.FnopLHp = p.FnopLHp;
  row.FnopLHm = p.FnopLHm;
  row.FpoLHp = p.FpoLHp;
  row.FpoLHm = p.FpoLHm;
  row.FdiLH = p.FdiLH;
  row.t4 = tau_light(4.0, mech, tc, hc, p);
  row.t6 = tau_light(6.0, mech, tc, hc, p);
  return row;
}
