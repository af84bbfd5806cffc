#include "prep/output_name.h"

#include "common/drive.h"
#include "common/reserved_names.h"
#include "prep/answers.h"
#include "prep/quorin_record.h"

namespace {

bool is_ascii_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

bool same_name_any_case(const std::string& a, const char* b) {
  size_t i = 0;
  for (; i < a.size() && b[i]; ++i) {
    const char x = (a[i] >= 'a' && a[i] <= 'z') ? static_cast<char>(a[i] - 32) : a[i];
    const char y = (b[i] >= 'a' && b[i] <= 'z') ? static_cast<char>(b[i] - 32) : b[i];
    if (x != y) return false;
  }
  return i == a.size() && b[i] == '\0';
}

}  // namespace

bool bare_output_name(const std::string& answer, std::string& name, const std::string& dir) {
  if (character_count(answer) > kMaxOutputName) return false;
  std::string rest = answer;
  if (rest.size() >= 2 && is_ascii_letter(rest[0]) && rest[1] == ':') {
    rest.erase(0, 2);
    if (!rest.empty() && rest[0] == '\\') rest.erase(0, 1);
  }
  if (!is_plain_name(rest) || rest.find(':') != std::string::npos) return false;
  // The sample file must not replace the job file or the temperature file that
  // quorin writes beside it (compared as a case-blind disk would), nor a file
  // another program of the suite reads or writes (an all-data file above all).
  if (same_name_any_case(rest, kJobFileName) || same_name_any_case(rest, kTemperatureFileName))
    return false;
  if (!output_name_refusal(dir, rest, SuiteProgram::quorin).empty()) return false;
  name = rest;
  return true;
}
