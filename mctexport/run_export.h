#ifndef MCTEXPORT_RUN_EXPORT_H_
#define MCTEXPORT_RUN_EXPORT_H_

#include <string>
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
// their column lines), rzulplot0.txt, and relspesial.txt for the kinetic
// settings. False with *why naming the file and the fault when a file is
// damaged or unreadable, or when there is nothing to export.
bool plan_export(const std::string& dir, ExportPlan& plan, std::string* why);

// Writes the plan's CSV files and kParametersFile into out_dir, each through
// a temporary file renamed into place. False with *why at the first file that
// cannot be written (the files written before it are complete).
bool write_export(const std::string& out_dir, const ExportPlan& plan, std::string* why);

// Writes text to path through a temporary file in the same directory renamed
// into place; refuses, without blocking, a path that exists and is no
// regular file.
bool write_whole_file(const std::string& path, const std::string& text, std::string* why);

#endif  // MCTEXPORT_RUN_EXPORT_H_
