#ifndef KINETICS_PER_TEMPERATURE_H_
#define KINETICS_PER_TEMPERATURE_H_

#include "common/text.h"
#include "kinetics/records.h"

// The output files of a kostamu run: the results file (header written at
// start-up, one row per temperature) and the optional mobility-integral table.
struct KinOutputs {
  OutFile results;
  OutFile muh;  // Muhxxxx1_2.txt, open only when the mh-graph flag is 1
  OutFile fields;  // <output>_fields.csv, open only with a field list
};

// Creates Muhxxxx1_2.txt with its header when run.s.mh_graph is 1 (after the
// results header and the per-run constants, before the first temperature).
void open_mobility_table(const KinRun& run, KinOutputs& out);

// The kinetics of one temperature after its constants are set: the electron
// integrals, the impurity bands, the hole integrals and the Hall combination
// into res (zeroed first). Stops (1) when a value is no number. With echo the
// electron band's low-temperature note goes to the console. Returns false
// when no band conducts (res then holds the sentinels of the results row).
bool kinetics_at_temperature(const KinRun& run, KinConstants& k, KinResults& res, bool echo);

// Everything after a temperature block is read and its constants are set:
// the electron integrals, the impurity bands, the hole integrals, the Hall
// combination, the rows of the results file and Muhxxxx1_2.txt, the console
// lines, and the row of the store.
void process_temperature(const KinRun& run, KinConstants& k, KinResults& res, KinOutputs& out,
                         KinStore& store);

// rzulplot0.txt after the last temperature (exit -6 when it cannot be created).
void write_rzulplot(const KinRun& run, const KinStore& store);

#endif  // KINETICS_PER_TEMPERATURE_H_
