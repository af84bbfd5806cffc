#ifndef TAUCALC_RATES_H_
#define TAUCALC_RATES_H_

#include <string>

#include "common/alldata.h"
#include "common/mechanisms.h"
#include "common/scatter_constants.h"
#include "kinetics/xsection/xsection.h"

// Momentum relaxation times of one band, mechanism by mechanism.
//
// A carrier of reduced energy x = E/kT loses its momentum through several
// independent scattering channels; their rates add and the relaxation time is
// the reciprocal of the sum. The routines below give the rate of every
// channel and keep the partial rates and overlap integrals of their last call
// so that the table can show which mechanism limits the carriers.
//
// Order of use, per run and per temperature:
//   set_sample_constants()   once, after the all-data header is read
//   set_tau_coefficients()   for every block read (prints nothing; the
//                            caller prints " T = %-.4lf K\n")
//   cband_row() / dsband_row() / heavy_row() / light_row()
//                            the values of one table row; they set the band
//                            coefficients themselves and call the tau routines.
// The band coefficient setters and the tau routines are public for tests and
// for anyone who wants a time at another energy.
//
// These rates are this program's own and differ on purpose from the electron
// and hole times of the kinetic-coefficients program kostamu (kinetics/),
// which they do not share:
//   point                              kostamu                 here
//   acoustic and piezo rate, c-band    times f = 1 + 2 beta x  no factor f
//   Ds-band LO coupling of a heavy     CdTe constant poc       alloy Fx times
//     band (mbDs1 > 40)                                        sqrt(20.1/tetdc)
//   pdp1, nap1                         recomputed              from the file (< 0 -> 0)
//   cluster (fluctuation) rate, holes  as is                   times 0.5
//   heavy-hole polar optical rate      divided by 1.15         not divided
//   light-hole alloy disorder          as is                   divided by 2.6
//   neutral-center rates of holes      times coefNeutralH      no such factor
//   stop text on DNL_ <= 0             kostamu's               kHeavyDnlStop/kLightDnlStop

// ---------------------------------------------------------------- settings
// The answers of the dialog; filled by the dialog with these initial values.
// The scattering constants are the base record, those of the default profile
// until they are changed; d0ct, d0mt and the neutral-center weights have no
// effect on these rates.
struct TauSettings : DefaultScatterConstants {
  int jibc = 0;           // 0: the Ds band's own ionized and neutral Ds donors do not scatter
  int jdsas = 1, jdpap = 1, jddad = 1;  // asked, no effect on the rates
  double fnfl = 1e-6;                   // concentration of fluctuation clusters
  std::string phbo = "B+PH";            // charged-center mode, upper-cased
  double k12B0_ = 0.0001;               // crossover to the Born limit (< 0.01)
  std::string tab = "TOTL";             // mechanism keyword, upper-cased
  int band_flag = 0;                    // 0 c-band, 1 Ds band, 2 heavy holes, 3 light holes
};

// ---------------------------------------------------------------- sample
// Constants of the run: header values and the alloy constants made from the
// settings. Filled by set_sample_constants().
struct TauSample {
  double xc = 0.0, Epcv = 0.0, mhh = 0.0, Del = 0.0;
  // copied from the settings
  double tetdc = kDefaultConstants.tetdc, tetdm = kDefaultConstants.tetdm, fnfl = 1e-6;
  double epsin = 0.0;  // high-frequency dielectric constant of the alloy
  double w_c = 0.0, w_m = 0.0;  // LO-phonon frequencies of the two modes, s-1
  double Dc = 0.0, Dh = 0.0;    // mixed conduction / valence deformation potentials, eV
  double Dop = 0.0;             // non-polar optical constant of the valence band
  double theta = 0.0, w0 = 0.0; // mean Debye temperature (K) and its frequency (s-1)
  double U2 = 0.0;              // alloy-disorder constant dedis^2*x*(1-x)
  double U2h = 0.0;             // the same of the valence band, dedish^2*x*(1-x)
};

constexpr double kEpsoCdTe = 10.6, kEpsinCdTe = 7.13, kEpsoHgTe = 20.0, kEpsinHgTe = 15.2;

void set_sample_constants(const TauSettings& s, const AllDataHeader& h, TauSample& out);

// ------------------------------------------------- per-temperature values
// The values every band shares at one temperature. Filled by
// set_tau_coefficients() from the all-data block; blk is a copy of the block
// with pdp1 and nap1 already raised to 0 when negative.
struct TauCoefficients {
  AllDataBlock blk;
  TauSample smp;
  double epso_CdTe = 0.0, epso = 0.0;  // static dielectric constants (CdTe, alloy)
  double cvb = 0.0;                    // valence-band mixing factor of the Kane band
  double beta2 = 0.0;                  // 2*beta_c
  double D = 0.0;                      // Del/kT
  double eps[6] = {};  // reduced ionization energies Ds, As, Dd, Ad, Dp1, Ap1 (bound: > 0)
  double Pneu[6] = {}; // neutral products rDs1*dsn1 ... rAp1*Ap1n (0 for unbound levels)
  double cav = 0.0;    // mean elastic constant
  double Cac_e = 0.0, Cac_h = 0.0, Cpz = 0.0;
  double thT = 0.0, E0 = 0.0;  // theta/T, exp(theta/T)
  double tcT = 0.0, tmT = 0.0, Ec = 0.0, Em = 0.0;  // tetdc/T, tetdm/T and their exponentials
  double Fc = 0.0, Fm = 0.0, Fx = 0.0, Fx_c = 0.0, Fx_m = 0.0, Nc = 0.0, Nm = 0.0;
  double V = 0.0, Nfl = 0.0;  // screening-sphere volume, density of fluctuation clusters
  double Np = 0.0, Nn = 0.0, Nh = 0.0;  // positive, negative centers, heavy holes
  double q1 = 0.0, q2 = 0.0;  // cube roots of the charges in the screening sphere
  double Ch1 = 0.0, Ch2 = 0.0;  // hole charged-center and acoustic constants
};

void set_tau_coefficients(const TauSample& smp, const AllDataBlock& blk, TauCoefficients& out);

// ------------------------------------------------------- conduction band
struct CBandCoef {
  born_coef bc;  // band group filled; read by the cross-section library
  xsec_mode mode;
  double aBe = 0, R1c = 0, Cdis_c = 0, Cac_c = 0, Cpz_c = 0, Cion_c = 0, kscale_c = 0, Cneu_c = 0;
  double TPO_CdTe = 0, TPO_HgTe = 0;
};

// Partial rates (s-1) of the last tau_cband call and the polar overlap factors.
struct CBandParts {
  double W_pz = 0, W_neu = 0, W_ac = 0, W_ion = 0, W_dis = 0, W_fl = 0, W_po = 0;
  double Fpoct = 0, Fpomt = 0;
  double s = 0;  // 4/c of the last tau_cband call, read by polar_rate_cband
};

void set_cband_coefficients(const TauSettings& s, const TauCoefficients& tc, CBandCoef& out);
double tau_cband(double x, const MechanismFlags& mech, const TauCoefficients& tc,
                 const CBandCoef& cb, CBandParts& parts);
double polar_rate_cband(double x, const TauCoefficients& tc, const CBandCoef& cb,
                        CBandParts& parts);

// ---------------------------------------------------------------- Ds band
struct DsBandCoef {
  born_coef bc;  // impurity-band group filled, ib_corr 0
  xsec_mode mode;
  double Np = 0;       // positive centers; without pdo when jibc is 0
  double Pneu[6] = {}; // neutral products; the Ds one 0 when jibc is 0
  double Cpo_c = 0, Cpo_m = 0, zbfs = 0, zw = 0, zw2 = 0, eta_b = 0, R1b = 0;
  double aBb = 0, Cion_b = 0, kscale_b = 0, Cdis_b = 0, Cpz_b = 0, Cac_b = 0, Cneu_b = 0;
};

struct DsBandParts {
  double W_neu = 0, W_ac = 0, W_dis = 0, W_ion = 0, W_po = 0, W_pz = 0;
  double s = 0;  // 4/c of the last tau_dsband call
  double z = 0;  // unmirrored energy of the last tau_dsband call (polar Fermi factors)
};

// True when the Ds band holds mobile carriers (ds1mp + ds1mn > 1e-4).
bool ds_band_has_carriers(const AllDataBlock& blk);
void set_dsband_coefficients(const TauSettings& s, const TauCoefficients& tc, DsBandCoef& out);
double tau_dsband(double z, const MechanismFlags& mech, const TauCoefficients& tc,
                  const DsBandCoef& db, DsBandParts& parts);
double polar_rate_dsband(double zp, const TauCoefficients& tc, const DsBandCoef& db,
                         const DsBandParts& parts);

// ---------------------------------------------------------------- holes
struct HoleCoef {
  double m = 0;  // mhh for heavy holes, mlohb for light holes
  double bscr_v = 0, Cion_v = 0, aB_v = 0, afac_v = 0;
};

struct HeavyParts {
  double W_ac = 0, W_fl = 0, W_ion = 0, W_nop = 0, W_po = 0, W_neu = 0, W_dis = 0;
  double FacHH = 0, FacHL = 0, FccHH = 0, FccHL = 0;
  double FnopHHp = 0, FnopHHm = 0, FnopHLp = 0, FnopHLm = 0, FpoHHp = 0, FpoHHm = 0;
};

struct LightParts {
  double W_ac = 0, W_fl = 0, W_ion = 0, W_nop = 0, W_po = 0, W_neu = 0, W_dis = 0;
  double FacLL = 0, FacLH = 0, FccLL = 0, FccLH = 0;
  double FnopLLp = 0, FnopLLm = 0, FnopLHp = 0, FnopLHm = 0, FpoLHp = 0, FpoLHm = 0;
  double FdiLH = 2.0;
};

void set_hole_coefficients(double m, const TauCoefficients& tc, HoleCoef& out);
// Both stop the program with exit code 200 when the Kane weight DNL_ is not
// positive: the message below with DNL_, T and Epcv, a key, "\n".
extern const char kHeavyDnlStop[];
extern const char kLightDnlStop[];
double tau_heavy(double x, const MechanismFlags& mech, const TauCoefficients& tc,
                 const HoleCoef& hc, HeavyParts& parts);
double tau_light(double x, const MechanismFlags& mech, const TauCoefficients& tc,
                 const HoleCoef& hc, LightParts& parts);

// ---------------------------------------------------------------- rows
// The values of one table row, in column order. Reciprocals of rates are
// 1e300 for a zero rate (conduction band, Ds band) and 1e200 for a rate of 0
// or less (holes).
struct CBandRow {
  double T, kt, t05, tion_05kT, t2, tpol_2kT, tion_2kT, t4, t6, TPO_CdTe, TPO_HgTe, Fpoct, Fpomt;
};
struct DsBandRow {
  double T, zbfs, zw2, tion1_4, tpol1_4, taubw1_8, taubw1_4, taubw1_2;
};
// Heavy holes: 23 values, T first.
struct HeavyRow {
  double T, kt, t05, t2, t4, t6, tdefHH, tflHH, tionHH, tnpolHH, tpolHH, tneuHH, tdisHH;
  double FacHH, FacHL, FccHH, FccHL, FnopHHp, FnopHHm, FnopHLp, FnopHLm, FpoHHp, FpoHHm;
};
// Light holes: 24 values, T first.
struct LightRow {
  double T, kt, t05, t2, t4, t6, tdefLH, tflLH, tionLH, tnpolLH, tpolLH, tneuLH, tdisLH;
  double FacLL, FacLH, FccLL, FccLH, FnopLLp, FnopLLm, FnopLHp, FnopLHm, FpoLHp, FpoLHm, FdiLH;
};

CBandRow cband_row(const TauSettings& s, const MechanismFlags& mech, const TauCoefficients& tc);
// A temperature without mobile Ds carriers gives T and zeros.
DsBandRow dsband_row(const TauSettings& s, const MechanismFlags& mech, const TauCoefficients& tc);
HeavyRow heavy_row(const MechanismFlags& mech, const TauCoefficients& tc);
LightRow light_row(const MechanismFlags& mech, const TauCoefficients& tc);

#endif  // TAUCALC_RATES_H_
