#ifndef XSECFIT_TABLES_H_
#define XSECFIT_TABLES_H_

#include "common/alldata.h"
#include "common/scatter_dialog.h"
#include "common/text.h"
#include "kinetics/xsection/xsection.h"

// The transport factors of a single-charged screened center (Z = 1) at one
// temperature, tabulated against the reduced squared wave vector k12 for the
// conduction band and for the Ds1 and Dd4 impurity bands.

// The k12 grid, ascending: dense where the partial-wave fits bend (small k12),
// sparse where every factor has joined the Born value.
constexpr int kK12Count = 45;
extern const double kK12Grid[kK12Count];

// Static permittivity of the alloy at T: the CdTe value follows its cubic fit
// in T, the HgTe value is 20, and the alloy mixes them linearly in xc.
double xsec_epso(double xc, double T);
// High-frequency permittivity of the alloy.
double xsec_epsin(double xc);
// Valence-band mixing factor of the Kane band (EgDel from the record).
double kane_mixing(double EgDel);

// One band of the tables: the coefficient record the library reads, the
// dimensionless screening radius and the band flag (0 Kane band, 1 impurity band).
struct XsecBand {
  born_coef bc;
  double R1 = 0.0;
  int band_flag = 0;
  double mass = 0.0;  // meo or the impurity band's mass at its bottom
  double zbfs = 0.0;  // impurity band: its bottom in kT
  double fer = 0.0;   // impurity band: the Fermi level counted from its bottom, in kT
};

XsecBand cband_of(const AllDataBlock& b, double epso);
// An impurity band of mass mb and bottom eb (eV).
XsecBand impurity_band_of(const AllDataBlock& b, double epso, double mb, double eb);

// The impurity-band tables are written when the Ds1 band holds more mobile
// carriers of positive than of negative mass.
bool impurity_tables_wanted(const AllDataBlock& b);

struct XsecRow {
  double k12 = 0, z = 0, repuls = 0, attract = 0, born = 0, Fcc = 0;
};
XsecRow xsec_row(const XsecBand& band, const xsec_mode& mode, double k12);

// The whole results file: title, echo, settings, mechanism line and the
// tables. Returns the number of values that are not finite numbers.
int write_xsec_file(OutFile& out, const ScatterSettings& s, const AllDataHeader& h,
                    const AllDataBlock& b);

#endif  // XSECFIT_TABLES_H_
