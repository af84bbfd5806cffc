#include "kinetics/field_table.h"

#include "common/text.h"

std::string field_table_name(const std::string& output_name) {
  const std::string suffix = ".txt";
  std::string base = output_name;
  if (base.size() >= suffix.size() &&
      base.compare(base.size() - suffix.size(), suffix.size(), suffix) == 0)
    base.erase(base.size() - suffix.size());
  return base + kFieldTableSuffix;
}

std::string field_table_rows(double T, const std::vector<FieldPoint>& points) {
  std::string t;
  // kostamu's records hold SI units: 1/(Ohm m), Ohm m and m^3/C.
  for (const FieldPoint& p : points)
    t += str_printf("%.10g,%.10g,%.10g,%.10g,%.10g,%.10g,%.10g\n", T, p.B, p.sigma_xx / 100,
                    p.sigma_xy / 100, p.rho_xx * 100, p.rho_xy * 100, p.R_H * 1e6);
  return t;
}
