#include "kinetics/settings_toml.h"

#include "common/drive.h"
#include "common/scatter_dialog.h"
#include "common/scatter_toml.h"
#include "common/settings_toml.h"
#include "common/version.h"
#include "common/words.h"
#include "kinetics/field_list.h"
#include "kinetics/settings_file.h"

namespace {

constexpr int kNameLimit = 16;

// The plain name of a settings path without its suffix ("C:\m_ALL.txt" -> "m").
std::string bare_name(const std::string& name, const char* suffix) {
  const std::string sfx(suffix);
  if (name.size() >= sfx.size() && name.compare(name.size() - sfx.size(), sfx.size(), sfx) == 0)
    return name.substr(0, name.size() - sfx.size());
  return name;
}

// The keys of a parsed file (parsed false: r.why holds the fault) into s.
bool take_kostamu_keys(SettingsReader& r, bool parsed, KinSettings& s, std::string* why) {
  KinSettings n = s;
  std::string input, output;
  if (parsed) {
    settings_drive(r, "drive", n.drive);
    settings_text(r, "input", input, true);
    settings_text(r, "output", output, true);
    read_profile_key(r, n);
    settings_whole(r, "jibc", n.jibc);
    settings_whole(r, "jdsas", n.jdsas);
    settings_whole(r, "jdpap", n.jdpap);
    settings_whole(r, "jddad", n.jddad);
    settings_real(r, "dpct", n.dpct);
    settings_real(r, "dpmt", n.dpmt);
    settings_real(r, "dpcth", n.dpcth);
    settings_real(r, "dpmth", n.dpmth);
    settings_real(r, "dedis", n.dedis);
    settings_real(r, "d0ct", n.d0ct);
    settings_real(r, "d0mt", n.d0mt);
    settings_real(r, "d0cth", n.d0cth);
    settings_real(r, "d0mth", n.d0mth);
    settings_real(r, "dedish", n.dedish);
    settings_real(r, "tetdc", n.tetdc);
    settings_real(r, "tetdm", n.tetdm);
    settings_real(r, "thpol", n.thpol);
    settings_real(r, "scrpol", n.scrpol);
    settings_real(r, "B", n.B);
    std::string fields = format_field_list(n.fields);
    settings_text(r, "fields", fields);
    std::string fields_why;
    if (!parse_field_list(fields, n.fields, &fields_why))
      settings_fail(r, "the key fields: " + fields_why);
    settings_real(r, "fnfl", n.fnfl);
    settings_text(r, "phbo", n.phbo);
    settings_real(r, "k12B0_", n.k12B0_);
    settings_real(r, "coefNeutral", n.coefNeutral);
    settings_real(r, "coefNeutralH", n.coefNeutralH);
    settings_text(r, "tab", n.tab);
    settings_real(r, "fimbnd", n.fimbnd);
    settings_whole(r, "irev251", n.irev251);
    for (int i = 0; i < 8; ++i) {
      const std::string key = std::string("graphT_") + kGraphBands[i];
      settings_real(r, key.c_str(), n.graphT[i]);
    }
    bool mh_graph = n.mh_graph == 1;
    bool sign_change = n.sign_factor < 0;
    settings_flag(r, "mh_graph", mh_graph);
    settings_flag(r, "sign_change", sign_change);
    n.mh_graph = mh_graph ? 1 : 0;
    n.sign_factor = sign_change ? -1.0 : 1.0;
    n.phbo = upper_ascii(n.phbo);
    n.tab = upper_ascii(n.tab);
    if (!is_phbo_word(n.phbo))
      settings_fail(r, "the key phbo = \"" + n.phbo + "\" is neither BORN nor B+PH");
    if (!is_mechanism_word(n.tab))
      settings_fail(r, "the key tab = \"" + n.tab + "\" is no mechanism word (TOTL, NEUT, CHAC, "
                       "PIEZ, ACOU, DISO, FLUC, NPOL, POLR)");
    if (r.why.empty() && settings_plain_name(r, "input", input, kNameLimit))
      settings_plain_name(r, "output", output, kNameLimit);
  }
  if (!settings_finish(r)) {
    *why = r.why;
    return false;
  }
  set_file_names(n, n.drive, input + "_ALL.txt", output + ".txt");
  s = n;
  return true;
}

}  // namespace

bool parse_kostamu_toml(const std::string& text, const std::string& path, KinSettings& s,
                        std::string* why) {
  SettingsReader r;
  const bool parsed = parse_settings_toml(text, path, r);
  return take_kostamu_keys(r, parsed, s, why);
}

bool read_kostamu_toml(const std::string& path, KinSettings& s, std::string* why) {
  SettingsReader r;
  const bool parsed = read_settings_toml(path, r);
  return take_kostamu_keys(r, parsed, s, why);
}

std::string format_kostamu_toml(const KinSettings& s) {
  std::string t;
  settings_put_comment(t, (std::string("kostamu ") + kSuiteVersion +
                           " settings; repeat the run with: kostamu --settings FILE").c_str());
  settings_put_text(t, "drive", std::string(1, s.drive), "drive A-F of the run's files");
  settings_put_text(t, "input", bare_name(s.input_name, "_ALL.txt"),
                    "all-data file <input>_ALL.txt");
  settings_put_text(t, "output", bare_name(s.output_name, ".txt"), "results file <output>.txt");
  settings_put_whole(t, "jibc", s.jibc, "0: a band's own centers do not scatter its carriers");
  settings_put_whole(t, "jdsas", s.jdsas, "1: shallow impurity bands conduct");
  settings_put_whole(t, "jdpap", s.jdpap, "1: deep impurity bands conduct");
  settings_put_whole(t, "jddad", s.jddad, "1: double-charged impurity bands conduct");
  settings_put_real(t, "dpct", s.dpct, "eV");
  settings_put_real(t, "dpmt", s.dpmt, "eV");
  settings_put_real(t, "dpcth", s.dpcth, "eV");
  settings_put_real(t, "dpmth", s.dpmth, "eV");
  settings_put_real(t, "dedis", s.dedis, "eV");
  settings_put_real(t, "d0ct", s.d0ct, "eV");
  settings_put_real(t, "d0mt", s.d0mt, "eV");
  settings_put_real(t, "d0cth", s.d0cth, "eV");
  settings_put_real(t, "d0mth", s.d0mth, "eV");
  settings_put_real(t, "dedish", s.dedish, "eV, alloy-disorder potential of the valence band");
  settings_put_real(t, "tetdc", s.tetdc, "K, LO-phonon Debye temperature of CdTe");
  settings_put_real(t, "tetdm", s.tetdm, "K, LO-phonon Debye temperature of HgTe");
  settings_put_real(t, "thpol", s.thpol, "polar rate damped by sqrt(theta/thpol) below it; 0 none");
  settings_put_real(t, "scrpol", s.scrpol, "screening of the polar rate by electrons, [0, 1]");
  settings_put_real(t, "B", s.B, "T, magnetic induction");
  if (!s.fields.empty())
    settings_put_text(t, "fields", format_field_list(s.fields),
                      "T, the fields of the field table <output>_fields.csv");
  settings_put_real(t, "fnfl", s.fnfl, "volume fraction of fluctuation clusters");
  settings_put_text(t, "phbo", s.phbo, "charged centers: BORN or B+PH");
  settings_put_real(t, "k12B0_", s.k12B0_, "k12 of the crossover to the Born limit, (0, 0.01)");
  settings_put_real(t, "coefNeutral", s.coefNeutral, "neutral-center factor of electrons, [0, 1]");
  settings_put_real(t, "coefNeutralH", s.coefNeutralH, "neutral-center factor of holes, [0, 1]");
  settings_put_text(t, "tab", s.tab, "mechanism: TOTL NEUT CHAC PIEZ ACOU DISO FLUC NPOL POLR");
  settings_put_real(t, "fimbnd", s.fimbnd, "factor of the impurity-band coefficients, [0, 2]");
  settings_put_whole(t, "irev251", s.irev251, "1: f251b changes sign in impurity bands");
  for (int i = 0; i < 8; ++i) {
    const std::string key = std::string("graphT_") + kGraphBands[i];
    settings_put_real(t, key.c_str(), s.graphT[i], "K, plot files of this band at T; 0 none");
  }
  settings_put_flag(t, "mh_graph", s.mh_graph == 1, "write Muhxxxx1_2.txt");
  settings_put_flag(t, "sign_change", s.sign_factor < 0,
                    "negative R_H and mobilities written positive in rzulplot0.txt");
  return t;
}
