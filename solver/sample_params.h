#ifndef SOLVER_SAMPLE_PARAMS_H_
#define SOLVER_SAMPLE_PARAMS_H_

#include <string>

// Every input value of one sample: the ten lines of ZONFINP.txt. Concentrations
// in cm-3, energies in eV, lengths in cm, temperatures in K. L' and A' are
// spelled Lprime and Aprime. Strings are UTF-8 in memory.
struct SampleParams {
  // line 1
  std::string tab;              // table key, at most 4 characters
  std::string output_filename;  // path under which the preparation program wrote the file
  std::string Sample;           // free text naming the sample, one word

  // line 2: tolerances and start values
  double erdstart = 0, erd = 0, rdeb = 0, Rdebstart = 0, e = 0, re = 0;
  double rel1 = 0, reld = 0, etah = 0, pri = 0, rels = 0, rele = 0;

  // line 3: band parameters
  double xc = 0, Epcv = 0, Pkane = 0, M = 0, LMN = 0, Lprime = 0, Del = 0, ao = 0;
  double Tim = 0, epso300K = 0, dv20 = 0, Held = 0, Hela = 0, Helid = 0, Helia = 0, Aprime = 0;

  // line 4: degeneracy factors (ground gX0, excited gg - g*T)
  double gDo10 = 0, ggDs = 0, gDs = 0, gDd10 = 0, gDd20 = 0, ggD11 = 0, gD11 = 0;
  double ggD21 = 0, gD21 = 0, gAo10 = 0, ggAs = 0, gAs = 0, gAd10 = 0, gAd20 = 0;
  double ggA11 = 0, gA11 = 0, ggA01 = 0, gA01 = 0, gDp1 = 0, gAp1 = 0;

  // line 5: radius scale factors of excited states
  double ab2Ds = 0, ab2As = 0, ab2D1 = 0, ab2A1 = 0, abeD2 = 0, abeD1 = 0, abeA2 = 0, abeA1 = 0;

  // line 6: heavy-hole mass, concentrations, deep levels
  double mhh = 0, Ds = 0, Dd = 0, As = 0, Ad = 0, Dp1 = 0, Ap1 = 0, eDp10 = 0, eAp10 = 0;

  // lines 7 and 8: impurity-band fractions and percolation parameters
  double sDs1 = 0, sDp1 = 0, sDd1 = 0, sDd2 = 0, sec = 0;
  double sAs1 = 0, sAp1 = 0, sAd1 = 0, sAd2 = 0, shv = 0;

  // line 9
  int ib_spin = 0;

  // line 10
  double gDEF_gk_limit = 0, gDEF_zw_limit = 0, gPARAM_cb_ib = 0;

  // line 11, optional: 1 (the default, also when the line is absent) merges
  // the shallow impurity bands Ds1 and As1 into their free bands above the
  // Mott density (solver/mott.h); 0 keeps them separate bands at every
  // density. The file holds the line only for 0.
  int mott_merge = 1;
};

constexpr int kMaxTemperatures = 200;

// The temperature array, strictly decreasing for the solver.
struct TempArray {
  int nt = 0;
  double T[kMaxTemperatures] = {};
};

#endif  // SOLVER_SAMPLE_PARAMS_H_
