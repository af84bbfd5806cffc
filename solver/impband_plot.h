#ifndef SOLVER_IMPBAND_PLOT_H_
#define SOLVER_IMPBAND_PLOT_H_

#include <string>

// The plot file of the band Ds1: its smeared density of states times the Fermi
// factor, and the same without smearing, over the reduced energy z (units of
// kT, counted from the middle of the band), sampled on the support of the band
// integrand in 551 steps from one step above its lower end.

constexpr char kFimpusFileName[] = "Fimpus_iband.txt";

// First header: T, kT, Nt = Ds, SNt (part of the band below the conduction
// band edge), zb and zw of Ds1, and Zmax_ (always 0).
constexpr char kFimpusHeader1[] =
    " Примесная зона Ds1 с учётом функции распределения fo(mu). Подинтегральные функции fimpus единицах C0*kT,\n fimpus0 - чистая плотность состояний без учёта множителя Mbo**3/2!!!\n C0=1/4*[2*m0/(h**2*pi)]**3/2*Mbo**3/2*sqrt(gk*kT), т. е. тоже без учёта множителя Mbo**3/2!!!\nT=%-.3f kT=%-.4e Nt=%-.4e SNt=%-.4e zb_ib(c=0)=%-.4e zw=%-.4e Zmax_=%-.4e\n";
// Second header: the Fermi level from the band middle e0, gk, and the mobility
// edges -L and +L.
constexpr char kFimpusHeader2[] =
    " F.lev.iband=%-.4e gk=%-.4e amobl=%-.4e bmobl=%-.4e mg_overib = 1 and 0\n    z; fimpus; fimpus0, когда gk = 0\n";
// One row: z, fimpus(z), fimpus0(z).
constexpr char kFimpusRow[] = "%-.4e;%-.4e;%-.4e\n";

// At most this many rows: z = lo + k*i for i = 1, 2, ... while z <= hi + k,
// with k = (hi - lo)/551 (552 rows, one more or less by rounding).
constexpr int kFimpusSteps = 551;
constexpr int kFimpusMaxRows = kFimpusSteps + 8;

// Everything the file shows, gathered by the final occupation pass of Ds1.
struct FimpusPlot {
  double T = 0, kT = 0, Nt = 0, SNt = 0, zb = 0, zw = 0;
  double e0 = 0, gk = 0, L = 0;
  int rows = 0;
  double z[kFimpusMaxRows] = {};
  double fimpus[kFimpusMaxRows] = {};
  double fimpus0[kFimpusMaxRows] = {};
};

// Writes the plot file at path, replacing an existing file only when the new
// one is complete. Returns false, leaving the older file as it was, when the
// file cannot be created or written.
bool write_fimpus_plot(const std::string& path, const FimpusPlot& plot);

#endif  // SOLVER_IMPBAND_PLOT_H_
