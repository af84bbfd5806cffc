#ifndef KINETICS_RECORDS_H_
#define KINETICS_RECORDS_H_

#include <string>
#include <vector>

#include "common/alldata.h"
#include "common/mechanisms.h"
#include "common/scatter_constants.h"
#include "kernels/numeric_context.h"
#include "kinetics/xsection/xsection.h"

// The records of one kostamu run. One instance of each is made in main() and
// handed by reference to the routines that read or fill it.

// Scattering settings: from the dialog or from relspesial.txt. The
// scattering constants (deformation potentials, Debye temperatures,
// neutral-center weights) are the base record, those of the default profile
// until they are changed.
struct KinSettings : DefaultScatterConstants {
  char drive = 'C';
  // Paths as the settings file stores them ("C:\m_ALL.txt" style) and the
  // plain names they hold; the files themselves lie in drive_dir(drive).
  std::string input_path;   // drive + ":\" + name + "_ALL.txt"
  std::string output_path;  // drive + ":\" + name + ".txt"
  std::string input_name;   // plain name of the all-data file, with "_ALL.txt"
  std::string output_name;  // plain name of the results file, with ".txt"
  int jibc = 0;
  int jdsas = 1, jdpap = 1, jddad = 1;
  double B = 0.01;
  double fnfl = 1e-10;
  std::string phbo = "B+PH";  // upper-cased when read
  double k12B0_ = 0.0001;
  std::string tab = "TOTL";   // upper-cased when read
  double fimbnd = 1.0;
  int irev251 = 1;
  int irgin = 5;
  // Graph temperatures of Ds, As, Dp1, Ap1, Dd58, Dd4, Ad58, Ad4 (0: none).
  double graphT[8] = {0, 0, 0, 0, 0, 0, 0, 0};
  int mh_graph = 0;          // 1: Muhxxxx1_2.txt is written
  double sign_factor = 1.0;  // -1: negative R_H and mobilities written positive in rzulplot0.txt
  // Fields (T) of the field table <output>_fields.csv (kinetics/field_list.h);
  // empty: kostamu's single field B only.
  std::vector<double> fields;
};

// The sample: the all-data header with the values derived from it once.
struct KinSample {
  AllDataHeader h;     // h.epso300K is replaced by 20 - 9.4*xc
  double epsin = 0.0;  // high-frequency permittivity
  double oo0c = 0.0;   // LO-phonon angular frequencies of CdTe and HgTe, 1/s
  double oo0m = 0.0;
};

// Everything fixed for a run: settings, their derived flags, the sample and
// the numeric context (Proc_eps_ and the quadrature floor 4*Proc_eps_).
struct KinRun {
  KinSettings s;
  MechanismFlags tab;
  xsec_mode xmode;
  KinSample sample;
  NumericContext num;
  bool quiet = false;  // -q: the console shows one line per temperature
};

// Kinetic constants: the per-run group (set once after the results header)
// and the per-temperature group (set after each temperature block is read).
// `b` is the temperature block as read from the file; epso, pdp1 and nap1 are
// recomputed here and must be taken from this record, never from `b`.
// The scattering set (ph, natt, nrep, nd2, na2, nn*) is held here so that an
// impurity band can work on its own copy of the record.
struct KinConstants {
  // per run
  double dpc = 0, dpch = 0, d0h = 0, disw = 0, tetd = 0, oo0 = 0, npo = 0, smhh = 0;
  double dishw = 0;  // x(1 - x) dedish^2, the valence-band disorder strength
  // per temperature
  AllDataBlock b;
  double T = 0, kT = 0;
  double epsCdTe = 0, epso = 0;
  double sme = 0, me15 = 0;
  double tqe = 0, tqhh = 0, tqlh = 0;
  double dose = 0, doshh = 0, doslh = 0;
  double smlh = 0, sT = 0;
  double ph = 0;
  double alfa2 = 0, eg15 = 0, eg1 = 0, blh2 = 0, epso2 = 0, kane_c = 0, zdel = 0;
  double zDs1 = 0, zAs1 = 0, zAd2 = 0, zDd2 = 0, zAp1 = 0, zDp1 = 0;
  double cmt = 0, cct = 0, cx = 0, qm = 0, qc = 0, qx = 0, cl = 0;
  double acoe = 0, acoh = 0, pz = 0, thx = 0, ethx = 0, pze = 0;
  double uc = 0, um = 0, ux = 0, pox = 0, poc = 0, pom = 0, poc2 = 0, pom2 = 0;
  double thc = 0, thm = 0, ethc = 0, ethm = 0, nqc = 0, nqm = 0;
  double smT = 0, bscr = 0, ve = 0, acue = 0, afac = 0, rfe = 0, dise = 0, pzee = 0;
  double kq = 0, k12e = 0, R1_c = 0;
  double acuh0 = 0, acuh = 0;
  double mBe = 0, mBhh = 0, mBlh = 0;
  double bscrhh = 0, bscrlh = 0, vhh = 0, vlh = 0, rfhh = 0, rflh = 0, afachh = 0, afaclh = 0;
  double nnDs1 = 0, nnAs1 = 0, nnDd2 = 0, nnAd2 = 0, nnDp1 = 0, nnAp1 = 0;
  double cneu = 0;
  double pdp1 = 0, nap1 = 0;
  double natt = 0, nrep = 0;
  double nd2 = 0, na2 = 0;  // copies of the block values, changed per impurity band
  double vscr = 0, ncl1 = 0, ncl2 = 0, fcl = 0;
  double poce = 0, pome = 0;
  double thpol = 0;  // the setting thpol
  // Screening coefficient of the polar interaction (as bscr, with the
  // conduction electrons' own screening length; 1e300 when unscreened): the
  // screening parameter at energy x is gamma(x) bscr_pol.
  double bscr_pol = 0;
  born_coef born;  // band group filled per temperature; impurity-band group per band
};

// Kinetic results of one temperature: the integrals of every band (Parts of
// the band and impurity-band integrals) and what the Hall combination makes
// of them. Zeroed at the start of each temperature.
struct KinResults {
  // conductivities, B = 0
  double cec = 0, ceDs = 0, ceDp = 0, ceD2 = 0, ceD1 = 0, chAs = 0, chAp = 0, chA2 = 0, chA1 = 0,
         chh = 0, chl = 0;
  // Hall integrals
  double mhn1 = 0, mhds1 = 0, mhas1 = 0, mhdp1 = 0, mhap1 = 0, mhd21 = 0, mhd11 = 0, mha21 = 0,
         mha11 = 0, mhh1 = 0, mhl1 = 0;
  // field integrals
  double mhn2 = 0, mhds2 = 0, mhas2 = 0, mhdp2 = 0, mhap2 = 0, mhd22 = 0, mhd12 = 0, mha22 = 0,
         mha12 = 0, mhh2 = 0, mhl2 = 0;
  // drift mobilities
  double mud_c = 0, mud_hh = 0, mud_lh = 0;
  // Hall combination
  double condh = 0, sigm0 = 0, sigmB = 0, cecB = 0, cedsB = 0, chasB = 0, cedpB = 0, chapB = 0;
  double mob_Hall = 0, R_H = 0, RHsig0 = 0, nhall = 0, ntot_mobl = 0, mdrift = 0, ro0 = 0;
};

// What rzulplot0.txt needs of each temperature, kept until the run ends.
struct KinStoreRow {
  double T = 0, invT = 0, R_H = 0, sigm0 = 0, sigmB = 0, nhall = 0, nmob = 0, ntot_mobl = 0,
         ds1m = 0, dp1m = 0, mdrift = 0, ro0 = 0, epso = 0, phhmob = 0, plhmob = 0, mob_Hall = 0,
         RHsig0 = 0, mud_c = 0, mud_hh = 0, mud_lh = 0, meo = 0, mbDs1 = 0;
};
struct KinStore {
  std::vector<KinStoreRow> rows;  // one per complete temperature block, in file order
};

#endif  // KINETICS_RECORDS_H_
