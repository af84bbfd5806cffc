#include "kinetics/ib_plots.h"

#include <cstdio>
#include <cstdlib>

#include "common/console.h"
#include "common/drive.h"
#include "common/messages.h"
#include "common/stop.h"
#include "common/text.h"

namespace {

constexpr char kSampleLine[] =
    " sampl=%-s xc=%-.4f ds=%-.4e as=%-.4e\n dd=%-.4e ad=%-.4e dp1=%-.4e ap1=%-.4e \n";
constexpr char kMuLegend[] =
    "mu(1/2band) - приведенный уровень Ферми, отсчитываемый от середины зоны.\n";

constexpr char kLbsuviBand[] = " T=%-.3f slim_=%-.4e zb=%-.4e zw2=%-.4e mu(1/2band)=%-.4e\n";
constexpr char kLbsuviBounds[] = " a=%-.4e b_=%-.4e\n";
constexpr char kLbsuviDerivative[] =
    "1/q = 1./(2.*(1.+cosh(c_))) - производная статистического множителя.\n";
constexpr char kLbsuviColumns[3][24] = {"  z;Lbsuvi140;  1/q\n", "  z;Lbsuvi141;  1/q\n",
                                        "  z;Lbsuvi251;  1/q\n"};
constexpr char kRow3[] = "%-.4e;%-.4e;%-.4e\n";

constexpr char kMltbiBand[] =
    " T=%-.3f  slim_=%-.4e  gk=%-.4e zb=%-.4e zw2=%-.4e mui(1/2band)=%-.4e \n";
constexpr char kMltbiBounds[] = "a=%-.4e b_=%-.4e\n z=ztau;ksit=z/gk;Интеграл[Ltbi251(ksi)]\n";
constexpr char kMltbiRow[] = "%-.4e;%-.7e;%-.7e\n";

constexpr char kMtauSample[] =
    " sampl=%-s xc=%-.4f ds=%-.4e as=%-.4e dd=%-.4e ad=%-.4e dp1=%-.4e ap1=%-.4e \n";
constexpr char kMtauBand[] =
    " *** gk=0! *** T=%-.3f  zb=%-.4e zw2=%-.4e mu(1/2band)=%-.4e mu(1/2band) - приведенный "
    "уровень Ферми, отсчитываемый от середины зоны.\n  tau(zw2)=%-.4e\n z; tau; roz; "
    "(DE/dk)**2;Ltbi140(gk=0);Ltbi141(gk=0)\n";
constexpr char kMtauRow[] = "%-.4e;%-.7e;%-.7e;%-.7e;%-.7e;%-.7e\n";

// The plot goes into a temporary file of a unique name beside its final name
// (out_open_replace); only a complete file replaces the old one.
struct PlotFile {
  OutFile out;
  std::string final_path;
  char drive[2] = {0, 0};
};

[[noreturn]] void plot_failed(PlotFile& p, const char* format, const std::string& path) {
  out_discard(p.out);
  stop_printf(1, format, path.c_str(), p.drive);
}

void plot_open(PlotFile& p, char drive, const char* name) {
  p.drive[0] = drive;
  p.final_path = drive_path(drive, name);
  if (!out_open_replace(p.out, p.final_path)) plot_failed(p, kAccessDeniedFormat, p.final_path);
}

void plot_close(PlotFile& p) {
  if (!out_commit(p.out)) plot_failed(p, kNotWrittenFormat, p.final_path);
}

void sample_lines(PlotFile& p, const IbPlotSample& s) {
  out_printf(p.out, kSampleLine, s.Sample.c_str(), s.xc, s.Ds, s.As, s.Dd, s.Ad, s.Dp1, s.Ap1);
}

}  // namespace

void write_lbsuvi_plot(const IbPlotSample& s, const IbPlotBand& b, int sel, double lo, double hi,
                       const std::vector<IbRow3>& rows) {
  const int i = sel == 140 ? 0 : (sel == 141 ? 1 : 2);
  PlotFile p;
  plot_open(p, s.drive, kLbsuviNames[i]);
  sample_lines(p, s);
  out_printf(p.out, kLbsuviBand, b.T, b.slim_, b.zb, b.zw2, b.mu);
  out_printf(p.out, kLbsuviBounds, lo, hi);
  out_printf(p.out, " %s", kMuLegend);
  // The derivative line of the 140 file is indented by one blank, the others by two.
  out_printf(p.out, i == 0 ? " %s" : "  %s", kLbsuviDerivative);
  out_printf(p.out, "%s", kLbsuviColumns[i]);
  for (const IbRow3& r : rows) out_printf(p.out, kRow3, r.z, r.v1, r.v2);
  plot_close(p);
}

void write_mltbi_plot(const IbPlotSample& s, const IbPlotBand& b, double lo, double hi,
                      const std::vector<IbRow3>& rows) {
  PlotFile p;
  plot_open(p, s.drive, kMltbiName);
  sample_lines(p, s);
  out_printf(p.out, kMltbiBand, b.T, -b.slim_, b.gk_c, b.zb, b.zw2, b.mu);
  out_printf(p.out, "%s", kMuLegend);
  out_printf(p.out, kMltbiBounds, lo, hi);
  for (const IbRow3& r : rows) out_printf(p.out, kMltbiRow, r.z, r.v1, r.v2);
  plot_close(p);
}

void write_mtau_plot(const IbPlotSample& s, const IbPlotBand& b, double tau_zw2,
                     const std::vector<IbRow6>& rows) {
  PlotFile p;
  plot_open(p, s.drive, kMtauName);
  out_printf(p.out, kMtauSample, s.Sample.c_str(), s.xc, s.Ds, s.As, s.Dd, s.Ad, s.Dp1, s.Ap1);
  out_printf(p.out, kMtauBand, b.T, b.zb, b.zw2, b.mu, tau_zw2);
  for (const IbRow6& r : rows) out_printf(p.out, kMtauRow, r.z, r.tau, r.roz, r.dedk2, r.L140, r.L141);
  plot_close(p);
}
