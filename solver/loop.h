#ifndef SOLVER_LOOP_H_
#define SOLVER_LOOP_H_

#include "common/alldata.h"
#include "solver/sample_params.h"
#include "solver/screening.h"
#include "solver/state.h"
#include "zonfer/entry.h"
#include "zonfer/inputfiles.h"

// The temperature loop: the temperatures of the array one after the other, each
// with its band parameters, its self-consistent screening and its outputs.

// Loop values that live across the screening steps and from one temperature to
// the next (start values of the next temperature are extrapolated in T).
struct LoopState {
  int iT = 0;          // index of the current temperature
  double erd = 0.0;    // current screening tolerance, restored from erdstart per temperature
  int ieta = 0;        // damped screening steps at this temperature
  double eld = 0.0;    // relative change |ld - rdeb|/ld of the last screening step
  double t_first = 0.0, t_prev = 0.0;
  double eta1_prev = 0.0, rdeb_prev = 0.0;
  double eta_slope = 0.0, eta_icpt = 0.0, rdeb_slope = 0.0, rdeb_icpt = 0.0;
  double na_ld = 0.0, pd_ld = 0.0, npd_sum = 0.0, ptot = 0.0;
};

// The temperature array does not decrease strictly (the offending T).
inline constexpr const char* kOrderErrorFormat = kTemperatureOrderFormat;

// One step of the screening iteration once the solution for rdeb implies the
// length ld: eld := |ld - rdeb|/ld, and the radius of the next step. Within
// erd the iteration has converged and rdeb := ld. Otherwise the step counts as
// damped (ieta + 1): erd is loosened by 2, 5, 8 and 9 % per step from the
// 11th, 19th, 27th and 35th damped step on and rdeb := ld; from the 51st on erd
// grows by 10 % per step, rdeb moves only half-way to ld (three quarters when
// eld > 4), and a change below 0.1 % ends the iteration (erd := 0.001).
void screening_update(double ld, double& rdeb, LoopState& loop);

// Band parameters at T, the permittivity update, the console line of the
// temperature and the band fields of its all-data block (written with the
// rest of the block once the temperature is done). A gap at or below zero
// ends the run with kNoGapExitCode, a band value that is no number with 1.
void temperature_bands(const SampleParams& p, double T, SolverState& st, AllDataBlock& block);

// Ends the run with 1 when a block value among from..to-1 (file order) is not
// a finite number, naming the quantity and the temperature.
void stop_if_not_finite(const AllDataBlock& block, int from, int to);

// The screening iteration gives up after this many damped steps (erd has then
// grown by a factor of about 1e38 over its start value).
inline constexpr int kMaxDampedScreeningSteps = 1000;
// The screening length does not settle (T, steps, rdeb, eld).
inline constexpr char kScreeningUnsettledFormat[] =
    "\n At T = %.4f K the screening length has not settled after %d damped steps\n"
    " (rdeb = %.4e cm, relative change %.4g): the model finds no self-consistent\n"
    " screening for this sample. The temperatures before it are complete in both files.\n";

// The band gap is not open at a temperature of the array (T, Eg, xc).
inline constexpr char kNoGapFormat[] =
    "\n At T = %.4f K the band gap Eg = %.4g eV (xc = %.4f) is not positive: the sample is a "
    "semimetal there,\n and the Kane model of the bands that this solver uses does not hold "
    "(the light-hole\n mass changes sign). The temperatures above it are complete in both "
    "files.\n";
// The exit code of a run that the model cannot follow into the semimetal: the
// code of a statistic that is no number.
inline constexpr int kNoGapExitCode = -11111;
// A quantity of a temperature is no finite number (T, name, value).
inline constexpr char kNotFiniteFormat[] =
    "\n At T = %.4f K the quantity %s is not a finite number (%g): the model does not hold\n"
    " for this sample there. The temperatures before it are complete in both files.\n";

// The band fields of an all-data block from the band state.
void fill_band_line(const BandState& band, AllDataBlock& block);

// The temperature loop in its steps, for the solver's own loop and for runs
// in memory (road/road.h); loop.iT is the caller's index of the temperature.
// The start values of the first temperature: etah and the input rdeb.
void begin_temperatures(const SampleParams& p, double T_first, SolverState& st, LoopState& loop);
// One temperature: its bands, the screening iteration, the final passes and
// its all-data block, every value checked finite (stops as the run does).
// Its console lines follow st.quiet and st.silent.
void solve_temperature(RunContext& run, SampleParams& p, double T, SolverState& st,
                       LoopState& loop, AllDataBlock& block, Screening& scr);
// After the block is out: the order check of the array (a stop with 55 or 56),
// the start values of the next temperature and the screening report line.
void end_temperature(const SolverState& st, LoopState& loop, const Screening& scr);
// The block into the all-data file and its row into the results file.
void write_temperature_block(RunContext& run, const AllDataHeader& h, const AllDataBlock& block);

// Runs every temperature of t; starts from etah and the input rdeb. Ends the
// program with 55 or 56 when the array does not decrease strictly (after the
// offending temperature is written). p.re may be replaced (see uen_solve).
void run_temperature_loop(RunContext& run, SampleParams& p, const TempArray& t,
                          SolverState& st, LoopState& loop);

#endif  // SOLVER_LOOP_H_
