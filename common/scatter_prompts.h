#ifndef COMMON_SCATTER_PROMPTS_H_
#define COMMON_SCATTER_PROMPTS_H_

#include <string>

#include "common/scatter_constants.h"

// The dialog texts that show the values of the scattering constants: the
// question whether to change the deformation potentials, the prompt of each
// of them and those of the two Debye temperatures (formats in
// common/scatter_texts.h). The dialogs show the default profile's values,
// which are what the answer "no" keeps.
struct ScatterPrompts {
  std::string deformation_question;
  std::string dpct, dpmt, dpcth, dpmth, dedis, d0ct, d0mt, d0cth, d0mth;
  std::string tetdc, tetdm;
};

ScatterPrompts scatter_prompts(const ScatterConstants& c);

#endif  // COMMON_SCATTER_PROMPTS_H_
