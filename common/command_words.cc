#include "common/command_words.h"

#include <cstdio>

#include "common/console.h"
#include "common/version.h"

namespace {

// "--word=value" or "--word value": the value, or false when it is missing.
bool take_value(std::vector<std::string>& args, size_t& i, const std::string& word,
                std::string& value) {
  const std::string& a = args[i];
  if (a.size() > word.size() && a.compare(0, word.size(), word) == 0 && a[word.size()] == '=') {
    value = a.substr(word.size() + 1);
    return !value.empty();
  }
  if (i + 1 >= args.size()) return false;
  value = args[i + 1];
  args.erase(args.begin() + static_cast<long>(i) + 1);
  return !value.empty();
}

bool is_word(const std::string& a, const char* word) {
  const std::string w(word);
  return a == w || (a.size() > w.size() && a.compare(0, w.size(), w) == 0 && a[w.size()] == '=');
}

}  // namespace

CommonWords take_common_words(std::vector<std::string>& args, bool with_settings) {
  CommonWords w;
  // A word given twice is an error, never "the last one wins": two settings
  // files on one command line are a mistake of a script, and the run would
  // silently follow one of them.
  bool seen_help = false, seen_version = false, seen_quiet = false;
  bool seen_settings = false, seen_write = false;
  const auto twice = [&w](bool& seen, const std::string& word) {
    if (seen && w.error.empty()) w.error = word + " is given twice";
    seen = true;
  };
  size_t i = 0;
  while (i < args.size()) {
    const std::string a = args[i];
    if (a == "--help" || a == "-h") {
      twice(seen_help, "--help");
      w.help = true;
    } else if (a == "--version") {
      twice(seen_version, "--version");
      w.version = true;
    } else if (a == "-q" || a == "--quiet") {
      twice(seen_quiet, "-q (--quiet)");
      w.quiet = true;
    } else if (with_settings && (is_word(a, "--settings") || is_word(a, "--write-settings"))) {
      const bool write = is_word(a, "--write-settings");
      const std::string word = write ? "--write-settings" : "--settings";
      twice(write ? seen_write : seen_settings, word);
      std::string value;
      if (!take_value(args, i, word, value)) {
        if (w.error.empty()) w.error = word + " needs a file name";
      } else {
        (write ? w.write_settings : w.settings) = value;
      }
    } else if (a.size() > 1 && a[0] == '-') {
      // The programs' own arguments are letters and names, never words with a dash.
      if (w.error.empty()) w.error = "unknown option " + a;
      ++i;
      continue;
    } else {
      ++i;
      continue;
    }
    args.erase(args.begin() + static_cast<long>(i));
  }
  return w;
}

bool answer_common_words(const CommonWords& w, const char* program, const char* help_text,
                         int* exit_code) {
  if (w.help) {
    con_printf("%s", help_text);
    *exit_code = 0;
    return true;
  }
  if (w.version) {
    con_printf("%s %s\n", program, kSuiteVersion);
    *exit_code = 0;
    return true;
  }
  if (!w.error.empty()) {
    con_printf("\n %s: %s (%s --help tells the forms).\n", program, w.error.c_str(), program);
    *exit_code = -1;
    return true;
  }
  return false;
}
