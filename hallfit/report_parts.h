#ifndef HALLFIT_REPORT_PARTS_H_
#define HALLFIT_REPORT_PARTS_H_

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "hallfit/fit_engine.h"
#include "hallfit/misfit.h"

// The tables that a one-sample fit.txt and fit.json show and a joint fit's
// show again, per sample: one layout for both.

// JSON has no infinity: an error too large to be a number is null.
nlohmann::json json_number(double v);

// "log10" or "linear".
const char* scale_word(bool log_scale);

// The value table: its header line and one line per value (name, value,
// standard error, relative error, start, scale, "determined" or
// "UNDETERMINED: why").
std::string value_table_header();
std::string value_row(const std::string& name, double value, double stderr_, double start,
                      bool log_scale, const std::string& undetermined);

// A value in fit.json: value, stderr, start, bounds, scale, determined.
nlohmann::json value_json(double value, double stderr_, double start, double lo, double hi,
                          bool log_scale, const std::string& undetermined);

// The misfit verdict in fit.json: judged, misfit, the chi2 limit (null when
// not judged), the probability of the limit and the verdict's text.
nlohmann::json misfit_json(const MisfitVerdict& verdict);

// The difference steps with the model noise (header and rows).
std::string steps_text(const std::vector<std::string>& names, const std::vector<StepChoice>& st);
nlohmann::json steps_json(const std::vector<std::string>& names,
                          const std::vector<StepChoice>& st);

// The points with measured and computed values and the residuals (header and
// rows, each line indented by `indent`).
std::string points_text(const MeasuredData& d, const FitOutcome& o, const std::string& indent);
nlohmann::json points_json(const MeasuredData& d, const FitOutcome& o);

#endif  // HALLFIT_REPORT_PARTS_H_
