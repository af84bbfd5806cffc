#include "xsecfit/tables.h"

#include <cmath>

#include "xsecfit/messages.h"

const double kK12Grid[kK12Count] = {
    4e-5, 5e-5, 6e-5, 8e-5, 1e-4, 2e-4, 3e-4, 4e-4, 5e-4, 6e-4, 8e-4, 0.001, 0.002, 0.003, 0.004,
    0.005, 0.006, 0.008, 0.01, 0.02, 0.03, 0.04, 0.05, 0.06, 0.08, 0.1, 0.2, 0.3, 0.4, 0.5,
    0.6, 0.8, 1, 2, 3, 4, 5, 6, 8, 10, 12, 14, 20, 30, 40};

double xsec_epso(double xc, double T) {
  const double epso_CdTe = ((5.5e-9 * T - 7.4e-8) * T + 0.00215) * T + 9.81316;
  return 20.0 - (20.0 - epso_CdTe) * xc;
}

double xsec_epsin(double xc) { return 15.2 - (13.0 - 4.93 * xc) * xc; }

double kane_mixing(double EgDel) {
  const double a = 1.5 * EgDel + 1.0;
  const double b = EgDel + 1.0;
  const double c = 1.0 / (a * b);
  return (16.0 * a / b - 8.0 / b + c) * c / 9.0;
}

XsecBand cband_of(const AllDataBlock& b, double epso) {
  XsecBand band;
  const double m = b.meo;
  const double u = (m / b.T) / (epso * epso);
  band.bc.kq = b.beta_c * 80554.8422 * u;
  band.bc.alfa = b.beta_c;
  band.bc.alfa2 = 2.0 * b.beta_c;
  band.bc.bscr = b.rdeb * b.rdeb * b.T * m * 904711098000.0;
  band.bc.bet1 = b.bet1;
  band.bc.kane_c = kane_mixing(b.EgDel);
  band.bc.afac = u * u * 5594504160.0;
  band.R1 = b.rdeb * 67490212.1 * m / epso;
  band.band_flag = 0;
  band.mass = m;
  return band;
}

XsecBand impurity_band_of(const AllDataBlock& b, double epso, double mb, double eb) {
  XsecBand band;
  const double u_b = (mb / b.T) / (epso * epso);
  band.zbfs = eb / b.kt;
  band.fer = b.eta1 - band.zbfs;
  band.bc.kq_ib = u_b * 20138.71054;
  band.bc.afac_ib = u_b * u_b * 5594504160.0;
  band.bc.bscr_ib = mb * b.T * 904711098000.0 * (b.rdeb * b.rdeb);
  band.bc.ib_corr = 0;
  band.R1 = b.rdeb * 67490245.0 * mb / epso;
  band.band_flag = 1;
  band.mass = mb;
  return band;
}

bool impurity_tables_wanted(const AllDataBlock& b) { return b.ds1mp - b.ds1mn > 1e-4; }

XsecRow xsec_row(const XsecBand& band, const xsec_mode& mode, double k12) {
  XsecRow r;
  r.k12 = k12;
  const a1_pair a = a1_charged(band.bc, mode, band.band_flag, band.R1, k12, 1.0);
  r.repuls = a.repuls;
  r.attract = a.attract;
  r.born = a1_born(band.bc, band.band_flag, k12, 1.0, &r.Fcc);
  // The reduced energy of the wave vector: the Kane dispersion solved for
  // E/kT in the conduction band, the parabolic measure in an impurity band.
  if (band.band_flag == 0) {
    r.z = (std::sqrt(k12 * band.bc.kq + 1.0) - 1.0) / band.bc.alfa2;
  } else {
    r.z = k12 * band.bc.kq_ib;
  }
  return r;
}

namespace {

int not_finite(std::initializer_list<double> values) {
  int n = 0;
  for (double v : values) {
    if (!std::isfinite(v)) ++n;
  }
  return n;
}

int write_rows(OutFile& out, const XsecBand& band, const xsec_mode& mode) {
  int bad = 0;
  out_printf(out, "%s", kXsecColumnsLine);
  for (double k12 : kK12Grid) {
    const XsecRow r = xsec_row(band, mode, k12);
    out_printf(out, kXsecRowFormat, r.k12, r.z, r.repuls, r.attract, r.born, r.Fcc);
    bad += not_finite({r.z, r.repuls, r.attract, r.born, r.Fcc});
  }
  return bad;
}

}  // namespace

int write_xsec_file(OutFile& out, const ScatterSettings& s, const AllDataHeader& h,
                    const AllDataBlock& b) {
  const xsec_mode mode = make_xsec_mode(s.phbo, s.k12B0_);
  out_printf(out, "%s", kXsecTitle);
  write_sample_echo(out, h);
  out_printf(out, kXsecSettingsFormat, s.dedis, xsec_epsin(h.xc), s.phbo.c_str(), s.jibc, 1, 1.0,
             s.k12B0_);
  out_printf(out, "%s", kScatterJibcNote);
  out_printf(out, "%s", kXsecIrevNote);
  out_printf(out, "%s", kScatterK12B0Note);
  out_printf(out, "%s", mechanism_line(s.tab, 0));

  const double epso = xsec_epso(h.xc, b.T);
  int bad = 0;

  const XsecBand cb = cband_of(b, epso);
  out_printf(out, kXsecCbandHeaderFormat, b.T, 1.0, b.meo, epso, b.rdeb, cb.R1, b.eta1);
  bad += not_finite({epso, cb.R1}) + write_rows(out, cb, mode);
  out_printf(out, "\n\n");

  if (!impurity_tables_wanted(b)) return bad;

  const XsecBand ds1 = impurity_band_of(b, epso, b.mbDs1, b.ebDs1);
  out_printf(out, kXsecDs1HeaderFormat, b.T, 1.0, ds1.mass, epso, b.rdeb, ds1.R1, ds1.fer,
             ds1.zbfs);
  bad += not_finite({ds1.R1, ds1.fer, ds1.zbfs}) + write_rows(out, ds1, mode);
  out_printf(out, "\n\n");

  // The Dd4 band is the band of the doubly charged donors' first level, Dd11.
  const XsecBand dd4 = impurity_band_of(b, epso, b.mbDd11, b.ebDd11);
  out_printf(out, kXsecDd4HeaderFormat, b.T, 1.0, dd4.mass, epso, b.rdeb, dd4.R1, dd4.fer,
             dd4.zbfs);
  bad += not_finite({dd4.R1, dd4.fer, dd4.zbfs}) + write_rows(out, dd4, mode);
  out_printf(out, "\n");
  return bad;
}
