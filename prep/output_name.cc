#include "prep/output_name.h"

#include "common/drive.h"
#include "prep/answers.h"
#include "prep/quorin_record.h"

namespace {

bool is_ascii_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

}  // namespace

bool bare_output_name(const std::string& answer, std::string& name) {
  if (character_count(answer) > kMaxOutputName) return false;
  std::string rest = answer;
  if (rest.size() >= 2 && is_ascii_letter(rest[0]) && rest[1] == ':') {
    rest.erase(0, 2);
    if (!rest.empty() && rest[0] == '\\') rest.erase(0, 1);
  }
  if (!is_plain_name(rest) || rest.find(':') != std::string::npos) return false;
  name = rest;
  return true;
}
