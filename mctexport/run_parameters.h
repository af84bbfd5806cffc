#ifndef MCTEXPORT_RUN_PARAMETERS_H_
#define MCTEXPORT_RUN_PARAMETERS_H_

#include <nlohmann/json.hpp>

#include "common/alldata.h"
#include "kinetics/records.h"

// The run's parameters as JSON objects: the sample of an all-data header
// (every value under its physics name, in the file's units), the kinetic
// settings of relspesial.txt, and who wrote the file.
nlohmann::ordered_json sample_parameters_json(const AllDataHeader& h);
nlohmann::ordered_json kinetic_settings_json(const KinSettings& s);
nlohmann::ordered_json export_header_json();

#endif  // MCTEXPORT_RUN_PARAMETERS_H_
