#ifndef MOBSPEC_REPORT_H_
#define MOBSPEC_REPORT_H_

#include <string>

#include "mobspec/analysis.h"

// The files of an analysis (UTF-8, columns named name_unit as the suite's
// other CSV files):
//
// spectrum.csv, one row per grid point and sign, electrons first (from the
// highest mobility down), then holes (from the lowest up), so that the signed
// mobility increases down the file:
//   mu_cm2_per_Vs         signed mobility: negative for electrons
//   sigma_bin_S_per_cm    the regularised spectrum: conductivity per grid bin
//   envelope_S_per_cm     the Beck-Anderson envelope (largest single carrier)
//   visible               1 where mu B_max >= 1, else 0
//   model_<band>_S_per_cm the model's bands, where a model is drawn
//
// tensor.csv, one row per field: B_T, the data sigma_xx_S_per_cm,
// sigma_xy_S_per_cm, dsigma_xx_S_per_cm, dsigma_xy_S_per_cm, the spectrum's
// spectrum_sigma_xx_S_per_cm, spectrum_sigma_xy_S_per_cm, and the carriers'
// fit_sigma_xx_S_per_cm, fit_sigma_xy_S_per_cm.
//
// mobspec.txt: the settings, the peaks and the carriers with their standard
// errors, and the warnings.

std::string spectrum_csv(const Analysis& a);
std::string tensor_csv(const Analysis& a);
std::string summary_text(const Analysis& a, const std::string& source);

// A band's name as a column word: "heavy holes" -> "heavy_holes".
std::string band_column(const std::string& band);

#endif  // MOBSPEC_REPORT_H_
