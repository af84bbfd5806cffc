#include "common/scatter_toml.h"

#include "common/text.h"

#include "common/drive.h"
#include "common/words.h"

namespace {

constexpr int kInputNameLimit = 16;
constexpr int kOutputNameLimit = 18;

bool is_phbo(const std::string& w) { return w == "BORN" || w == "B+PH"; }

}  // namespace

void read_profile_key(SettingsReader& r, ScatterConstants& c) {
  std::string name;
  settings_text(r, "profile", name);
  if (name.empty()) return;
  const ConstantProfile* p = find_constant_profile(name);
  if (p == nullptr) {
    settings_fail(r, "the key profile = \"" + quoted_token(name) + "\" names no profile of constants (" +
                         constant_profile_names() + ")");
    return;
  }
  c = p->constants;
}

void read_scatter_keys(SettingsReader& r, SuiteProgram writer, bool with_debye,
                       ScatterSettings& s) {
  settings_drive(r, "drive", s.drive);
  std::string input, output;
  settings_text(r, "input", input, true);
  settings_text(r, "output", output, true);
  read_profile_key(r, s);
  settings_whole(r, "jibc", s.jibc);
  settings_whole(r, "jdsas", s.jdsas);
  settings_whole(r, "jdpap", s.jdpap);
  settings_whole(r, "jddad", s.jddad);
  settings_real(r, "dpct", s.dpct);
  settings_real(r, "dpmt", s.dpmt);
  settings_real(r, "dpcth", s.dpcth);
  settings_real(r, "dpmth", s.dpmth);
  settings_real(r, "dedis", s.dedis);
  settings_real(r, "d0ct", s.d0ct);
  settings_real(r, "d0mt", s.d0mt);
  settings_real(r, "d0cth", s.d0cth);
  settings_real(r, "d0mth", s.d0mth);
  settings_real(r, "dedish", s.dedish);
  if (with_debye) {
    settings_real(r, "tetdc", s.tetdc);
    settings_real(r, "tetdm", s.tetdm);
  }
  settings_real(r, "fnfl", s.fnfl);
  std::string phbo = s.phbo, tab = s.tab;
  settings_text(r, "phbo", phbo);
  settings_real(r, "k12B0_", s.k12B0_);
  settings_text(r, "tab", tab);
  phbo = upper_ascii(phbo);
  tab = upper_ascii(tab);
  if (!is_phbo(phbo)) settings_fail(r, "the key phbo = \"" + quoted_token(phbo) + "\" is neither BORN nor B+PH");
  if (!is_mechanism_word(tab))
    settings_fail(r, "the key tab = \"" + quoted_token(tab) + "\" is no mechanism word (TOTL, NEUT, CHAC, PIEZ, "
                     "ACOU, DISO, FLUC, NPOL, POLR)");
  s.phbo = phbo;
  s.tab = tab;
  if (!r.why.empty()) return;

  if (!settings_plain_name(r, "input", input, kInputNameLimit)) return;
  if (!settings_plain_name(r, "output", output, kOutputNameLimit)) return;
  s.in_name = input;
  s.out_name = output;
  s.in_path = drive_path(s.drive, input + "_ALL.txt");
  s.out_path = drive_path(s.drive, output + ".txt");
  if (!readable_file(s.in_path)) {
    settings_fail(r, "the key input names " + s.in_path + ", which is no readable file (drive " +
                         std::string(1, s.drive) + ": is the directory " +
                         drive_location(s.drive) + ")");
  } else if (same_file(s.out_path, s.in_path)) {
    settings_fail(r, "the key output names the input file");
  } else {
    const std::string why = output_name_refusal(drive_dir(s.drive), output + ".txt", writer);
    if (!why.empty()) settings_fail(r, "the key output = \"" + quoted_token(output) + "\" names " + why);
  }
}

void put_scatter_keys(std::string& out, const ScatterSettings& s, bool with_debye) {
  settings_put_text(out, "drive", std::string(1, s.drive), "drive A-F of the run's files");
  settings_put_text(out, "input", s.in_name, "all-data file <input>_ALL.txt");
  settings_put_text(out, "output", s.out_name, "results file <output>.txt");
  settings_put_whole(out, "jibc", s.jibc, "0: a band's own centers do not scatter its carriers");
  settings_put_whole(out, "jdsas", s.jdsas, "1: shallow impurity bands conduct");
  settings_put_whole(out, "jdpap", s.jdpap, "1: deep impurity bands conduct");
  settings_put_whole(out, "jddad", s.jddad, "1: double-charged impurity bands conduct");
  settings_put_real(out, "dpct", s.dpct, "eV");
  settings_put_real(out, "dpmt", s.dpmt, "eV");
  settings_put_real(out, "dpcth", s.dpcth, "eV");
  settings_put_real(out, "dpmth", s.dpmth, "eV");
  settings_put_real(out, "dedis", s.dedis, "eV");
  settings_put_real(out, "d0ct", s.d0ct, "eV");
  settings_put_real(out, "d0mt", s.d0mt, "eV");
  settings_put_real(out, "d0cth", s.d0cth, "eV");
  settings_put_real(out, "d0mth", s.d0mth, "eV");
  settings_put_real(out, "dedish", s.dedish, "eV, alloy-disorder potential of the valence band");
  if (with_debye) {
    settings_put_real(out, "tetdc", s.tetdc, "K, LO-phonon Debye temperature of CdTe");
    settings_put_real(out, "tetdm", s.tetdm, "K, LO-phonon Debye temperature of HgTe");
  }
  settings_put_real(out, "fnfl", s.fnfl, "volume fraction of fluctuation clusters");
  settings_put_text(out, "phbo", s.phbo, "charged centers: BORN or B+PH");
  settings_put_real(out, "k12B0_", s.k12B0_, "k12 of the crossover to the Born limit, (0, 0.01)");
  settings_put_text(out, "tab", s.tab, "mechanism: TOTL NEUT CHAC PIEZ ACOU DISO FLUC NPOL POLR");
}
