#include "hallfit/options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hallfit/app.h"
#include "hallfit/parameters.h"
#include "zonfer/inputfiles.h"

namespace {

int parsed(std::vector<std::string> args, HallfitOptions& opt) {
  args.insert(args.begin(), "hallfit");
  std::vector<const char*> argv;
  for (const std::string& a : args) argv.push_back(a.c_str());
  return parse_options(static_cast<int>(argv.size()), argv.data(), opt);
}

// Every option is given once: a second one is a usage error, never a silent
// choice of the first or the last.
TEST(HallfitOptions, AnOptionGivenTwiceIsAnError) {
  const std::vector<std::string> base = {"run", "m.txt", "--vary", "Ds"};
  const std::vector<std::vector<std::string>> twice = {
      {"--out", "a", "--out", "b"},
      {"--threads", "1", "--threads", "2"},
      {"--loss", "none", "--loss", "cauchy"},
      {"--max-iterations", "5", "--max-iterations", "5"},
      {"--uncertainty", "0.02", "--uncertainty", "0.03"},
      {"--unsmeared", "--unsmeared"},
  };
  for (const auto& extra : twice) {
    std::vector<std::string> args = base;
    args.insert(args.end(), extra.begin(), extra.end());
    HallfitOptions opt;
    EXPECT_EQ(parsed(args, opt), 1) << extra[0];
  }
  HallfitOptions opt;
  EXPECT_EQ(parsed({"--samples", "a.toml", "--samples", "b.toml"}, opt), 1);
}

// A name twice inside --vary or --bounds (in one list, or in two of them).
TEST(HallfitOptions, ANameGivenTwiceInAListIsAnError) {
  RunInputs start;
  start.sample.Ds = 1e15;
  start.sample.As = 1e14;
  const struct {
    std::vector<std::string> args;
    const char* says;
  } cases[] = {
      {{"--vary", "Ds,Ds"}, "parameter Ds is named twice in --vary"},
      {{"--vary", "Ds", "--vary", "Ds"}, "parameter Ds is named twice in --vary"},
      {{"--vary", "Ds,As", "--bounds", "Ds=1e13:1e18,Ds=1e14:1e17"},
       "parameter Ds is named twice in --bounds"},
      {{"--vary", "Ds,As", "--bounds", "Ds=1e13:1e18", "--bounds", "Ds=1e13:1e18"},
       "parameter Ds is named twice in --bounds"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = {"run", "m.txt"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    HallfitOptions opt;
    ASSERT_EQ(parsed(args, opt), -1) << c.says;
    std::vector<const FitParameter*> params;
    FitSetup setup;
    std::string why;
    EXPECT_FALSE(build_parameters(opt, start, params, setup, &why)) << c.says;
    EXPECT_NE(why.find(c.says), std::string::npos) << why;
  }
}

// --help lists the exit codes, each with what it means.
TEST(HallfitOptions, HelpListsTheExitCodes) {
  testing::internal::CaptureStdout();
  HallfitOptions opt;
  EXPECT_EQ(parsed({"--help"}, opt), 0);
  const std::string help = testing::internal::GetCapturedStdout();
  for (const char* code : {"Exit codes:", "\n  0 ", "\n  1 ", "\n  3 ", "\n  4 ", "130, 143"})
    EXPECT_NE(help.find(code), std::string::npos) << code << "\n" << help;
}

}  // namespace
