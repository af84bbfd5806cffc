#include "solver/plot_output.h"

#include <cstdlib>

#include "common/stop.h"

namespace {

[[noreturn]] void plot_failed(const std::string& path, char drive) {
  const char letter[2] = {drive, '\0'};
  stop_printf(1, kPlotNotWrittenFormat, path.c_str(), letter);
}

}  // namespace

void plot_open_or_exit(OutFile& out, const std::string& path, char drive) {
  if (!out_open_replace(out, path)) plot_failed(path, drive);
}

void plot_commit_or_exit(OutFile& out, char drive) {
  const std::string path = out.final_path;
  if (!out_commit(out)) plot_failed(path, drive);
}
