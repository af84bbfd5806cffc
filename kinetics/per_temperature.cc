#include "kinetics/per_temperature.h"

// Placeholder bodies until the band integrals and the Hall combination land.
void open_mobility_table(const KinRun&, KinOutputs&) {}
void process_temperature(const KinRun&, KinConstants&, KinResults&, KinOutputs&, KinStore&) {}
void write_rzulplot(const KinRun&, const KinStore&) {}
