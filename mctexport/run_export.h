#ifndef MCTEXPORT_RUN_EXPORT_H_
#define MCTEXPORT_RUN_EXPORT_H_

#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "mctexport/csv_table.h"

// Everything an export writes, gathered before the first file is written:
// the CSV tables of a run directory's legacy files and the run's parameters.
struct ExportPlan {
  std::vector<CsvTable> tables;
  nlohmann::ordered_json parameters;
  std::vector<std::string> notes;  // files left out and why, runs cut short
};

inline constexpr char kParametersFile[] = "run_parameters.json";

// Reads every legacy file of dir: each all-data file <name>_ALL.txt, the
// results files of zonfer, tabprint, kostamu, taucalc and xsecfit (told by
// their column lines), rzulplot0.txt, relspesial.txt for the kinetic
// settings, and a fit's fit.json (hallfit) for its points. False with *why
// naming the file and the fault when a file is damaged or unreadable (a
// directory, a pipe or a device in place of a file is unreadable), when two
// tables would get one CSV name, or when there is nothing to export.
bool plan_export(const std::string& dir, ExportPlan& plan, std::string* why);

// The CSV tables of result files held in memory (name to bytes, Windows-1251,
// as a run directory would hold them): every all-data file and every results
// file, read and named exactly as plan_export reads them from a directory.
// Inputs, settings and plot files are passed over; no parameters are formed.
// False with *why naming the file and the fault.
bool plan_export_tables(const std::vector<std::pair<std::string, std::string>>& files,
                        ExportPlan& plan, std::string* why);

// Checks, before anything is written, that out_dir is an existing directory
// this process may write into and that no output of the plan stands there as
// anything but a regular file (a directory, a pipe, a link). False with *why
// naming the directory or the file.
bool check_export_outputs(const std::string& out_dir, const ExportPlan& plan, std::string* why);

// Writes the plan's CSV files and kParametersFile into out_dir as one set:
// every file goes to a temporary file beside its place first, and only when
// all are complete are they renamed into place. A set that cannot be written
// leaves no temporary file and every older file as it was. False with *why.
bool write_export(const std::string& out_dir, const ExportPlan& plan, std::string* why);

// A file name as UTF-8 text: kept when its bytes are valid UTF-8, read as
// Windows-1251 (the suite's encoding) otherwise. The CSV files are named so,
// and the JSON file lists every name so.
std::string file_name_utf8(const std::string& bytes);

inline constexpr char kFitFile[] = "fit.json";

#endif  // MCTEXPORT_RUN_EXPORT_H_
