#include "kinetics/result_files.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "common/console.h"
#include "common/drive.h"
#include "common/messages.h"
#include "common/stop.h"
#include "kinetics/hall.h"
#include "kinetics/kin_messages_bands.h"

namespace {

double signed_for_plot(double v, double sign_factor) { return v < 0.0 ? v * sign_factor : v; }

// A ratio without a denominator, or one that overflows, shows the sentinel.
double ratio_or_sentinel(double num, double den) {
  const double q = num / den;
  return std::isfinite(q) ? q : kHallSentinel;
}

}  // namespace

void write_results_row(OutFile& out, double T, const KinResults& r) {
  out_printf(out, kResultsRowFormat, T, r.cec, r.ceDs, r.ceDp, r.ceD2, r.ceD1, r.chAs, r.chAp,
             r.chA2, r.chA1, r.chh, r.chl, r.condh, r.sigm0, r.sigmB, r.cecB, r.cedsB, r.chasB,
             r.cedpB, r.chapB);
}

void write_mobility_header(OutFile& out, const KinRun& run) {
  const AllDataHeader& h = run.sample.h;
  // No temperature has been read yet: the densities of the header line are 0.
  out_printf(out, kMuhHeaderFormat, h.Sample.c_str(), h.xc, 0.0, 0.0, run.s.B, run.s.phbo.c_str(),
             run.s.tab.c_str(), h.Ds, h.Dp1, h.Dd, h.As, h.Ap1, h.Ad);
  out_printf(out, "%s", kMuhColumnsText);
}

void write_mobility_row(OutFile& out, double T, const KinResults& r) {
  out_printf(out, kMuhRowFormat, T, r.mhn1, r.mhds1, r.mhas1, r.mhdp1, r.mhap1, r.mhd21, r.mhd11,
             r.mha21, r.mha11, r.mhn2, r.mhds2, r.mhas2, r.mhdp2, r.mhap2, r.mhd22, r.mhd12,
             r.mha22, r.mha12, r.mhh1, r.mhl1, r.mhh2, r.mhl2);
}

void set_drift_values(const KinConstants& k, KinResults& r) {
  const AllDataBlock& b = k.b;
  r.ntot_mobl = b.nmob + (b.ds1mp + b.ds1mn) + (b.Dpmp + b.Dpmn) + b.d1mp + b.d2mp;
  r.mdrift = r.ntot_mobl > 0.0
                 ? (r.cec + r.ceDs + r.ceDp + r.ceD2 + r.ceD1) * 6.2415093e16 / r.ntot_mobl
                 : 0.0;
  // A conductivity so small that its inverse overflows defines no resistivity either.
  const double ro0 = r.sigm0 > 0.0 ? 100.0 / r.sigm0 : HUGE_VAL;
  r.ro0 = std::isfinite(ro0) ? ro0 : kHallSentinel;
}

KinStoreRow make_store_row(const KinConstants& k, const KinResults& r) {
  const AllDataBlock& b = k.b;
  KinStoreRow s;
  s.T = k.T;
  s.invT = 1.0 / k.T;
  s.R_H = r.R_H;
  s.sigm0 = r.sigm0;
  s.sigmB = r.sigmB;
  s.nhall = r.nhall;
  s.nmob = b.nmob;
  s.ntot_mobl = r.ntot_mobl;
  s.ds1m = b.ds1mp + b.ds1mn;
  s.dp1m = b.Dpmp + b.Dpmn;
  s.mdrift = r.mdrift;
  s.ro0 = r.ro0;
  s.epso = k.epso;
  s.phhmob = b.phhmob;
  s.plhmob = b.plhmob;
  s.mob_Hall = r.mob_Hall;
  s.RHsig0 = r.RHsig0;
  s.mud_c = r.mud_c;
  s.mud_hh = r.mud_hh;
  s.mud_lh = r.mud_lh;
  s.meo = b.meo;
  s.mbDs1 = b.mbDs1;
  return s;
}

void write_rzulplot_tables(OutFile& out, const KinRun& run, const KinStore& store) {
  const AllDataHeader& h = run.sample.h;
  const KinSettings& s = run.s;
  const double sf = s.sign_factor;
  out_printf(out, kRzulplotHeaderFormat, h.Sample.c_str(), h.xc, s.B, s.tab.c_str(), h.Ds, h.As,
             h.Dd, h.Ad, h.Dp1, h.Ap1, -(h.sec + 0.67), -(h.shv + 0.67), h.eDp10, h.eAp10);
  out_printf(out, kRzulplotLegendFormat, h.ib_spin, s.irev251, s.phbo.c_str(), s.coefNeutral,
             s.coefNeutralH, h.gDEF_gk_limit, h.gDEF_zw_limit, h.gPARAM_cb_ib, h.P);
  for (const KinStoreRow& r : store.rows) {
    out_printf(out, kRzulplotRow1Format, r.T, r.invT, signed_for_plot(r.R_H * 1e6, sf),
               r.sigm0 / 100.0, r.sigmB / 100.0, r.nhall, r.nmob, r.ntot_mobl, r.ds1m, r.dp1m,
               r.mdrift, r.ro0, r.epso);
  }
  out_printf(out, "%s", kRzulplotTableGap);
  out_printf(out, "%s", kRzulplotColumns2Text);
  for (const KinStoreRow& r : store.rows) {
    const double mH = signed_for_plot(r.mob_Hall * 1e4, sf);
    const double RHsig = signed_for_plot(r.RHsig0 * 1e4, sf);
    const double md = signed_for_plot(r.mud_c * 1e4, sf);
    const double Atot = std::fabs(ratio_or_sentinel(mH, r.mdrift));
    const double ne_t = std::isfinite(std::fabs(mH / r.mdrift) * r.nhall)
                            ? std::fabs(mH / r.mdrift) * r.nhall
                            : kHallSentinel;
    // Landau fields: the induction at which the cyclotron energy of the band
    // mass equals kT.
    out_printf(out, kRzulplotRow2Format, r.T, r.invT, r.phhmob, r.plhmob, mH, RHsig, md,
               r.mud_hh * 1e4, r.mud_lh * 1e4, (r.mob_Hall * s.B) * (r.mob_Hall * s.B),
               r.meo * 8.62e7 * 8.617e-5 * r.T * 1e-4, r.mbDs1 * 8.62e7 * 8.617e-5 * r.T * 1e-4,
               ratio_or_sentinel(mH, md), Atot, ne_t);
  }
}

WholeFile write_rzulplot_file(const std::string& path, const KinRun& run, const KinStore& store) {
  // A write-protected table of an earlier run is not replaced behind the
  // user's back.
  OutFile out;
  if (!out_open_replace(out, path)) return WholeFile::cannot_create;
  write_rzulplot_tables(out, run, store);
  return out_commit(out) ? WholeFile::ok : WholeFile::not_written;
}

void flush_or_exit(OutFile& out, char drive) {
  out_flush(out);
  if (out.f && std::ferror(out.f) == 0) return;
  const char letter[2] = {drive, '\0'};
  const std::string& name = out.final_path.empty() ? out.path : out.final_path;
  stop_printf(1, kNotWrittenFormat, name.c_str(), letter);
}
