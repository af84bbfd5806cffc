#include "prep/keyboard_dialogs.h"

#include "common/console.h"
#include "common/dialog.h"
#include "prep/answers.h"
#include "prep/messages.h"
#include "prep/output_name.h"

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
    if (bare_output_name(answer, name)) {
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

void scale_factor_dialog(FILE* in, QuorinRecord& r) {
  SampleParams& p = r.p;
  if (!ask_yes_no(in, kScalePrompt)) return;
  p.Helid = ask_double(in, kHelidPrompt);
  p.Helia = ask_double(in, kHeliaPrompt);
  p.Held = ask_double(in, kHeldPrompt);
  p.Hela = ask_double(in, kHelaPrompt);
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
  p.eAp10 = ask_double(in, kEap10Prompt);
  p.Dp1 = ask_double(in, kDp1Prompt);
  p.Ap1 = ask_double(in, kAp1Prompt);
  p.gDp1 = 2;
  p.gAp1 = 4;
}

void composition_accuracy_dialog(FILE* in, QuorinRecord& r) {
  SampleParams& p = r.p;
  con_printf("%s", kCompositionIntroText);
  con_printf("%s", kCompositionUnitsText);
  p.xc = ask_double(in, kXcPrompt);
  p.Ds = ask_double(in, kDsPrompt);
  p.As = ask_double(in, kAsPrompt);
  p.Dd = ask_double(in, kDdPrompt);
  p.Ad = ask_double(in, kAdPrompt);

  if (!ask_yes_no(in, kAccuracyPrompt)) return;
  con_printf("%s", kAccuracyText);
  p.e = ask_double(in, kEPrompt);
  p.re = ask_double(in, kRePrompt);
  p.erd = ask_double(in, kErdPrompt);

  if (!ask_yes_no(in, kOtherAccuracyPrompt)) return;
  con_printf("%s", kOtherAccuracyText);
  con_printf("%s", kOtherAccuracyUsualText);
  p.rel1 = ask_double(in, kRel1Prompt);
  p.rele = ask_double(in, kRelePrompt);
  p.reld = ask_double(in, kReldPrompt);
  p.rels = ask_double(in, kRelsPrompt);
}

void matrix_element_dialog(FILE* in, QuorinRecord& r) {
  if (!ask_yes_no(in, kMatrixPrompt)) return;
  con_printf("%s", kMatrixText);
  con_printf("%s", kMatrixUsualText);
  KaneInputs& k = r.kane;
  r.p.Pkane = ask_double(in, kPkanePrompt);
  k.ya1 = ask_double(in, kYa1Prompt);
  k.ya2 = ask_double(in, kYa2Prompt);
  k.yaya1 = ask_double(in, kYaya1Prompt);
  k.yaya2 = ask_double(in, kYaya2Prompt);
  k.cya1 = ask_double(in, kCya1Prompt);
  k.cya2 = ask_double(in, kCya2Prompt);
  k.cyl1 = ask_double(in, kCyl1Prompt);
  k.cyl2 = ask_double(in, kCyl2Prompt);
}

void start_approximation_dialog(FILE* in, QuorinRecord& r) {
  SampleParams& p = r.p;
  if (!ask_yes_no(in, kStartPrompt)) return;
  con_printf("%s", kStartText);
  con_printf("%s", kStartUnitsText);
  con_printf("%s", kStartUsualText);
  p.rdeb = ask_double(in, kRdebPrompt);
  p.Tim = ask_double(in, kTimPrompt);
  p.etah = ask_double(in, kEtahPrompt);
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
