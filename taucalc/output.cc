#include "taucalc/output.h"

#include <cmath>
#include <initializer_list>

#include "common/scatter_dialog.h"
#include "taucalc/messages.h"

namespace {

int not_finite(std::initializer_list<double> values) {
  int n = 0;
  for (double v : values) {
    if (!std::isfinite(v)) ++n;
  }
  return n;
}

// A hole row: T, then every other value in the same short exponent form.
int write_hole_row(OutFile& out, std::initializer_list<double> values) {
  bool first = true;
  for (double v : values) {
    out_printf(out, first ? kTauRowFirstFormat : kTauRowNextFormat, v);
    first = false;
  }
  out_printf(out, "\n");
  return not_finite(values);
}

}  // namespace

void write_taucalc_head(OutFile& out, const TauSettings& s, const AllDataHeader& h,
                        const TauSample& smp) {
  static const char* const kTitles[] = {kTauTitleCband, kTauTitleDsband, kTauTitleHeavy,
                                        kTauTitleLight};
  static const char* const kHeaders[] = {kTauHeaderCband, kTauHeaderDsband, kTauHeaderHeavy,
                                         kTauHeaderLight};
  out_printf(out, "%s", kTitles[s.band_flag]);
  write_sample_echo(out, h);
  out_printf(out, kTauSettingsFormat, s.dedis, smp.epsin, s.phbo.c_str(), s.jibc, 1, 1.0,
             s.k12B0_);
  out_printf(out, "%s", kScatterJibcNote);
  out_printf(out, kTauIrevDebyeFormat, s.tetdc, s.tetdm, kEpsoCdTe, kEpsoHgTe, kEpsinCdTe,
             kEpsinHgTe);
  out_printf(out, "%s", kScatterK12B0Note);
  out_printf(out, "%s", mechanism_line(s.tab, s.band_flag));
  out_printf(out, "%s", kHeaders[s.band_flag]);
}

int write_cband_row(OutFile& out, const CBandRow& r) {
  out_printf(out, kTauRowCbandFormat, r.T, r.kt, r.t05, r.tion_05kT, r.t2, r.tpol_2kT, r.tion_2kT,
             r.t4, r.t6, r.TPO_CdTe, r.TPO_HgTe, r.Fpoct, r.Fpomt);
  return not_finite({r.T, r.kt, r.t05, r.tion_05kT, r.t2, r.tpol_2kT, r.tion_2kT, r.t4, r.t6,
                     r.TPO_CdTe, r.TPO_HgTe, r.Fpoct, r.Fpomt});
}

int write_dsband_row(OutFile& out, const DsBandRow& r) {
  out_printf(out, kTauRowDsbandFormat, r.T, r.zbfs, r.zw2, r.tion1_4, r.tpol1_4, r.taubw1_8,
             r.taubw1_4, r.taubw1_2);
  return not_finite(
      {r.T, r.zbfs, r.zw2, r.tion1_4, r.tpol1_4, r.taubw1_8, r.taubw1_4, r.taubw1_2});
}

int write_heavy_row(OutFile& out, const HeavyRow& r) {
  return write_hole_row(out, {r.T, r.kt, r.t05, r.t2, r.t4, r.t6, r.tdefHH, r.tflHH, r.tionHH,
                              r.tnpolHH, r.tpolHH, r.tneuHH, r.tdisHH, r.FacHH, r.FacHL, r.FccHH,
                              r.FccHL, r.FnopHHp, r.FnopHHm, r.FnopHLp, r.FnopHLm, r.FpoHHp,
                              r.FpoHHm});
}

int write_light_row(OutFile& out, const LightRow& r) {
  return write_hole_row(out, {r.T, r.kt, r.t05, r.t2, r.t4, r.t6, r.tdefLH, r.tflLH, r.tionLH,
                              r.tnpolLH, r.tpolLH, r.tneuLH, r.tdisLH, r.FacLL, r.FacLH, r.FccLL,
                              r.FccLH, r.FnopLLp, r.FnopLLm, r.FnopLHp, r.FnopLHm, r.FpoLHp,
                              r.FpoLHm, r.FdiLH});
}
