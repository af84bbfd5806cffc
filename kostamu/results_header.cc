#include "kostamu/results_header.h"

#include <string>

#include "common/scatter_dialog.h"

namespace {

struct TabLine {
  const char* key;
  const char* line;
};

constexpr TabLine kTabLines[] = {
    {"TOTL", kMechanismCommon}, {"NEUT", kMechanismNeut}, {"CHAC", kMechanismChac},
    {"PIEZ", kMechanismPiez},   {"ACOU", kMechanismAcou}, {"DISO", kMechanismDiso},
    {"FLUC", kMechanismFluc},   {"NPOL", kMechanismNpol}, {"POLR", kMechanismPolr},
};

}  // namespace

const char* tab_header_line(const std::string& tab) {
  for (const TabLine& t : kTabLines) {
    if (tab == t.key) return t.line;
  }
  return "";
}

void write_kinetics_header(OutFile& out, const KinRun& run) {
  const AllDataHeader& h = run.sample.h;
  const KinSettings& s = run.s;
  out_printf(out,
             "   ******  Kane model (Chakravarti).  Spherical bands.  CdHgTe   ******\n"
             "  Screening is selfconsistent. Impurity band screening has been included!  "
             "Deep centers - ground states only!\n\n");
  write_sample_echo(out, h);
  out_printf(out,
             "  mhh=%-.4f;e=%-.1g;;;gAd20=%-.1f;gD11=%-.1f;gA11=%-.1f\n"
             "  Del=%-.3f;re=%-.1g;;;Held=%-.1f;ab2Ds=%-.1f;abeD2=%-.1f\n",
             h.mhh, h.e, h.gAd20, h.gD11, h.gA11, h.Del, h.re, h.Held, h.ab2Ds, h.abeD2);
  out_printf(out, "  Helid=%-.2f;ao=%-.5e;;;Hela=%-.2f;ab2As=%-.1f;abeA2=%-.1f\n", h.Helid, h.ao,
             h.Hela, h.ab2As, h.abeA2);
  out_printf(out,
             "  Helia=%-.2f;Sample=%-s;;;abeD1=%-.4f;ab2D1=%-3.1f;Tim=%-.1f\n"
             "  epso300K=%-.3f;Tab=%-s;;;abeA1=%-.4f;ab2A1=%-3.1f;erd=%-.4f\n\n",
             h.Helia, h.Sample.c_str(), h.abeD1, h.ab2D1, h.Tim, h.epso300K, s.tab.c_str(),
             h.abeA1, h.ab2A1, h.erd);
  out_printf(out,
             "eDp10=%-.2g;eAp10=%-.2g;;rel1=%-.1e;dv20=%-.2g;;Rdebstart=%-.1e\n"
             "Dp1=%-.5e;Ap1=%-.5e;;reld=%-.1e;etah=%-.2g;;pri=%-.3g;rels=%.1g\n",
             h.eDp10, h.eAp10, h.rel1, h.dv20, h.Rdebstart, h.Dp1, h.Ap1, h.reld, h.etah, h.pri,
             h.rels);
  // The percolation levels of the bands lie 0.67 below the fitted shifts.
  out_printf(out,
             "gDp1=%-.1f;gAp1=%-.1f;;rele=%-.1e;sDs1=%-.3f;;sDp1=%-.3f;A'=%.3g\n"
             "ib_spin=%d;;;sDd1=%-.3f;sAs1=%-.3f;;sAp1=%-.3f;sec=%.3f;CoefPercLevCBand=%.3g\n",
             h.gDp1, h.gAp1, h.rele, h.sDs1, h.sDp1, h.Aprime, h.ib_spin, h.sDd1, h.sAs1, h.sAp1,
             h.sec, -(h.sec + 0.67));
  out_printf(out,
             "gDEF_gk_limit=%.4g;gDEF_zw_limit=%.4g;gPARAM_cb_ib=%.4g\n"
             "sDd2=%-.3f;sAd1=%-.3f;;sAd2=%-.3f;shv=%.3f;CoefPercLevVBand=%.3g\n\n",
             h.gDEF_gk_limit, h.gDEF_zw_limit, h.gPARAM_cb_ib, h.sDd2, h.sAd1, h.sAd2, h.shv,
             -(h.shv + 0.67));
  out_printf(out,
             " B=%-.4g;D0ct=%-.2g;;Dpct=%-.2g;TetDc=%-.1g;oo0c=%-.3g;Dpcth=%-.2g;D0cth=%-.2g\n",
             s.B, s.d0ct, s.dpct, s.tetdc, run.sample.oo0c, s.dpcth, s.d0cth);
  out_printf(out,
             " fnfl=%-.2g;D0mt=%-.2g;;Dpmt=%-.2g;TetDm=%-.1g;oo0m=%-.3g;Dpmth=%-.2g;D0mth=%-.2g\n",
             s.fnfl, s.d0mt, s.dpmt, s.tetdm, run.sample.oo0m, s.dpmth, s.d0mth);
  out_printf(out,
             " Dedis=%-.2g;epsin=%-.3g;;phbo=%-5s;jibc=%-1i;irgin=%-1i;irev251=%-1i;fimbnd=%-.1f;"
             "k12B0=%-.2e",
             s.dedis, run.sample.epsin, s.phbo.c_str(), s.jibc, s.irgin, s.irev251, s.fimbnd,
             s.k12B0_);
  out_printf(out, "\n");
  out_printf(out, "%s", kScatterJibcNote);
  out_printf(out,
             "irev251 - f251b changes signe in impurity bands or not, fimbnd - factor for kinetic "
             "coeffic. of impurity bands.\n");
  out_printf(out,
             "k12B0_ - подгоночный параметр (k12 для перехода на борновское ограничение "
             "сверху).\n");
  out_printf(out, "%s", tab_header_line(s.tab));
  out_printf(out, "\n[conductivity] = SI;;;cec_SI = 100*cec_pract_un\n");
  out_printf(out,
             "T,K;cec;ceDs;ceDp;ceD2;ceD1;chAs;chAp;chA2;chA1;chh;chl;condh;sigm0;sigmB;cecB;"
             "cedsB;chasB;cedpB;chapB\n");
  out_flush(out);
}
