#include "solver/header_values.h"

AllDataHeader make_alldata_header(const SampleParams& p, int nt) {
  AllDataHeader h;
  h.xc = p.xc;
  h.Epcv = p.Epcv;
  h.gDo10 = p.gDo10;
  h.ggDs = p.ggDs;
  h.ggAs = p.ggAs;
  h.P = p.Pkane;
  h.Ds = p.Ds;
  h.gDd10 = p.gDd10;
  h.gDs = p.gDs;
  h.gAs = p.gAs;
  h.M = p.M;
  h.As = p.As;
  h.gDd20 = p.gDd20;
  h.ggD21 = p.ggD21;
  h.ggA01 = p.ggA01;
  h.LMN = p.LMN;
  h.Ad = p.Ad;
  h.Held = p.Held;
  h.gD21 = p.gD21;
  h.gA01 = p.gA01;

  h.Lprime = p.Lprime;
  h.Dd = p.Dd;
  h.gAo10 = p.gAo10;
  h.ggD11 = p.ggD11;
  h.ggA11 = p.ggA11;
  h.mhh = p.mhh;
  h.e = p.e;
  h.gAd10 = p.gAd10;
  h.gD11 = p.gD11;
  h.gA11 = p.gA11;
  h.Del = p.Del;
  h.re = p.re;
  h.gAd20 = p.gAd20;
  h.ab2Ds = p.ab2Ds;
  h.abeD2 = p.abeD2;
  h.Helid = p.Helid;
  h.ao = p.ao;
  h.Hela = p.Hela;
  h.ab2As = p.ab2As;
  h.abeA2 = p.abeA2;
  h.Helia = p.Helia;

  h.Sample = p.Sample;
  h.abeD1 = p.abeD1;
  h.ab2D1 = p.ab2D1;
  h.Tim = p.Tim;
  h.epso300K = p.epso300K;
  h.nt = nt;
  h.abeA1 = p.abeA1;
  h.ab2A1 = p.ab2A1;
  h.erd = p.erd;
  h.eDp10 = p.eDp10;
  h.eAp10 = p.eAp10;
  h.rel1 = p.rel1;
  h.dv20 = p.dv20;
  h.Rdebstart = p.Rdebstart;
  h.Dp1 = p.Dp1;
  h.Ap1 = p.Ap1;

  h.reld = p.reld;
  h.etah = p.etah;
  h.pri = p.pri;
  h.rels = p.rels;
  h.gDp1 = p.gDp1;
  h.gAp1 = p.gAp1;
  h.rele = p.rele;
  h.sDs1 = p.sDs1;
  h.sDp1 = p.sDp1;
  h.Aprime = p.Aprime;
  h.sDd1 = p.sDd1;
  h.sAs1 = p.sAs1;
  h.sAp1 = p.sAp1;
  h.sec = p.sec;
  h.sDd2 = p.sDd2;
  h.sAd1 = p.sAd1;
  h.sAd2 = p.sAd2;
  h.shv = p.shv;
  h.ib_spin = p.ib_spin;

  h.gDEF_gk_limit = p.gDEF_gk_limit;
  h.gDEF_zw_limit = p.gDEF_zw_limit;
  h.gPARAM_cb_ib = p.gPARAM_cb_ib;
  return h;
}
