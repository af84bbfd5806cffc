#include "hallfit/joint_app.h"

#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "common/drive.h"
#include "common/number_text.h"
#include "common/text.h"
#include "hallfit/app.h"
#include "hallfit/apply_values.h"
#include "hallfit/interrupt.h"
#include "hallfit/joint_report.h"
#include "hallfit/measured.h"
#include "hallfit/output_dir.h"
#include "hallfit/parallel.h"
#include "hallfit/report.h"
#include "hallfit/residuals.h"

namespace fs = std::filesystem;

namespace {

// A path of the samples file, taken relative to the file's own directory.
std::string beside(const std::string& file, const std::string& path) {
  if (!path.empty() && path[0] == '/') return path;
  const fs::path dir = fs::path(file).parent_path();
  return dir.empty() ? path : (dir / path).string();
}

std::string default_out(const std::string& samples_file) {
  fs::path p(samples_file);
  if (p.extension() == ".toml") p.replace_extension();
  return p.string() + "_fit";
}

// The setup of one sample: its own values (start from its run directory,
// search ranges narrowed by its bounds), then the shared ones.
bool sample_setup(const SamplesPlan& plan, const SampleEntry& ss, const std::string& label,
                  const RunInputs& start, std::vector<const FitParameter*>& params,
                  FitSetup& setup, std::string* why) {
  for (const std::string& name : ss.vary) {
    const FitParameter* p = find_fit_parameter(name);
    params.push_back(p);
    add_fit_value(*p, parameter_value(*p, start.sample, start.settings), setup);
    for (const BoundEntry& b : ss.bounds)
      if (b.name == name) setup.lo.back() = b.lo, setup.hi.back() = b.hi;
    const double v = setup.start.back();
    const char* file = p->sample_field ? "ZONFINP.txt" : "relspesial.txt";
    if (p->log_scale && !(v > 0)) {
      *why = str_printf(
          "%s, key vary: %s = %s in its %s: %s is fitted on a log scale and needs "
          "a positive start value; set one there",
          label.c_str(), name.c_str(), exact_number_text(v).c_str(), file, name.c_str());
      return false;
    }
    if (!(v >= setup.lo.back() && v <= setup.hi.back())) {
      *why = str_printf(
          "%s, key vary: the start value %s = %s of its %s lies outside the search "
          "range [%s, %s]: widen bounds.%s or change the start value",
          label.c_str(), name.c_str(), exact_number_text(v).c_str(), file,
          exact_number_text(setup.lo.back()).c_str(), exact_number_text(setup.hi.back()).c_str(),
          name.c_str());
      return false;
    }
  }
  for (const SharedEntry& sh : plan.shared) {
    const FitParameter* p = find_fit_parameter(sh.name);
    params.push_back(p);
    add_fit_value(*p, sh.start, setup);
    if (sh.has_bounds) setup.lo.back() = sh.lo, setup.hi.back() = sh.hi;
  }
  return true;
}

FitModel road_fit_model(const RunInputs& start, const std::vector<const FitParameter*>& params,
                        const CompositionLaw& law) {
  FitModel model;
  // The road keeps no state: every call works on its own records.
  model.evaluate = [start, params, law](const std::vector<double>& values, int threads,
                                   std::vector<ComputedPoint>& out, std::string* w) {
    RunInputs in = start;
    apply_values(params, values, law, in);
    return road_points(in, threads, out, w);
  };
  model.representable = [params](const std::vector<double>& values) {
    std::vector<double> r(values.size());
    for (size_t j = 0; j < values.size(); ++j) r[j] = file_representation(*params[j], values[j]);
    return r;
  };
  return model;
}

}  // namespace

bool build_joint(const HallfitOptions& opt, JointInputs& in, std::string* why) {
  SamplesPlan plan;
  if (!read_samples_file(opt.samples, plan, why)) return false;
  const std::string& file = opt.samples;
  in = JointInputs();
  in.setup.shared = static_cast<int>(plan.shared.size());
  in.setup.loss = opt.loss;
  in.setup.threads = opt.threads > 0 ? opt.threads : available_cores();
  in.setup.max_iterations = opt.max_iterations;
  std::vector<double> shared_starts;
  std::vector<const FitParameter*> shared_params;
  for (const SharedEntry& sh : plan.shared) {
    shared_params.push_back(find_fit_parameter(sh.name));
    shared_starts.push_back(sh.start);
  }
  size_t residuals = 0, values = plan.shared.size();
  int weighted = -1, plain = -1;  // the first sample of each kind
  for (size_t k = 0; k < plan.samples.size(); ++k) {
    const SampleEntry& ss = plan.samples[k];
    const std::string label = file + ": sample \"" + ss.name + "\"";
    std::string w;
    RunInputs start;
    if (!read_run_directory(beside(file, ss.dir), start, &w)) {
      *why = label + ", key dir: " + w;
      return false;
    }
    if (opt.unsmeared) set_unsmeared(start.sample);
    // The law of the sample as its file holds it, before a shared xc moves it.
    const CompositionLaw law = composition_law(start.sample);
    // The shared values start where the samples file says, in every sample.
    apply_values(shared_params, shared_starts, law, start);
    JointSample js;
    js.name = ss.name;
    js.own = static_cast<int>(ss.vary.size());
    const std::string measured = beside(file, ss.measured);
    if (!read_measured(measured, js.setup.data, &w)) {
      *why = label + ", key measured: " + w;
      return false;
    }
    std::vector<const FitParameter*> params;
    if (!sample_setup(plan, ss, label, start, params, js.setup, why)) return false;
    js.setup.uncertainty = ss.uncertainty;
    js.setup.weight = ss.weight;
    if (ss.uncertainty > 0 && js.setup.data.weighted) {
      *why = label + ", key uncertainty: " + ss.measured +
             " gives standard deviations per point already: give one or the other";
      return false;
    }
    const bool has_sd = js.setup.data.weighted || ss.uncertainty > 0;
    (has_sd ? weighted : plain) = (has_sd ? weighted : plain) < 0 ? static_cast<int>(k)
                                                                   : (has_sd ? weighted : plain);
    if (weighted >= 0 && plain >= 0) {
      const SampleEntry& a = plan.samples[weighted];
      const SampleEntry& b = plan.samples[plain];
      *why = file + ": sample \"" + b.name + "\", key uncertainty: its measured values carry no "
             "standard deviation while those of sample \"" + a.name +
             "\" do, and plain residuals (relative differences) cannot be weighed against "
             "weighted ones: give sample \"" + b.name +
             "\" an uncertainty (the relative standard deviation of its values)";
      return false;
    }
    set_measured_points(js.setup.data, start);
    residuals += residual_count(js.setup.data);
    values += ss.vary.size();
    js.model = road_fit_model(start, params, law);
    in.laws.push_back(law);
    in.setup.samples.push_back(js);
    in.start.push_back(start);
    in.params.push_back(params);
    in.dirs.push_back(ss.dir);
    in.measured.push_back(ss.measured);
    in.measured_paths.push_back(measured);
  }
  if (residuals < values) {
    *why = str_printf("%s: the samples give %zu measured values (R_H and sigma) for %zu varied "
                      "values: a fit needs at least as many values as it varies; vary fewer, or "
                      "add samples or points",
                      file.c_str(), residuals, values);
    return false;
  }
  return true;
}

int run_joint(const HallfitOptions& opt) {
  auto bad = [](const std::string& text) {
    std::fprintf(stderr, "hallfit: %s\n", text.c_str());
    return kExitBadInput;
  };
  // Every input is checked before anything is written, the models at their
  // start included.
  std::string why;
  JointInputs in;
  if (!build_joint(opt, in, &why)) return bad(why);
  const JointSetup& setup = in.setup;
  // FITDIR is checked and its partial directory made before the first model
  // run; it may not hold an input of the fit.
  std::vector<std::string> inputs = {opt.samples}, writes = {kFitTextName, kFitJsonName,
                                                             kJointResidualsName};
  for (size_t k = 0; k < setup.samples.size(); ++k) {
    inputs.push_back(beside(opt.samples, in.dirs[k]));
    inputs.push_back(in.measured_paths[k]);
    writes.push_back(setup.samples[k].name);
  }
  FitOutput output;
  if (!prepare_output(opt.out.empty() ? default_out(opt.samples) : opt.out, inputs, writes,
                      output, &why))
    return bad(why);
  arm_interrupt(output.built);
  auto cleanup = [&] {
    discard_output(output);
    disarm_interrupt();
  };
  size_t values = setup.shared;
  for (const JointSample& s : setup.samples) values += s.own;
  std::printf("hallfit: joint fit of %zu sample(s), %zu value(s) (%d shared) on %d thread(s)\n",
              setup.samples.size(), values, setup.shared, setup.threads);
  std::fflush(stdout);
  const auto t0 = std::chrono::steady_clock::now();
  JointStart start;
  if (!joint_start(setup, start, &why)) {
    cleanup();
    if (why.find("cannot be computed") != std::string::npos)
      why += "; choose start values for which zonfer and kostamu --accurate run";
    return bad(opt.samples + ": " + why);
  }

  JointOutcome out;
  if (!joint_solve(setup, start, stdout, out, &why)) {
    cleanup();
    return bad(opt.samples + ": " + why);
  }
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();

  defer_interrupt();
  const std::string built = output.built;
  std::error_code ec;
  // One complete run directory per sample, as a one-sample fit leaves it,
  // with its measured file beside it for the plot script.
  std::vector<std::string> shared_names;
  for (int j = 0; j < setup.shared; ++j)
    shared_names.push_back(setup.samples[0].setup.names[setup.samples[0].own + j]);
  for (size_t k = 0; k < setup.samples.size(); ++k) {
    const JointSample& js = setup.samples[k];
    RunInputs fitted = in.start[k];
    apply_values(in.params[k], out.samples[k].values, in.laws[k], fitted);
    const std::string dir = built + "/" + js.name;
    FitContext ctx;
    ctx.sample_name = fitted.sample.Sample;
    ctx.dir = in.dirs[k];
    ctx.measured = in.measured[k];
    ctx.loss = opt.loss_word;
    ctx.joint_file = opt.samples;
    ctx.joint_name = js.name;
    ctx.joint_shared = shared_names;
    FitSetup view = js.setup;
    view.loss = setup.loss;
    if (!fs::create_directory(dir, ec) ||
        !write_fitted_run(fitted, setup.threads, dir, &why) ||
        !write_whole(dir + "/" + kFitTextName, fit_text(view, out.samples[k], ctx)) ||
        !write_whole(dir + "/" + kFitJsonName, fit_json(view, out.samples[k], ctx)) ||
        !write_whole(dir + "/measured.txt", read_file_bytes(in.measured_paths[k]))) {
      cleanup();
      std::fprintf(stderr, "hallfit: the fitted run of sample \"%s\" cannot be written: %s\n",
                   js.name.c_str(), why.empty() ? dir.c_str() : why.c_str());
      return kExitBadInput;
    }
  }
  JointContext jc;
  jc.samples_file = opt.samples;
  jc.loss = opt.loss_word;
  jc.dirs = in.dirs;
  jc.measured = in.measured;
  const std::string text = joint_text(setup, out, jc);
  if (!write_whole(built + "/" + kFitTextName, text) ||
      !write_whole(built + "/" + kFitJsonName, joint_json(setup, out, jc)) ||
      !write_whole(built + "/" + kJointResidualsName, joint_residual_table(setup, out))) {
    cleanup();
    std::fprintf(stderr, "hallfit: cannot write the fit reports in %s\n", built.c_str());
    return kExitBadInput;
  }
  if (const int sig = pending_interrupt()) {
    cleanup();
    return end_interrupted(sig);
  }
  std::string left;
  if (!commit_output(output, &why, &left)) {
    cleanup();
    std::fprintf(stderr, "hallfit: %s\n", why.c_str());
    return kExitBadInput;
  }
  disarm_interrupt();
  std::printf("\n%s\nWall time %.2f s on %d thread(s). The fitted runs are in %s\n",
              text.c_str(), wall, setup.threads, output.target.c_str());
  if (!left.empty()) std::printf("hallfit: %s\n", left.c_str());
  if (out.stop != FitStop::converged) return kExitNotConverged;
  const MisfitVerdict verdict = joint_misfit(setup, out);
  if (!verdict.misfit) return kExitConverged;
  std::printf("hallfit: %s\n", verdict.text.c_str());
  return kExitMisfit;
}
