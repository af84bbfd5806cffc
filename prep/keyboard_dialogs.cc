#include "prep/keyboard_dialogs.h"

#include <string>

#include "common/console.h"
#include "common/dialog.h"
#include "common/drive.h"
#include "prep/answers.h"
#include "prep/messages.h"
#include "prep/output_name.h"
#include "solver/input_domain.h"
#include "zonfer/inputfiles.h"

namespace {

const char* const kTableKeys[] = {"npme", "ldio", "neut", "ddbl", "adbl", "dbml", "abml", "edon",
                                  "eacc", "ibdo", "ibac", "ibdd", "ibad", "rbdo", "rbac"};

void print_table_question() {
  con_printf("%s", kTabListText);
  con_printf("%s", kTabMeaningText);
  con_printf("%s", kTabPrompt);
}

}  // namespace

bool is_table_key(const std::string& tab) {
  for (const char* key : kTableKeys) {
    if (tab == key) return true;
  }
  return false;
}

void table_output_sample_dialog(FILE* in, QuorinRecord& r) {
  SampleParams& p = r.p;
  print_table_question();
  for (;;) {
    const std::string tab = read_word(in);
    if (is_table_key(tab)) {
      p.tab = tab;
      break;
    }
    if (character_count(tab) > kMaxTab) {
      con_printf(kTooLongFmt, kMaxTab);
    } else {
      con_printf("%s", kTabWrongText);
    }
    print_table_question();
  }

  con_printf("\n");
  for (;;) {
    const std::string answer = ask_word(in, kOutputNamePrompt, kMaxOutputName);
    std::string name;
    if (bare_output_name(answer, name, drive_dir(r.drive))) {
      p.output_filename = name;
      break;
    }
    con_printf("%s", kBadOutputNameText);
  }
  // The solver always reads ZONFINP.txt: another name is kept, but the user is told.
  if (p.output_filename != kSampleFileName) con_printf(kOutputNameWarningFmt, p.output_filename.c_str());

  // The sample text lands in every header the suite writes and is echoed on the
  // console: a control character (an escape sequence, say) is asked again.
  for (;;) {
    p.Sample = ask_word(in, kSamplePrompt, kMaxSample);
    if (!has_control_character(p.Sample)) break;
    con_printf("%s", kSampleControlText);
  }
  con_printf("\n");
}

namespace {

// A value of the sample asked for until it lies in its physical domain, the
// one the solver accepts: a value outside is named with its range and asked
// for again.
double ask_in_domain(FILE* in, const char* prompt, double SampleParams::*field) {
  const DomainBound* b = domain_bound_of(field);
  for (;;) {
    const double v = ask_double(in, prompt);
    std::string why;
    if (b == nullptr || value_in_domain(*b, v, &why)) return v;
    con_printf(kOutOfDomainAgainFormat, why.c_str());
  }
}

// The band parameters that the matrix element and the eight remote-band
// coefficients give (the coefficients have no range of their own, their
// parameters have): true when each lies in its domain, else *why names the
// first one outside.
bool kane_parameters_in_domain(const QuorinRecord& r, std::string* why) {
  SampleParams derived = r.p;
  derive_sample_values(r.kane, derived);
  for (double SampleParams::*f : {&SampleParams::Epcv, &SampleParams::M, &SampleParams::LMN,
                                  &SampleParams::Lprime, &SampleParams::dv20, &SampleParams::mhh,
                                  &SampleParams::Aprime}) {
    const DomainBound* b = domain_bound_of(f);
    if (b != nullptr && !value_in_domain(*b, derived.*f, why)) return false;
  }
  return true;
}

}  // namespace

void scale_factor_dialog(FILE* in, QuorinRecord& r) {
  SampleParams& p = r.p;
  if (!ask_yes_no(in, kScalePrompt)) return;
  p.Helid = ask_in_domain(in, kHelidPrompt, &SampleParams::Helid);
  p.Helia = ask_in_domain(in, kHeliaPrompt, &SampleParams::Helia);
  p.Held = ask_in_domain(in, kHeldPrompt, &SampleParams::Held);
  p.Hela = ask_in_domain(in, kHelaPrompt, &SampleParams::Hela);
}

void deep_center_dialog(FILE* in, QuorinRecord& r) {
  SampleParams& p = r.p;
  con_printf("%s", kDeepIntroText);
  con_printf("%s", kDeepUnitsText);
  // The additional donor level lies below the band edge; the solver refuses 0 and above.
  p.eDp10 = ask_double(in, kEdp10Prompt);
  while (p.eDp10 >= 0) {
    con_printf("%s", kEdp10NegativeText);
    p.eDp10 = ask_double(in, kEdp10Prompt);
  }
  p.eAp10 = ask_in_domain(in, kEap10Prompt, &SampleParams::eAp10);
  p.Dp1 = ask_in_domain(in, kDp1Prompt, &SampleParams::Dp1);
  p.Ap1 = ask_in_domain(in, kAp1Prompt, &SampleParams::Ap1);
  p.gDp1 = 2;
  p.gAp1 = 4;
}

void composition_accuracy_dialog(FILE* in, QuorinRecord& r) {
  SampleParams& p = r.p;
  con_printf("%s", kCompositionIntroText);
  con_printf("%s", kCompositionUnitsText);
  p.xc = ask_in_domain(in, kXcPrompt, &SampleParams::xc);
  p.Ds = ask_in_domain(in, kDsPrompt, &SampleParams::Ds);
  p.As = ask_in_domain(in, kAsPrompt, &SampleParams::As);
  p.Dd = ask_in_domain(in, kDdPrompt, &SampleParams::Dd);
  p.Ad = ask_in_domain(in, kAdPrompt, &SampleParams::Ad);

  if (!ask_yes_no(in, kAccuracyPrompt)) return;
  con_printf("%s", kAccuracyText);
  p.e = ask_in_domain(in, kEPrompt, &SampleParams::e);
  p.re = ask_in_domain(in, kRePrompt, &SampleParams::re);
  p.erd = ask_in_domain(in, kErdPrompt, &SampleParams::erd);

  if (!ask_yes_no(in, kOtherAccuracyPrompt)) return;
  con_printf("%s", kOtherAccuracyText);
  con_printf("%s", kOtherAccuracyUsualText);
  p.rel1 = ask_in_domain(in, kRel1Prompt, &SampleParams::rel1);
  p.rele = ask_in_domain(in, kRelePrompt, &SampleParams::rele);
  p.reld = ask_in_domain(in, kReldPrompt, &SampleParams::reld);
  p.rels = ask_in_domain(in, kRelsPrompt, &SampleParams::rels);
}

void matrix_element_dialog(FILE* in, QuorinRecord& r) {
  if (!ask_yes_no(in, kMatrixPrompt)) return;
  con_printf("%s", kMatrixText);
  con_printf("%s", kMatrixUsualText);
  KaneInputs& k = r.kane;
  r.p.Pkane = ask_in_domain(in, kPkanePrompt, &SampleParams::Pkane);
  // The coefficients are asked for again, all eight, until the band
  // parameters they give lie in the domain the solver accepts.
  for (;;) {
    k.ya1 = ask_double(in, kYa1Prompt);
    k.ya2 = ask_double(in, kYa2Prompt);
    k.yaya1 = ask_double(in, kYaya1Prompt);
    k.yaya2 = ask_double(in, kYaya2Prompt);
    k.cya1 = ask_double(in, kCya1Prompt);
    k.cya2 = ask_double(in, kCya2Prompt);
    k.cyl1 = ask_double(in, kCyl1Prompt);
    k.cyl2 = ask_double(in, kCyl2Prompt);
    std::string why;
    if (kane_parameters_in_domain(r, &why)) return;
    con_printf(kOutOfDomainAgainFormat, why.c_str());
  }
}

void start_approximation_dialog(FILE* in, QuorinRecord& r) {
  SampleParams& p = r.p;
  if (!ask_yes_no(in, kStartPrompt)) return;
  con_printf("%s", kStartText);
  con_printf("%s", kStartUnitsText);
  con_printf("%s", kStartUsualText);
  p.rdeb = ask_in_domain(in, kRdebPrompt, &SampleParams::rdeb);
  p.Tim = ask_in_domain(in, kTimPrompt, &SampleParams::Tim);
  p.etah = ask_in_domain(in, kEtahPrompt, &SampleParams::etah);
  // pri is the step of the reduced Fermi level with which the charge-balance
  // search brackets its root; the solver refuses any value outside (0, 1).
  p.pri = ask_double(in, kPriPrompt);
  while (!(p.pri > 0.0 && p.pri < 1.0)) {
    con_printf("%s", kPriRangeText);
    p.pri = ask_double(in, kPriPrompt);
  }
  p.sDs1 = ask_double(in, kSds1Prompt);
  p.sDp1 = ask_double(in, kSdp1Prompt);
  p.sAs1 = ask_double(in, kSas1Prompt);
  p.sAp1 = ask_double(in, kSap1Prompt);
  p.sDd1 = ask_double(in, kSdd1Prompt);
  p.sDd2 = ask_double(in, kSdd2Prompt);
  p.sAd1 = ask_double(in, kSad1Prompt);
  p.sAd2 = ask_double(in, kSad2Prompt);
  p.sec = ask_double(in, kSecPrompt);
  p.shv = ask_double(in, kShvPrompt);
  p.ib_spin = ask_int(in, kIbSpinPrompt);
  p.gDEF_gk_limit = ask_double(in, kGkLimitPrompt);
  p.gDEF_zw_limit = ask_double(in, kZwLimitPrompt);
  p.gPARAM_cb_ib = ask_double(in, kCbIbPrompt);
}
