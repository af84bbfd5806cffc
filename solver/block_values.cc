#include "solver/block_values.h"

void fill_result_lines(const SolverState& st, const SampleParams& p, const FinishValues& fv,
                       AllDataBlock& b) {
  const Levels& lv = st.lev;
  const Charged& ch = st.ch;
  const ImpBands& ib = st.ib;
  const DoubleBands& db = st.db;
  const FreeCarriers& fc = st.fc;

  b.rdeb = st.rdeb;
  b.rDs1 = lv.rDs1, b.rDs2 = lv.rDs2, b.rAs1 = lv.rAs1, b.rAs2 = lv.rAs2;
  b.rDd11 = lv.rDd11, b.rDd21 = lv.rDd21, b.rAd11 = lv.rAd11, b.rAd21 = lv.rAd21;
  b.rDd12 = lv.rDd12, b.rDd2e = lv.rDd2e, b.rDd1e = lv.rDd1e;
  b.rAd12 = lv.rAd12, b.rAd2e = lv.rAd2e, b.rAd1e = lv.rAd1e;
  b.pdo = ch.pdo;
  b.dsn1 = ib.oDs1.n, b.ds1lp = ib.oDs1.lp, b.ds1mp = ib.oDs1.mp, b.ds1mn = ib.oDs1.mn;

  b.Dsln = ib.oDs1.ln;
  b.pdp1 = ch.pdp1;
  b.Dp1n = ib.oDp1.n, b.Dplp = ib.oDp1.lp, b.Dpmp = ib.oDp1.mp, b.Dpmn = ib.oDp1.mn;
  b.Dpln = ib.oDp1.ln;
  b.nao = ch.nao;
  b.Asn1 = ib.oAs1.n, b.Aslp = ib.oAs1.lp, b.Asmp = ib.oAs1.mp, b.Asmn = ib.oAs1.mn;
  b.Asln = ib.oAs1.ln;
  b.nap1 = ch.nap1;
  b.Ap1n = ib.oAp1.n, b.Aplp = ib.oAp1.lp, b.Apmp = ib.oAp1.mp, b.Apmn = ib.oAp1.mn;
  b.Apln = ib.oAp1.ln;
  b.pDd2_2 = fv.pDd2_2;

  b.nAd2_2 = fv.nAd2_2;
  b.phhmob = fc.phhmob, b.phhloc = fc.phhloc;
  b.pdd11 = ch.pdd11, b.pdd12 = ch.pdd12, b.nad11 = ch.nad11, b.nad12 = ch.nad12;
  b.Dsn2 = fv.Dsn2, b.Ddn1 = db.Ddn1, b.Ddn2 = fv.Ddn2;
  b.Asn2 = fv.Asn2, b.Adn1 = db.Adn1, b.Adn2 = fv.Adn2;
  b.nmob = fc.nmob, b.nloc = fc.nloc, b.plhmob = fc.plhmob;

  b.plhloc = fc.plhloc;
  b.eta1 = st.eta1, b.met1 = st.met1;
  b.npd_sum = fv.npd_sum;
  b.e1Ds = lv.e1Ds, b.e2Ds = lv.e2Ds, b.e1As = lv.e1As, b.e2As = lv.e2As;
  b.e1Dd1 = lv.e1Dd1, b.e2Dd1 = lv.e2Dd1, b.e1Ad1 = lv.e1Ad1, b.e2Ad1 = lv.e2Ad1;
  b.e1Dd2 = lv.e1Dd2, b.e2Dde = lv.e2Dde;

  b.e1Dde = lv.e1Dde, b.e1Ad2 = lv.e1Ad2, b.e2Ade = lv.e2Ade, b.e1Ade = lv.e1Ade;
  b.eDp1 = lv.eDp1, b.eAp1 = lv.eAp1;
  b.gamma = st.fl.gamma, b.gk = st.fl.gk, b.gk6p34 = st.fl.gk6p34, b.gk6 = st.fl.gk6;
  b.ebDs1 = ib.Ds1.eb, b.mbDs1 = ib.Ds1.mb, b.wds1 = ib.Ds1.w;
  b.ebDs2 = ib.Ds2.eb, b.mbDs2 = ib.Ds2.mb, b.wDs2 = ib.Ds2.w;

  b.ebAs1 = ib.As1.eb, b.mbAs1 = ib.As1.mb, b.was1 = ib.As1.w;
  b.ebAs2 = ib.As2.eb, b.mbAs2 = ib.As2.mb, b.wAs2 = ib.As2.w;
  b.ebDp1 = ib.Dp1.eb, b.mbDp1 = ib.Dp1.mb, b.wdp1 = ib.Dp1.w;
  b.ebAp1 = ib.Ap1.eb, b.mbAp1 = ib.Ap1.mb, b.wap1 = ib.Ap1.w;
  b.zld = fv.zld, b.ccld = fv.ccld;

  b.ccrld = fv.ccrld, b.ldi = fv.ldi;
  b.ebDd11 = db.Dd11.eb, b.mbDd11 = db.Dd11.mb, b.wDd11 = db.Dd11.w;
  b.ebDd2 = db.Dd2.eb, b.mbDd2 = db.Dd2.mb, b.wDd2 = db.Dd2.w;
  b.ebAd11 = db.Ad11.eb, b.mbAd11 = db.Ad11.mb, b.wAd11 = db.Ad11.w;
  b.ebAd2 = db.Ad2.eb, b.mbAd2 = db.Ad2.mb, b.wAd2 = db.Ad2.w;
  b.d1lp = db.d1.lp, b.d1mp = db.d1.mp;

  b.d1mn = db.d1.mn, b.d1ln = db.d1.ln;
  b.d2lp = db.d2.lp, b.d2mp = db.d2.mp, b.d2mn = db.d2.mn, b.d2ln = db.d2.ln;
  b.a1lp = db.a1.lp, b.a1mp = db.a1.mp, b.a1mn = db.a1.mn, b.a1ln = db.a1.ln;
  b.a2lp = db.a2.lp, b.a2mp = db.a2.mp, b.a2mn = db.a2.mn, b.a2ln = db.a2.ln;
  b.Rdebstart = p.Rdebstart;
  b.rDp1 = lv.rDp1, b.rAp1 = lv.rAp1;

  b.pdorelx = ib.pdorelx, b.pdp1relx = ib.pdp1relx, b.naorelx = ib.naorelx;
  b.nap1relx = ib.nap1relx;
}
