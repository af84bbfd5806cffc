#include "solver/loop.h"

#include <cmath>

#include "common/console.h"
#include "common/stop.h"
#include "solver/band.h"
#include "solver/block_values.h"
#include "solver/carriers.h"
#include "solver/cbplot.h"
#include "solver/dblband.h"
#include "solver/header_values.h"
#include "solver/impband.h"
#include "solver/neutrality.h"
#include "solver/results.h"
#include "solver/dfnhg_plot.h"
#include "solver/screening.h"

void fill_band_line(const BandState& band, AllDataBlock& block) {
  block.T = band.T;
  block.bet1 = band.bet1;
  block.Eg = band.Eg;
  block.meo = band.meo;
  block.mlohb = band.mlohb;
  block.beta_c = band.beta_c;
  block.beta_lh = band.beta_lh;
  block.EgDel = band.EgDel;
  block.kt = band.kt;
  block.epso300K = band.epso300K;
  block.rb0dp1 = band.rb0dp1;
  block.rb0ap1 = band.rb0ap1;
  block.rb0ao = band.rb0ao;
  block.rb0d = band.rb0d;
  block.rb0a = band.rb0a;
  block.eAo = band.eAo;
  block.eApu = band.eApu;
  block.deD = band.deD;
}

void temperature_bands(const SampleParams& p, double T, SolverState& st, AllDataBlock& block) {
  // The band routine sees the permittivity of the previous temperature; the
  // all-data line shows the one updated for this temperature.
  band_at_temperature(p, T, st.band);
  update_permittivity(p, st.band);
  if (!st.silent)
    con_printf("                 ---------------------------->> T = %-.4lf  kt=%-.4le <<----\n",
               st.band.T, st.band.kt);
  fill_band_line(st.band, block);
  // The Kane model of the bands needs an open gap: at or below zero the light
  // holes get a mass of the wrong sign, their density of states the square
  // root of a negative number, and every statistic after it is no number.
  if (!(st.band.Eg > 0.0)) {
    stop_printf(kNoGapExitCode, kNoGapFormat, T, st.band.Eg, p.xc);
  }
  stop_if_not_finite(block, 0, kAllDataBandValues);
}

void stop_if_not_finite(const AllDataBlock& block, int from, int to) {
  const int i = alldata_block_nonfinite(block, from, to);
  if (i < 0) return;
  stop_printf(1, kNotFiniteFormat, block.T, alldata_block_value_name(i),
              alldata_block_value(block, i));
}

void screening_update(double ld, double& rdeb, LoopState& loop) {
  loop.eld = std::fabs(ld - rdeb) / ld;
  double m = rdeb;
  if (loop.eld <= loop.erd) {
    rdeb = ld;
    return;
  }
  if (loop.eld > 4) m = (rdeb + ld) / 2.0;
  ++loop.ieta;
  if (loop.ieta <= 50) {
    if (loop.ieta >= 35) loop.erd *= 1.09;
    else if (loop.ieta >= 27) loop.erd *= 1.08;
    else if (loop.ieta >= 19) loop.erd *= 1.05;
    else if (loop.ieta >= 11) loop.erd *= 1.02;
    rdeb = ld;
  } else {
    // erd grows by 10 % per step, so the iteration always ends.
    loop.erd *= 1.1;
    rdeb = (ld + m) / 2.0;
    if (loop.eld < 0.001) loop.erd = 0.001;
  }
}

namespace {

const char kOverlapFormat[] =
    "Не перекрыто: SNDs1=%-.4le SNDp1=%-.4le SNAs1=%-.4le SNAp1=%-.4le >> T=%-.1lf <<\n"
    "Перекрыто:    OvDs1=%-.4le OvDp1=%-.4le OvAs1=%-.4le OvAp1=%-.4le\n"
    "Сумма:        SmDs1=%-.4le SmDp1=%-.4le SmAs1=%-.4le SmAp1=%-.4le\n\n";

void print_overlaps(const ImpBands& ib, double T) {
  con_printf(kOverlapFormat, ib.oDs1.SN, ib.oDp1.SN, ib.oAs1.SN, ib.oAp1.SN, T, ib.oDs1.Ov,
             ib.oDp1.Ov, ib.oAs1.Ov, ib.oAp1.Ov, ib.oDs1.Ov + ib.oDs1.SN,
             ib.oDp1.Ov + ib.oDp1.SN, ib.oAs1.Ov + ib.oAs1.SN, ib.oAp1.Ov + ib.oAp1.SN);
}

// The screening radius assumed by the levels and the one the solution implies
// are iterated to agree within erd. A slow iteration loosens erd step by step;
// from the 51st damped step on the new radius is averaged with the old one.
void screening_iteration(RunContext& run, SampleParams& p, SolverState& st, LoopState& loop,
                         Screening& scr) {
  const DfnhgPlotRequest dfnhg_plot{run.opt.tm4};
  loop.erd = p.erdstart;
  loop.ieta = 0;
  loop.eld = 1e30;
  while (loop.eld > loop.erd) {
    // From the 51st damped step on erd grows by 10 % a step and meets any
    // finite change within some 7000 steps; a screening length that has not
    // settled long before that will not settle at all.
    if (loop.ieta >= kMaxDampedScreeningSteps) {
      stop_printf(1, kScreeningUnsettledFormat, st.band.T, loop.ieta, st.rdeb, loop.eld);
    }
    if (!st.quiet) con_printf("\nЦикл по рад.эранир.: Before stldnp:  (10,18,26,34,[50])  ieta=%-d\n",
               loop.ieta);
    stldnp(p, run.num, loop, st);
    if (!st.quiet) con_printf("\nРешаем УЭН: После stldnp: eta1=%-le rdeb=%-le f_00=%-le\n", st.eta1, st.rdeb,
               st.f_00);
    uen_solve(p, run.num, st);
    loop.na_ld = st.ch.na;
    loop.ptot = st.ph;
    loop.pd_ld = st.ch.pd;
    loop.npd_sum = st.ch.na + st.ch.pd;
    if (!st.quiet) con_printf("\nУЭН решено: (вход.)rdeb=%-le eta1=%-le met1=%-le f_e=%-le\n", st.rdeb, st.eta1,
               st.met1, st.f_e);

    ldcalc(st.band, p, run.num, st, loop.pd_ld, loop.na_ld, scr);
    if (dfnhg_plot_due(dfnhg_plot, st.band.T)) write_dfnhg_plot(st.band, p, run.num, st);
    const double ld = scr.ld;
    screening_update(ld, st.rdeb, loop);
    if (!st.quiet) con_printf("После ldcalc: (нов.)ld=%-le  (новая)eld=%-lg (желаемая)erd=%-lg\n", ld, loop.eld,
               loop.erd);
    if (!st.quiet) print_overlaps(st.ib, st.band.T);
  }
  const ReducedBands& rb = st.rb;
  if (!st.quiet)
    con_printf(
      "Цикл по рад.эранирования закончен:\noverlapds1_c=%-.3le overlapdp1_c=%-.3le "
      "overlapas1_v=%-.3le overlapap1_v=%-.3le in eV\n        wds1=%-.3le         wdp1=%-.3le "
      "        was1=%-.3le         wap1=%-.3le in eV\n\n",
      rb.overlapds1_c, rb.overlapdp1_c, rb.overlapas1_v, rb.overlapap1_v, st.ib.Ds1.w,
      st.ib.Dp1.w, st.ib.As1.w, st.ib.Ap1.w);
}

// The final passes of a temperature with the solved Fermi levels: the
// impurity bands split into localized and mobile parts, the neutral centers,
// and the free carriers split at the percolation levels.
void finish_temperature(RunContext& run, SampleParams& p, SolverState& st, const LoopState& loop,
                        FinishValues& fv) {
  const double T = st.band.T;
  band_occupation_plot(st.band, p, st.fl, st.rb, run.num, st.eta1, st.met1, p.rele, run.opt.tm5,
                       run.opt.drive, st.ib, st.ch);
  fv.Dsn2 = p.Ds - st.ch.pdo - st.ib.oDs1.n;
  fv.Asn2 = p.As - st.ch.nao - st.ib.oAs1.n;
  ibcalc(st.band, p, st.lev, st.fl, run.num, p.rels, st.eta1, st.met1, p.rele, 1, st.db, st.ch);
  fv.pDd2_2 = st.ch.pdd2 / 2.0;
  fv.nAd2_2 = st.ch.nad2 / 2.0;
  // Without double-charged centers the band bottoms show the isolated levels.
  if (p.Dd < 1e5) {
    st.db.Dd11.eb = st.lev.e1Dd1;
    st.db.Dd2.eb = st.lev.e1Dd2;
  }
  if (p.Ad < 1e5) {
    st.db.Ad11.eb = st.lev.e1Ad1;
    st.db.Ad2.eb = st.lev.e1Ad2;
  }
  fv.Ddn2 = 0;
  fv.Adn2 = 0;
  if (fv.Dsn2 <= 0) fv.Dsn2 = 0;
  if (fv.Asn2 <= 0) fv.Asn2 = 0;

  const Charged& ch = st.ch;
  if (!st.quiet) con_printf("После ibcalc:.....\n");
  if (!st.quiet) con_printf("pdo=%-.7le pdd11=%-.7le pdd12=%-.7le pdd2=%-.7le\n", ch.pdo, ch.pdd11, ch.pdd12,
             ch.pdd2);
  if (!st.quiet) con_printf("pdp1=%-.7le pd=%-.7le ds1lp=%-.5le ds1mp=%-.5le ds1mn=%-.5le\n", ch.pdp1, ch.pd,
             st.ib.oDs1.lp, st.ib.oDs1.mp, st.ib.oDs1.mn);
  if (!st.quiet) con_printf("nao=%-.7le nad11=%-.7le nad12=%-.7le nad2=%-.7le\n", ch.nao, ch.nad11, ch.nad12,
             ch.nad2);
  if (!st.quiet) con_printf("nap1=%-.7le na=%-.7le\n", ch.nap1, ch.na);
  if (!st.quiet) con_printf("pdorelx=%-.7le pdp1relx=%-.7le naorelx=%-.7le nap1relx=%-.7le\n", st.ib.pdorelx,
             st.ib.pdp1relx, st.ib.naorelx, st.ib.nap1relx);
  if (!st.quiet) print_overlaps(st.ib, T);

  const CbPlotRequest cb_plot{run.opt.drive, run.opt.tm4, st.ib.Ds1.mb, st.MaxFnhg_cb};
  npcalc(st.band, p, run.num, st.eta1, st.met1, st.fl, st.rb, loop.ptot, st.fc);
  if (cb_plot_due(cb_plot, st.band.T))
    write_cb_plot(cb_plot, st.band, p, run.num, st.eta1, st.fl, st.rb);
  if (!st.quiet) con_printf("После npcalc: nmob=%-.4le dsn1=%-.4le ptot=%-.4le pd=%-.4le na=%-.4le\n\n",
             st.fc.nmob, st.ib.oDs1.n, loop.ptot, ch.pd, ch.na);
  if (!st.quiet) print_overlaps(st.ib, T);
}

// Order check of the array and the linear extrapolation of eta1 and rdeb in T
// that gives the start values of the next temperature.
void next_temperature_start(const SolverState& st, LoopState& loop) {
  const double T = st.band.T;
  if (loop.iT == 0) {
    loop.eta1_prev = st.eta1;
  } else {
    const bool second = loop.iT == 1;
    const double before = second ? loop.t_first : loop.t_prev;
    if (T >= before) {
      stop_printf(second ? 55 : 56, kOrderErrorFormat, T);
    }
    const double dT = before - T;
    loop.eta_slope = (loop.eta1_prev - st.eta1) / dT;
    loop.eta_icpt = st.eta1 - loop.eta_slope * T;
    loop.rdeb_slope = (loop.rdeb_prev - st.rdeb) / dT;
    loop.rdeb_icpt = st.rdeb - loop.rdeb_slope * T;
    loop.t_prev = T;
    loop.eta1_prev = st.eta1;
  }
  loop.rdeb_prev = st.rdeb;
}

}  // namespace

void begin_temperatures(const SampleParams& p, double T_first, SolverState& st, LoopState& loop) {
  loop.t_first = T_first;
  st.eta1 = p.etah;
  st.rdeb = p.rdeb;
}

void solve_temperature(RunContext& run, SampleParams& p, double T, SolverState& st,
                       LoopState& loop, AllDataBlock& block, Screening& scr) {
  temperature_bands(p, T, st, block);
  screening_iteration(run, p, st, loop, scr);
  FinishValues fv;
  finish_temperature(run, p, st, loop, fv);

  fv.npd_sum = loop.npd_sum;
  fv.zld = scr.zld;
  fv.ccld = scr.ccld;
  fv.ccrld = scr.ccrld;
  fv.ldi = scr.ldi;
  fill_result_lines(st, p, fv, block);
  // A value that is no number never reaches a file: the run stops with the
  // temperatures before this one complete in both files.
  stop_if_not_finite(block, kAllDataBandValues, kAllDataBlockValues);
}

void end_temperature(const SolverState& st, LoopState& loop, const Screening& scr) {
  next_temperature_start(st, loop);
  if (!st.quiet) con_printf(kLdcalcReport, scr.ld, scr.zld, scr.ldi, scr.ccld, scr.ccrld, st.band.T);
}

void write_temperature_block(RunContext& run, const AllDataHeader& h, const AllDataBlock& block) {
  // The whole block goes out at once, so a run that stops inside a
  // temperature leaves complete blocks only.
  write_alldata_band_line(run.alldata, block);
  write_table_row(run.results, run.key, h, block, TableWriter::solver);
  write_alldata_result_lines(run.alldata, block);
}

void run_temperature_loop(RunContext& run, SampleParams& p, const TempArray& t, SolverState& st,
                          LoopState& loop) {
  if (t.nt <= 0) return;
  begin_temperatures(p, t.T[0], st, loop);
  const AllDataHeader h = make_alldata_header(p, t.nt);

  for (loop.iT = 0; loop.iT < t.nt; ++loop.iT) {
    AllDataBlock block;
    Screening scr;
    solve_temperature(run, p, t.T[loop.iT], st, loop, block, scr);
    write_temperature_block(run, h, block);
    // A run that stops later keeps every finished temperature on disk.
    out_flush(run.alldata);
    out_flush(run.results);
    ++run.blocks_written;
    end_temperature(st, loop, scr);
  }
}
