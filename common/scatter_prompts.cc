#include "common/scatter_prompts.h"

#include "common/scatter_texts.h"
#include "common/text.h"

namespace {

// The shortest text of a value ("4", "3.5", "244.6").
std::string shortest(double v) { return str_printf("%g", v); }

// The same with at least one decimal ("4.0", "3.5"), as a prompt shows it.
std::string with_decimal(double v) {
  std::string t = shortest(v);
  if (t.find_first_of(".eEn") == std::string::npos) t += ".0";
  return t;
}

}  // namespace

ScatterPrompts scatter_prompts(const ScatterConstants& c) {
  ScatterPrompts p;
  p.deformation_question =
      str_printf(kScatterDeformationQuestionFormat, shortest(c.dpct).c_str(),
                 shortest(c.dpcth).c_str(), shortest(c.d0ct).c_str(), shortest(c.d0cth).c_str(),
                 shortest(c.dedis).c_str(), shortest(c.dpmt).c_str(), shortest(c.dpmth).c_str(),
                 shortest(c.d0mt).c_str(), shortest(c.d0mth).c_str());
  p.dpct = str_printf(kScatterDpctPromptFormat, with_decimal(c.dpct).c_str());
  p.dpmt = str_printf(kScatterDpmtPromptFormat, with_decimal(c.dpmt).c_str());
  p.dpcth = str_printf(kScatterDpcthPromptFormat, with_decimal(c.dpcth).c_str());
  p.dpmth = str_printf(kScatterDpmthPromptFormat, with_decimal(c.dpmth).c_str());
  p.dedis = str_printf(kScatterDedisPromptFormat, with_decimal(c.dedis).c_str());
  p.d0ct = str_printf(kScatterD0ctPromptFormat, with_decimal(c.d0ct).c_str());
  p.d0mt = str_printf(kScatterD0mtPromptFormat, with_decimal(c.d0mt).c_str());
  p.d0cth = str_printf(kScatterD0cthPromptFormat, with_decimal(c.d0cth).c_str());
  p.d0mth = str_printf(kScatterD0mthPromptFormat, with_decimal(c.d0mth).c_str());
  p.tetdc = str_printf(kScatterTetdcPromptFormat, with_decimal(c.tetdc).c_str());
  p.tetdm = str_printf(kScatterTetdmPromptFormat, with_decimal(c.tetdm).c_str());
  return p;
}
