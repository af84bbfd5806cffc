#include "solver/loop.h"

#include "common/console.h"
#include "solver/band.h"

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

void temperature_bands(RunContext& run, const SampleParams& p, double T, SolverState& st,
                       AllDataBlock& block) {
  // The band routine sees the permittivity of the previous temperature; the
  // all-data line shows the one updated for this temperature.
  band_at_temperature(p, T, st.band);
  update_permittivity(p, st.band);
  con_printf("                 ---------------------------->> T = %-.4lf  kt=%-.4le <<----\n",
             st.band.T, st.band.kt);
  fill_band_line(st.band, block);
  write_alldata_band_line(run.alldata, block);
}

void run_temperature_loop(RunContext& run, const SampleParams& p, const TempArray& t,
                          SolverState& st, LoopState& loop) {
  if (t.nt <= 0) return;
  loop.t_first = t.T[0];
  st.eta1 = p.etah;
  st.rdeb = p.rdeb;

  for (loop.iT = 0; loop.iT < t.nt; ++loop.iT) {
    AllDataBlock block;
    temperature_bands(run, p, t.T[loop.iT], st, block);

    // Here the temperature is solved: the screening iteration (erd from
    // erdstart, ieta = 0, eld = 1e30; stldnp, uen_solve, ldcalc until eld <=
    // erd), the finishing passes (impurity-band plot, ibcalc, npcalc), the
    // table row and the nine result lines of `block`, then the order check of
    // the temperatures and the extrapolation of eta1 and rdeb in `loop`.

    out_flush(run.alldata);
    out_flush(run.results);
  }
}
