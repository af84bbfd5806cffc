// The fit of one sample and the joint fit of a samples file, run in this
// process exactly as the command line runs them: the same options, checks,
// FITDIR and exit codes. What the program prints is captured and returned.
#include <pybind11/stl.h>
#include <unistd.h>

#include <cstdio>
#include <mutex>
#include <string>
#include <vector>

#include "hallfit/app.h"
#include "hallfit/joint_app.h"
#include "hallfit/options.h"
#include "python/bind/bind.h"

namespace py = pybind11;

namespace {

// The process's standard output and error, sent into temporary files while a
// fit runs. Both descriptors belong to the whole process, so one capture at a
// time (the fit itself uses its threads inside).
std::mutex& capture_mutex() {
  static std::mutex mu;
  return mu;
}

class Capture {
 public:
  Capture() : out_(std::tmpfile()), err_(std::tmpfile()) {
    std::fflush(stdout);
    std::fflush(stderr);
    saved_out_ = dup(1);
    saved_err_ = dup(2);
    if (out_ && err_ && saved_out_ >= 0 && saved_err_ >= 0) {
      dup2(fileno(out_), 1);
      dup2(fileno(err_), 2);
      active_ = true;
    }
  }
  ~Capture() {
    restore();
    if (out_) std::fclose(out_);
    if (err_) std::fclose(err_);
  }
  Capture(const Capture&) = delete;
  Capture& operator=(const Capture&) = delete;

  // Ends the capture; the texts stay readable.
  void restore() {
    if (!active_) return;
    std::fflush(stdout);
    std::fflush(stderr);
    dup2(saved_out_, 1);
    dup2(saved_err_, 2);
    close(saved_out_);
    close(saved_err_);
    active_ = false;
  }
  std::string out() const { return text(out_); }
  std::string err() const { return text(err_); }

 private:
  static std::string text(FILE* f) {
    std::string s;
    if (!f) return s;
    std::rewind(f);
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) s.append(buf, n);
    return s;
  }
  FILE* out_;
  FILE* err_;
  int saved_out_ = -1, saved_err_ = -1;
  bool active_ = false;
};

}  // namespace

void bind_fit(py::module_& m) {
  // hallfit with these arguments (without the program name): (exit code,
  // standard output, standard error).
  m.def("hallfit", [](const std::vector<std::string>& args) {
    std::vector<const char*> argv{"hallfit"};
    for (const std::string& a : args) argv.push_back(a.c_str());
    int code = 0;
    std::string out, err;
    {
      py::gil_scoped_release free;
      std::lock_guard<std::mutex> lock(capture_mutex());
      Capture capture;
      HallfitOptions opt;
      code = parse_options(static_cast<int>(argv.size()), argv.data(), opt);
      if (code < 0) code = opt.samples.empty() ? run_hallfit(opt) : run_joint(opt);
      capture.restore();
      out = capture.out();
      err = capture.err();
    }
    return py::make_tuple(code, out, err);
  });
}
