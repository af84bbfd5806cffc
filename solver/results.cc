#include "solver/results.h"

#include <cmath>

namespace {

// Header literals of the tables, in the order of TableKey after `none`.
const char* const kTableHeaders[] = {
    // npme
    "  T,K; nmob,cm-3;nloc,cm-3;phhmob,cm-3;phhloc,cm-3;plhmob,cm-3;plhloc,cm-3;gamma,eV;rdeb,cm;RH,cm^3/Cul;eta1(c=0);Eg,eV;meo\n",
    // ldio
    " Статистика заряженных доноров и акцепторов\n"
    "  zld - радиус экранирования носителями заряда зоны проводимости и валентной зоны\n"
    "  T,K;zld,cm;pDp1,cm-3;nAp1,cm-3;pDo,cm-3;pDd11;pDd12;pDd2/2;nAo,cm-3;nAd11;nAd12;nAd2/2\n",
    // dbml
    " Ds, Dp1 - концентр. в примесной зоне локализ.(l) и подвижн.(m), позит. эф. мас.(p) и негатив. эф. мас.(n) носителей;\n"
    "  T,K;Dsn1,cm-3;Dslp,cm-3;Dsmp,cm-3;Dsmn,cm-3;Dsln,cm-3;pDp1,cm-3;Dp1n,cm-3;Dplp,cm-3;Dpmp,cm-3;Dpmn,cm-3;Dpln,cm-3\n",
    // abml
    " As, Ap1 - концентр. в примесной зоне локализ.(l) и подвижн.(m), позит. эф. мас.(p) и негатив. эф. мас.(n) носителей\n"
    "  T,K;Asn1,cm-3;Aslp,cm-3;Asmp,cm-3;Asmn,cm-3;Asln,cm-3;nAp1,cm-3;Ap1n,cm-3;Aplp,cm-3;Apmp,cm-3;Apmn,cm-3;Apln,cm-3\n",
    // neut
    "  T,K;Dsn1,cm-3;Dsn2,cm-3;Ddn1,cm-3;Ddn2,cm-3;Asn1,cm-3;Asn2,cm-3;Adn1,cm-3;Adn2,cm-3;Dp1n,cm-3;Ap1n,cm-3;bet1(v=0)\n",
    // edon
    "  T,K;deD,eV;e1Ds,eV;e2Ds,eV;e1Dd1,eV;e2Dd1,eV;e1Dd2,eV;e2Dde,eV;e1Dde,eV;eDp1,eV;rdeb,cm;F(c=0),eV;Eg,eV\n",
    // eacc
    "  T,K;eAo,eV;eApu,eV;e1As,eV;e2As,eV;e1Ad1,eV;e2Ad1,eV;e1Ad2,eV;e2Ade,eV;e1Ade,eV;eAp1,eV;F(v=0),eV;Eg,eV\n",
    // rbdo
    " Боровские радиусы доноров, радиус экранирования и приведенный уровень Ферми\n"
    "  T,K;rb0d,cm;rDs1,cm;rDs2,cm;rDd11,cm;rDd21,cm;rDd12,cm;rDd2e,cm;rDd1e,cm;rDp1,cm;rdeb,cm;F(c=0),eV\n",
    // rbac
    " Боровские радиусы акцепторов, радиус экранирования и приведенный уровень Ферми\n"
    "  T,K;rb0a,cm;rAs1,cm;rAs2,cm;rAd11,cm;rAd21,cm;rAd12,cm;rAd2e,cm;rAd1e,cm;rAp1,cm;F(v=0),eV\n",
    // ibdo
    " eb, mb и w - энергия дна примесной зоны, эфф. масса на дне зоны и ширина зоны, соответственно.\n"
    "rdeb - радиус экранирования носителями заряда (суммарный), F - уровень Ферми.\n"
    "  T,K;ebDs1,eV;mbDs1;wDs1,eV;ebDs2,eV;mbDs2;wDs2,eV;ebDp1,eV;mbDp1;wDp1,eV;rdeb,cm;F(c=0),eV;meo\n",
    // ibac
    " eb, mb и w - энергия дна примесной зоны, эфф. масса на дне зоны и ширина зоны, соответственно\n"
    "  T,K;ebAs1,eV;mbAs1;wAs1,eV;ebAs2,eV;mbAs2;wAs2,eV;ebAp1,eV;mbAp1;wAp1,eV;rdeb,cm;F(v=0),eV;Eg,eV\n",
    // ddbl
    " Dd - концентрации в примесной зоне локализ.(l) и подвижн.(m), позит. эф. мас.(p) и негатив. эф. мас.(n) носителей\n"
    "  T,K;pDd11;d1lp,cm-3;d1mp,cm-3;d1mn,cm-3;d1ln,cm-3;Ddn1,cm-3;d2lp,cm-3;d2mp,cm-3;d2mn,cm-3;d2ln,cm-3;eta1(c=0)\n",
    // adbl
    " Ad - концентрации в примесной зоне локализ.(l) и подвижн.(m), позит. эф. мас.(p) и негатив. эф. мас.(n) носителей\n"
    "  T,K;nAd11;a1lp,cm-3;a1mp,cm-3;a1mn,cm-3;a1ln,cm-3;Adn1,cm-3;a2lp,cm-3;a2mp,cm-3;a2mn,cm-3;a2ln,cm-3;met1(v=0)\n",
    // ibdd
    " eb, mb и w - энергия дна примесной зоны, эфф. масса на дне зоны и ширина зоны, соответственно\n"
    "  T,K;ebDd11,eV;mbDd11;wDd11,eV;ebDd2,eV;mbDd2;wDd2,eV;rdeb,cm;F(c=0),eV\n",
    // ibad
    " eb, mb и w - энергия дна примесной зоны, эфф. масса на дне зоны и ширина зоны, соответственно\n"
    "  T,K;ebAd11,eV;mbAd11;wAd11,eV;ebAd2,eV;mbAd2;wAd2,eV;rdeb,cm;F(v=0),eV\n",
};

// Title and echo of the sample parameters; the same for both writers up to
// the two impurity-band lines at the end.
const char kTitle[] =
    "   ******  Kane model (Chakravarti).  Spherical bands.  CdHgTe   ******\n  Screening is selfconsistent. Impurity band screening has been included!  Deep centers - ground states only!\n\n";
const char kEchoBand[] =
    "  xc=%-.4f;Epcv=%-.4g;;;gDo10=%-.1f;ggDs=%-.1f;ggAs=%-.1f\n  P=%-.2e;Ds=%-.5e;;;gDd10=%-.1f;gDs=%-.1f;gAs=%-.1f\n";
const char kEchoRemote[] =
    "  M=%-.2g;As=%-.5e;;;gDd20=%-.1f;ggD21=%-.1f;ggA01=%-.1f\n  LMN=%-.3g;Dd=%-.5e;;;gAo10=%-.1f;gD21=%-.1f;gA01=%-.1f\n  L'=%-.3g;Ad=%-.5e;;;gAd10=%-.1f;ggD11=%-.1f;ggA11=%-.1f\n";
const char kEchoMass[] =
    "  mhh=%-.4f;e=%-.1g;;;gAd20=%-.1f;gD11=%-.1f;gA11=%-.1f\n  Del=%-.3f;re=%-.1g;;;Held=%-.1f;ab2Ds=%-.1f;abeD2=%-.1f\n";
const char kEchoScale[] =
    "  Helid=%-.2f;ao=%-.5e;;;Hela=%-.2f;ab2As=%-.1f;abeA2=%-.1f\n";
const char kEchoSample[] =
    "  Helia=%-.2f;Sample=%-s;;;abeD1=%-.4f;ab2D1=%-3.1f;Tim=%-.1f\n  epso300К=%-.3f;Tab=%-s;;;abeA1=%-.4f;ab2A1=%-3.1f;erd=%-.4f\n\n";
const char kEchoDeep[] =
    "eDp10=%-.3g;eAp10=%-.3g;;rel1=%-.1e;dv20=%-.2g;;Rdebstart=%-.1e\nDp1=%-.5e;Ap1=%-.5e;;reld=%-.1e;etah=%-.2g;;pri=%-.3g;rels=%-.1g\n";
const char kEchoBandsSolver[] =
    "gDp1=%-.1f;gAp1=%-.1f;;rele=%-.1e;sDs1=%-.3f;;sDp1=%-.3f;A'=%-.3g\nsDd1=%-.3f;sAs1=%-.3f;;sAp1=%-.3f;sec=%-.3f;CoefPercLevCBand=%.3g\ngDEF_gk_limit=%.3g;gDEF_zw_limit=%.3g;gPARAM_cb_ib=%.4g\n";
const char kEchoSpinSolver[] =
    "ib_spin=%d;;;sDd2=%-.3f;sAd1=%-.3f;;sAd2=%-.3f;shv=%-.3f;CoefPercLevVBand=%.3g\n\n";
// The table printer has no smearing thresholds to echo and prints the
// percolation coefficients with three decimals.
const char kEchoBandsTabprint[] =
    "gDp1=%-.1f;gAp1=%-.1f;;rele=%-.1e;sDs1=%-.3f;;sDp1=%-.3f;A'=%-.3g\n;;;sDd1=%-.3f;sAs1=%-.3f;;sAp1=%-.3f;sec=%-.3f;CoefPercLevCBand=%.3f\n";
const char kEchoSpinTabprint[] =
    "ib_spin=%d;;;sDd2=%-.3f;sAd1=%-.3f;;sAd2=%-.3f;shv=%-.3f;CoefPercLevVBand=%.3f\n\n";

// Rows: the temperature, then every value in exponent form.
const char kRow9[] = "%-.4f;%-.4e;%-.4e;%-.4e;%-.4e;%-.4e;%-.4e;%-.4e;%-.4e\n";
const char kRow12[] =
    "%-.4f;%-.4e;%-.4e;%-.4e;%-.4e;%-.4e;%-.4e;%-.4e;%-.4e;%-.4e;%-.4e;%-.4e\n";
const char kRow13[] =
    "%-.4f;%-.4e;%-.4e;%-.4e;%-.4e;%-.4e;%-.4e;%-.4e;%-.4e;%-.4e;%-.4e;%-.4e;%-.4e\n";

void write_row(OutFile& out, const double (&v)[9]) {
  out_printf(out, kRow9, v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8]);
}
void write_row(OutFile& out, const double (&v)[12]) {
  out_printf(out, kRow12, v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9], v[10],
             v[11]);
}
void write_row(OutFile& out, const double (&v)[13]) {
  out_printf(out, kRow13, v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9], v[10],
             v[11], v[12]);
}

struct TableKeyName {
  const char* word;
  TableKey key;
};

const TableKeyName kKeys[] = {
    {"npme", TableKey::npme}, {"ldio", TableKey::ldio}, {"dbml", TableKey::dbml},
    {"abml", TableKey::abml}, {"neut", TableKey::neut}, {"edon", TableKey::edon},
    {"eacc", TableKey::eacc}, {"rbdo", TableKey::rbdo}, {"rbac", TableKey::rbac},
    {"ibdo", TableKey::ibdo}, {"ibac", TableKey::ibac}, {"ddbl", TableKey::ddbl},
    {"adbl", TableKey::adbl}, {"ibdd", TableKey::ibdd}, {"ibad", TableKey::ibad},
};

// Mobile carriers of one band for the Hall coefficient: the density and its
// weight, the inverse effective mass relative to the heavy hole.
struct HallTerm {
  double n;
  double w;
  bool counts;  // a band with no carriers or no defined mass adds nothing
};

// w = mhh / m. An impurity band that does not form has no carriers and its
// mass may be written as 0: such a band simply takes no part, rather than
// turning the whole coefficient into 0 * inf = NaN.
HallTerm band_term(double n, double mhh, double m) {
  if (n == 0.0 || m == 0.0) return {0.0, 0.0, false};
  return {n, mhh / m, true};
}

// The Fermi level counted from the valence band: the table printer gives it
// the sign of an energy measured downwards from the band edge.
double valence_fermi(double met1, TableWriter who) {
  return who == TableWriter::tabprint ? -met1 : met1;
}

}  // namespace

const char* table_header_literal(TableKey key) {
  const TableKey shown = (key == TableKey::none) ? TableKey::npme : key;
  return kTableHeaders[static_cast<int>(shown) - static_cast<int>(TableKey::npme)];
}

TableKey table_key(const std::string& word) {
  for (const auto& k : kKeys)
    if (word == k.word) return k.key;
  return TableKey::none;
}

void write_results_header(OutFile& out, const AllDataHeader& h, const std::string& tab,
                          TableWriter who) {
  out_printf(out, kTitle);
  out_printf(out, kEchoBand, h.xc, h.Epcv, h.gDo10, h.ggDs, h.ggAs, h.P, h.Ds, h.gDd10, h.gDs,
             h.gAs);
  out_printf(out, kEchoRemote, h.M, h.As, h.gDd20, h.ggD21, h.ggA01, h.LMN, h.Dd, h.gAo10,
             h.gD21, h.gA01, h.Lprime, h.Ad, h.gAd10, h.ggD11, h.ggA11);
  out_printf(out, kEchoMass, h.mhh, h.e, h.gAd20, h.gD11, h.gA11, h.Del, h.re, h.Held, h.ab2Ds,
             h.abeD2);
  out_printf(out, kEchoScale, h.Helid, h.ao, h.Hela, h.ab2As, h.abeA2);
  out_printf(out, kEchoSample, h.Helia, h.Sample.c_str(), h.abeD1, h.ab2D1, h.Tim, h.epso300K,
             tab.c_str(), h.abeA1, h.ab2A1, h.erd);
  out_printf(out, kEchoDeep, h.eDp10, h.eAp10, h.rel1, h.dv20, h.Rdebstart, h.Dp1, h.Ap1, h.reld,
             h.etah, h.pri, h.rels);
  // Percolation levels of the conduction and the valence band, in units of
  // the smearing amplitude below the band edge.
  const double CoefPercLevCBand = -(h.sec + 0.67);
  const double CoefPercLevVBand = -(h.shv + 0.67);
  if (who == TableWriter::solver) {
    out_printf(out, kEchoBandsSolver, h.gDp1, h.gAp1, h.rele, h.sDs1, h.sDp1, h.Aprime, h.sDd1,
               h.sAs1, h.sAp1, h.sec, CoefPercLevCBand, h.gDEF_gk_limit, h.gDEF_zw_limit,
               h.gPARAM_cb_ib);
    out_printf(out, kEchoSpinSolver, h.ib_spin, h.sDd2, h.sAd1, h.sAd2, h.shv, CoefPercLevVBand);
  } else {
    out_printf(out, kEchoBandsTabprint, h.gDp1, h.gAp1, h.rele, h.sDs1, h.sDp1, h.Aprime, h.sDd1,
               h.sAs1, h.sAp1, h.sec, CoefPercLevCBand);
    out_printf(out, kEchoSpinTabprint, h.ib_spin, h.sDd2, h.sAd1, h.sAd2, h.shv,
               CoefPercLevVBand);
  }
}

void write_table_header(OutFile& out, TableKey key, TableWriter /*who*/) {
  out_printf(out, "%s", table_header_literal(key));
}

double hall_coefficient(const AllDataHeader& h, const AllDataBlock& b, TableWriter who) {
  // Two-band-style sum over every band with mobile carriers: holes and the
  // positive-mass parts of the acceptor bands count positive, electrons and
  // the donor bands negative; a negative-mass part counts against its band.
  const double mhh = h.mhh;
  const double lh_ratio = (b.mlohb != 0.0) ? mhh / b.mlohb : 0.0;
  const HallTerm light = (b.plhmob != 0.0 && lh_ratio > 0.0)
                             ? HallTerm{b.plhmob, std::sqrt(lh_ratio), true}
                             : HallTerm{0.0, 0.0, false};
  const HallTerm positive[] = {
      band_term(b.Apmp - b.Apmn, mhh, b.mbAp1),
      {b.phhmob, 1.0, b.phhmob != 0.0},
      band_term(b.Asmp - b.Asmn, mhh, b.mbAs1),
      band_term(b.a1mp - b.a1mn, mhh, b.mbAd11),
      band_term(0.5 * (b.a2mp - b.a2mn), mhh, b.mbAd2),
      light,
  };
  const HallTerm negative[] = {
      band_term(b.Dpmp - b.Dpmn, mhh, b.mbDp1),
      band_term(b.nmob, mhh, b.meo),
      band_term(b.ds1mp - b.ds1mn, mhh, b.mbDs1),
      band_term(b.d1mp - b.d1mn, mhh, b.mbDd11),
      band_term(0.5 * (b.d2mp - b.d2mn), mhh, b.mbDd2),
  };
  double S = 0.0;
  double Q_pos = 0.0, Q_neg = 0.0;
  for (const HallTerm& t : positive) {
    if (!t.counts) continue;
    S += t.n * t.w;
    Q_pos += t.n * t.w * t.w;
  }
  for (const HallTerm& t : negative) {
    if (!t.counts) continue;
    S += t.n * t.w;
    Q_neg += t.n * t.w * t.w;
  }
  const double Q = Q_pos - Q_neg;
  if (S * S < 1e-12) {
    if (who == TableWriter::solver) return 1e21;
    // The table printer keeps at least the sign of the carriers; with no
    // carriers at all there is no sign to keep, and it writes 0.
    if (Q > 0.0) return 1e18;
    if (Q < 0.0) return -1e18;
    return 0.0;
  }
  // 1/e in cm^3/C for densities in cm^-3.
  return 6.24e18 * Q / (S * S);
}

void write_table_row(OutFile& out, TableKey key, const AllDataHeader& h, const AllDataBlock& b,
                     TableWriter who) {
  // Fermi levels in eV, counted from the conduction and the valence band edge.
  const double Fc = b.kt * b.eta1;
  const double Fv = b.kt * valence_fermi(b.met1, who);
  switch (key) {
    case TableKey::none:
      return;
    case TableKey::dbml: {
      const double v[12] = {b.T,    b.dsn1, b.ds1lp, b.ds1mp, b.ds1mn, b.Dsln,
                            b.pdp1, b.Dp1n, b.Dplp,  b.Dpmp,  b.Dpmn,  b.Dpln};
      write_row(out, v);
      return;
    }
    case TableKey::abml: {
      const double v[12] = {b.T,    b.Asn1, b.Aslp, b.Asmp, b.Asmn, b.Asln,
                            b.nap1, b.Ap1n, b.Aplp, b.Apmp, b.Apmn, b.Apln};
      write_row(out, v);
      return;
    }
    case TableKey::neut: {
      const double v[12] = {b.T,    b.dsn1, b.Dsn2, b.Ddn1, b.Ddn2, b.Asn1,
                            b.Asn2, b.Adn1, b.Adn2, b.Dp1n, b.Ap1n, b.bet1};
      write_row(out, v);
      return;
    }
    case TableKey::edon: {
      const double v[13] = {b.T,     b.deD,   b.e1Ds,  b.e2Ds, b.e1Dd1, b.e2Dd1, b.e1Dd2,
                            b.e2Dde, b.e1Dde, b.eDp1,  b.rdeb, Fc,      b.Eg};
      write_row(out, v);
      return;
    }
    case TableKey::npme: {
      const double v[13] = {b.T,      b.nmob,   b.nloc,  b.phhmob, b.phhloc,
                            b.plhmob, b.plhloc, b.gamma, b.rdeb,   hall_coefficient(h, b, who),
                            b.eta1,   b.Eg,     b.meo};
      write_row(out, v);
      return;
    }
    case TableKey::eacc: {
      const double v[13] = {b.T,     b.eAo,   b.eApu,  b.e1As, b.e2As, b.e1Ad1, b.e2Ad1,
                            b.e1Ad2, b.e2Ade, b.e1Ade, b.eAp1, Fv,     b.Eg};
      write_row(out, v);
      return;
    }
    case TableKey::rbdo: {
      const double v[13] = {b.T,     b.rb0d,  b.rDs1, b.rDs2, b.rDd11, b.rDd21, b.rDd12,
                            b.rDd2e, b.rDd1e, b.rDp1, b.rdeb, Fc,      b.Eg};
      write_row(out, v);
      return;
    }
    case TableKey::rbac: {
      const double v[13] = {b.T,     b.rb0a,  b.rAs1, b.rAs2, b.rAd11, b.rAd21, b.rAd12,
                            b.rAd2e, b.rAd1e, b.rAp1, b.rdeb, Fv,      b.Eg};
      write_row(out, v);
      return;
    }
    case TableKey::ibdo: {
      const double v[13] = {b.T,     b.ebDs1, b.mbDs1, b.wds1,  b.ebDs2, b.mbDs2, b.wDs2,
                            b.ebDp1, b.mbDp1, b.wdp1,  b.rdeb,  Fc,      b.meo};
      write_row(out, v);
      return;
    }
    case TableKey::ibac: {
      const double v[13] = {b.T,     b.ebAs1, b.mbAs1, b.was1,  b.ebAs2, b.mbAs2, b.wAs2,
                            b.ebAp1, b.mbAp1, b.wap1,  b.rdeb,  Fv,      b.Eg};
      write_row(out, v);
      return;
    }
    case TableKey::ddbl: {
      const double v[12] = {b.T,    b.pdd11, b.d1lp, b.d1mp, b.d1mn, b.d1ln,
                            b.Ddn1, b.d2lp,  b.d2mp, b.d2mn, b.d2ln, b.eta1};
      write_row(out, v);
      return;
    }
    case TableKey::adbl: {
      const double v[12] = {b.T,    b.nad11, b.a1lp, b.a1mp, b.a1mn, b.a1ln,
                            b.Adn1, b.a2lp,  b.a2mp, b.a2mn, b.a2ln, valence_fermi(b.met1, who)};
      write_row(out, v);
      return;
    }
    case TableKey::ibdd: {
      const double v[9] = {b.T,     b.ebDd11, b.mbDd11, b.wDd11, b.ebDd2,
                           b.mbDd2, b.wDd2,   b.rdeb,   Fc};
      write_row(out, v);
      return;
    }
    case TableKey::ibad: {
      const double v[9] = {b.T,     b.ebAd11, b.mbAd11, b.wAd11, b.ebAd2,
                           b.mbAd2, b.wAd2,   b.rdeb,   Fv};
      write_row(out, v);
      return;
    }
    case TableKey::ldio: {
      const double v[12] = {b.T,     b.zld,   b.pdp1, b.nap1,  b.pdo,   b.pdd11,
                            b.pdd12, b.pDd2_2, b.nao, b.nad11, b.nad12, b.nAd2_2};
      write_row(out, v);
      return;
    }
  }
}
