#ifndef HALLFIT_RUN_FILES_H_
#define HALLFIT_RUN_FILES_H_

#include <string>
#include <vector>

#include "hallfit/model.h"
#include "kinetics/records.h"
#include "solver/sample_params.h"

// A run of the suite's road on one sample in one directory: the solver's
// input files and the settings file written there, the solver and the
// kinetic program run on them, the Hall coefficient and the conductivity read
// back from the kinetic summary rzulplot0.txt.

// The names a fitted run uses: <kSolverName>.txt, <kSolverName>_ALL.txt,
// <kKineticsName>.txt.
inline constexpr char kSolverName[] = "m";
inline constexpr char kKineticsName[] = "mk";

struct RunInputs {
  SampleParams sample;
  KinSettings settings;
  std::vector<double> temperatures;  // K, strictly decreasing
};

// Where the programs are: beside the running program.
struct RoadPrograms {
  std::string zonfer, kostamu;
};

// The programs beside the executable at self_path (the directory part of it).
RoadPrograms programs_beside(const std::string& self_path);

// Writes ZONFINP.txt, ZULTEMPR.txt and relspesial.txt into dir, the settings
// naming the run's files (drive C, input m_ALL.txt, output mk.txt).
bool write_run_inputs(const RunInputs& in, const std::string& dir, std::string* why);

// Runs the solver and the kinetic program in dir (its files as written by
// write_run_inputs) and reads R_H and sigma0 of every temperature. false with
// *why when a program stops, a temperature is missing or has no conduction.
// The settings' sign factor must be 1 for the signs to be read back; with
// out null nothing is read back (a run kept for the user).
bool run_road(const RoadPrograms& prog, const std::string& dir, const RunInputs& in,
              std::vector<ComputedPoint>* out, std::string* why);

// Reads the R_H and sigma0 columns of rzulplot0.txt (Windows-1251 text).
bool read_rzulplot(const std::string& bytes, const std::vector<double>& temperatures,
                   std::vector<ComputedPoint>& out, std::string* why);

#endif  // HALLFIT_RUN_FILES_H_
