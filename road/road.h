#ifndef ROAD_ROAD_H_
#define ROAD_ROAD_H_

// The in-memory road: the statistics solver and the kinetic coefficients of a
// sample at a list of temperatures, in one call, without files and without
// processes — the model that a fit evaluates many times.
//
// What goes in is what a run directory holds: the sample (ZONFINP.txt as a
// SampleParams), the temperatures (strictly decreasing, as ZULTEMPR.txt) and
// the kinetic settings (relspesial.txt as a KinSettings; its file names and
// plot requests play no part here). What comes out, per temperature, is the
// solver's block and everything kostamu computes from it: R_H, sigma0 and the
// rest of kostamu's results row.
//
// The same numbers as the file road. The solver's header and blocks pass
// through the printed text of the all-data file (formatted with its writers,
// parsed with its readers) before the kinetics see them, exactly as kostamu
// reads them after zonfer: running zonfer and then kostamu on the same inputs
// gives the values of this road to the last printed digit, and the texts the
// road keeps are the bytes those programs write.
//
// Stops. Where zonfer or kostamu would end (the gap closes at a temperature:
// -11111; no Fermi level balances the charges: 12; a Kane weight of a hole
// band that is not positive: 200; a value that is no number: 1; a bad input:
// 1, 6, 7, 55, 56) the road returns a stop: the program's exit code and the
// text it would print. The temperatures before it are complete rows; the
// temperature that stopped has none, and no number of it is reported. A
// temperature at which no carrier conducts is no stop for kostamu (its row
// holds sentinels); its row says conducts = false.
//
// Threads. Every record is the caller's: the road keeps no state between
// calls and none shared between threads, so separate records may run on
// separate threads at once; one run may itself use several (RoadOptions::
// threads). Nothing is printed.
//
// Units are those of kostamu's records: R_H in m^3/C (x 1e6 for cm^3/C),
// conductivities in 1/(Ohm m) (/ 100 for 1/(Ohm cm)), temperatures in K.

#include <string>
#include <utility>
#include <vector>

#include "common/alldata.h"
#include "common/stop.h"
#include "kinetics/field_point.h"
#include "kinetics/mobility_spectrum.h"
#include "kinetics/records.h"
#include "solver/sample_params.h"

struct RoadOptions {
  // The kinetic integrals without the absolute error floor and with the
  // relative tolerance kAccurateKineticsRelerr = 1e-9 (as kostamu --accurate,
  // kernels/numeric_context.h): a model free of quadrature noise for finite
  // differences. Off: kostamu's own integrals.
  bool accurate = false;
  // Threads this run may use. The solver works through the temperatures in
  // order on the calling thread (each temperature starts from the one before);
  // the kinetics of a temperature need only its block, so the temperatures
  // already solved are handed to threads - 1 further threads, and the
  // calling thread joins them once the solver is done. The numbers, texts and
  // stops are those of a run on one thread.
  int threads = 1;
  // Magnetic fields (T, each in [0, 1e5], in the order wanted) at which every
  // temperature's kinetic coefficients are also given (RoadRow::fields). The
  // solver runs once per temperature; only the kinetics run per field, each
  // as a run at that single field would. Empty: kostamu's single field only.
  // A list out of range is a stop (1) before anything is computed.
  std::vector<double> fields;
  // Mobility grid (cm^2/(V s), bin centres, strictly increasing, evenly
  // spaced in log(mu)) onto which every band's conductivity is mapped
  // (RoadRow::spectrum). Empty: no spectrum. A grid that is not evenly
  // spaced in log(mu) is a stop (1) before anything is computed.
  std::vector<double> mobility_grid;
};

// One temperature of the road.
struct RoadRow {
  double T = 0.0;        // K
  AllDataBlock block;    // the solver's block as kostamu reads it from the all-data file
  KinResults kin;        // kostamu's values: kin.R_H, kin.sigm0, kin.sigmB, kin.nhall, ...
  bool conducts = true;  // false: no band conducts; kin holds kostamu's sentinels
  KinStoreRow store;     // what kostamu's rzulplot0.txt shows of this temperature
  // One per RoadOptions::fields, in that order (empty where no band conducts).
  std::vector<FieldPoint> fields;
  // When RoadOptions::mobility_grid is given (and a band conducts): electrons,
  // heavy holes, light holes, then two entries for each impurity band that
  // conducts (kinetics/mobility_spectrum.h: impurity_band_spectra).
  std::vector<BandSpectrum> spectrum;
};

// The result of one run of the road.
struct RoadResult {
  AllDataHeader header;        // the all-data header as kostamu reads it
  std::vector<RoadRow> rows;   // one per temperature done, in the order given
  bool stopped = false;        // true: a stop ended the run before the last temperature
  Stop stop;                   // when stopped: exit code and console text of the program
  // The bytes zonfer writes into <name>_ALL.txt and <name>.txt (Windows-1251),
  // for the temperatures done.
  std::string alldata_text;
  std::string results_text;
};

// Solver and kinetics over the temperatures. The inputs are judged first as
// zonfer judges ZONFINP.txt and ZULTEMPR.txt (pri, eDp10, the physical domain
// of every value, 1 to 200 temperatures in [1, 1000] K, strictly decreasing):
// a fault is a stop with zonfer's code and text, before anything is computed.
RoadResult run_road(const SampleParams& sample, const std::vector<double>& temperatures,
                    const KinSettings& settings, const RoadOptions& options = {});

// The starting inputs of a run directory. False with *stop holding the code
// and text zonfer (1, 6, 7) or kostamu (1) would give for the file.
bool read_road_sample(const std::string& zonfinp_path, SampleParams& sample, Stop* stop);
bool read_road_settings(const std::string& relspesial_path, KinSettings& settings, Stop* stop);

// Writes ZONFINP.txt (the preparation program's layout) through a temporary
// file renamed into place. False when it cannot be written.
bool write_road_sample(const std::string& zonfinp_path, const SampleParams& sample);

// The result files of a run directory as bytes (Windows-1251), in the order
// write_run_directory writes them, name to bytes: <solver_name>_ALL.txt,
// <solver_name>.txt, kostamu's results file (the name settings give it under
// kinetics_name), Muhxxxx1_2.txt when settings.mh_graph is 1, rzulplot0.txt.
// The bytes are those of the files; nothing is written. result must come from
// run_road on the same inputs.
void format_run_tables(const KinSettings& settings, const RoadResult& result,
                       const std::string& solver_name, const std::string& kinetics_name,
                       std::vector<std::pair<std::string, std::string>>& files);

// A complete run directory of the road's result, as quorin, zonfer and kostamu
// would leave it: ZONFINP.txt, ZULTEMPR.txt, relspesial.txt (pointing at the
// files below), <solver_name>.txt and <solver_name>_ALL.txt, <kinetics_name>.txt,
// rzulplot0.txt (and Muhxxxx1_2.txt when settings.mh_graph is 1). Every file
// goes through a temporary file renamed into place; false (with *why) when one
// cannot be written. result must come from run_road on the same inputs and
// must not have stopped.
bool write_run_directory(const std::string& dir, const SampleParams& sample,
                         const std::vector<double>& temperatures, const KinSettings& settings,
                         const RoadResult& result, const std::string& solver_name,
                         const std::string& kinetics_name, std::string* why);

#endif  // ROAD_ROAD_H_
