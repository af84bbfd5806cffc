#ifndef KINETICS_FIELD_LIST_H_
#define KINETICS_FIELD_LIST_H_

#include <string>
#include <vector>

// kostamu's field list: the magnetic fields (T) at which every temperature's
// kinetic coefficients go into the field table (kinetics/field_table.h)
// beside kostamu's single field B. Each value lies in B's range [0, 100] T;
// a list holds at most kMaxFieldListSize values, in the order wanted.
//
// As text (the settings file, the TOML key "fields", the answer to the field
// question) the values are separated by commas, semicolons or blanks.

inline constexpr int kMaxFieldListSize = 200;

// Reads a list; false with *why naming the first value that is no number or
// lies outside the range (an empty text is an empty list).
bool parse_field_list(const std::string& text, std::vector<double>& out, std::string* why);

// A list checked as parse_field_list checks the values it reads.
bool field_list_in_range(const std::vector<double>& fields, std::string* why);

// The text of a list: the values with the fewest digits that read back to
// the same double, separated by ", ".
std::string format_field_list(const std::vector<double>& fields);

#endif  // KINETICS_FIELD_LIST_H_
