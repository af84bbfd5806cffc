#ifndef TESTS_COMMON_ALLDATA_FIXTURE_H_
#define TESTS_COMMON_ALLDATA_FIXTURE_H_

#include "common/alldata.h"

// A header whose every value lies inside the range the solver accepts: the
// parameters of the example sample (x = 0.22, n-type 5e15 cm-3).
inline AllDataHeader plausible_alldata_header(int nt) {
  AllDataHeader h;
  h.xc = 0.22;
  h.Epcv = 18.52;
  h.gDo10 = 2;
  h.P = 8.4e-8;
  h.Ds = 5e15;
  h.M = -4.758;
  h.As = 1e15;
  h.LMN = 6.6;
  h.Ad = 2e14;
  h.Held = 1;
  h.Lprime = -6.62;
  h.Dd = 1e14;
  h.mhh = 0.41;
  h.e = 1e-4;
  h.Del = 1.0382;
  h.re = 3e-5;
  h.ab2Ds = 4;
  h.abeD2 = 2.5;
  h.Helid = 4;
  h.ao = 6.4647e-8;
  h.Hela = 1;
  h.ab2As = 4;
  h.abeA2 = 2.5;
  h.Helia = 4;
  h.Sample = "probe";
  h.abeD1 = 0.5752;
  h.ab2D1 = 4;
  h.Tim = 700;
  h.epso300K = 17.932;
  h.nt = nt;
  h.abeA1 = 0.5752;
  h.ab2A1 = 4;
  h.erd = 2e-3;
  h.eDp10 = -0.05;
  h.eAp10 = 0.03;
  h.rel1 = 1e-6;
  h.dv20 = -7.32;
  h.Rdebstart = 3.5e-6;
  h.reld = 1e-6;
  h.etah = -2;
  h.pri = 0.2;
  h.rels = 1e-3;
  h.rele = 1e-6;
  return h;
}

#endif  // TESTS_COMMON_ALLDATA_FIXTURE_H_
