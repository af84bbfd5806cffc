#include "prep/quorin_record.h"

#include "zonfer/inputfiles.h"

void set_first_run_defaults(QuorinRecord& r) {
  SampleParams& p = r.p;
  p.tab = "npme";
  p.output_filename = kSampleFileName;
  p.Sample = "Probe00";
  p.ib_spin = 0;

  // Tolerances of the Fermi level, the concentrations, the screening length,
  // the quadratures and the double-charged normalisation.
  p.e = 1e-4;
  p.re = 3e-5;
  p.erd = 0.002;
  p.rel1 = p.rele = p.reld = 2e-6;
  p.rels = 0.001;

  // Kane matrix element and the linear-in-xc coefficients of the remote-band
  // parameters M, L-M-N, A' and L'.
  p.Pkane = 8.4e-8;
  r.kane = usual_kane_inputs();

  p.rdeb = 3.5e-6;

  // Ground-state scale factors of the double-charged centers and the radius
  // factors of the excited states.
  p.Helid = p.Helia = 4;
  p.Held = p.Hela = 1;
  p.ab2Ds = p.ab2As = p.ab2D1 = p.ab2A1 = 4;
  p.abeD2 = p.abeA2 = 2.5;
  p.abeD1 = p.abeA1 = 0.5752;

  // Ground-state degeneracies; the excited-state factors stay 0.
  p.gDo10 = p.gDd10 = 2;
  p.gDd20 = 1;
  p.gAo10 = p.gAd10 = 4;
  p.gAd20 = 6;
  p.ggDs = p.gDs = p.ggD11 = p.gD11 = p.ggD21 = p.gD21 = 0;
  p.ggAs = p.gAs = p.ggA01 = p.gA01 = p.ggA11 = p.gA11 = 0;

  p.Tim = 700;
  p.etah = -2;
  p.pri = 0.2;

  p.sDs1 = p.sDp1 = p.sDd1 = p.sDd2 = p.sec = 0;
  p.sAs1 = p.sAp1 = p.sAd1 = p.sAd2 = p.shv = 0;

  p.gDEF_gk_limit = p.gDEF_zw_limit = 0.0025;
  p.gPARAM_cb_ib = 2.5e-4;
}

std::string drive_name(const QuorinRecord& r) { return std::string(1, r.drive); }
