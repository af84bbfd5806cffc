#include "hallfit/run_files.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "common/text.h"
#include "kinetics/settings_file.h"
#include "solver/inputfiles.h"

extern char** environ;

namespace {

// The kinetic tables' mark of a temperature without conduction.
constexpr double kNoConductionMark = 1.11111111e11;

bool write_text(const std::string& path, const std::string& utf8, std::string* why) {
  OutFile f;
  if (!out_open_replace(f, path)) {
    if (why) *why = "cannot write " + path;
    return false;
  }
  out_printf(f, "%s", utf8.c_str());
  if (!out_commit(f)) {
    if (why) *why = "cannot write " + path;
    return false;
  }
  return true;
}

// Runs program with args in dir, every drive letter naming dir, stdin empty
// and the console going to dir/log. Returns the exit status (-1: not run).
int run_in(const std::string& program, const std::vector<std::string>& args,
           const std::string& dir, const std::string& log) {
  std::vector<std::string> env_text;
  for (char** e = environ; *e; ++e)
    if (std::strncmp(*e, "MCT_DRIVE_", 10) != 0) env_text.push_back(*e);
  for (char d = 'A'; d <= 'F'; ++d) env_text.push_back(std::string("MCT_DRIVE_") + d + "=" + dir);
  std::vector<char*> envp;
  for (std::string& s : env_text) envp.push_back(&s[0]);
  envp.push_back(nullptr);
  std::vector<std::string> argv_text{program};
  argv_text.insert(argv_text.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& s : argv_text) argv.push_back(&s[0]);
  argv.push_back(nullptr);

  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_addopen(&fa, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&fa, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&fa, 1, 2);
  pid_t pid = 0;
  const int rc = posix_spawn(&pid, program.c_str(), &fa, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&fa);
  if (rc != 0) return -1;
  int status = 0;
  while (waitpid(pid, &status, 0) < 0)
    if (errno != EINTR) return -1;
  if (!WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

// The last non-blank line of a program's console, for a message.
std::string last_line(const std::string& path) {
  const std::string t = cp1251_to_utf8(read_file_bytes(path));
  size_t end = t.find_last_not_of(" \r\n\t");
  if (end == std::string::npos) return "";
  size_t start = t.find_last_of('\n', end);
  start = start == std::string::npos ? 0 : start + 1;
  std::string l = t.substr(start, end + 1 - start);
  const size_t first = l.find_first_not_of(' ');
  return first == std::string::npos ? l : l.substr(first);
}

}  // namespace

RoadPrograms programs_beside(const std::string& self_path) {
  const size_t slash = self_path.rfind('/');
  const std::string dir = slash == std::string::npos ? "." : self_path.substr(0, slash);
  return RoadPrograms{dir + "/zonfer", dir + "/kostamu"};
}

bool write_run_inputs(const RunInputs& in, const std::string& dir, std::string* why) {
  OutFile f;
  const std::string zonfinp = dir + "/ZONFINP.txt";
  if (!out_open_replace(f, zonfinp)) {
    if (why) *why = "cannot write " + zonfinp;
    return false;
  }
  write_sample_file(f, in.sample);
  if (!out_commit(f)) {
    if (why) *why = "cannot write " + zonfinp;
    return false;
  }
  TempArray t;
  t.nt = static_cast<int>(in.temperatures.size());
  for (int i = 0; i < t.nt; ++i) t.T[i] = in.temperatures[i];
  const std::string zultempr = dir + "/ZULTEMPR.txt";
  if (!out_open_replace(f, zultempr)) {
    if (why) *why = "cannot write " + zultempr;
    return false;
  }
  write_temperatures_job(f, t);
  if (!out_commit(f)) {
    if (why) *why = "cannot write " + zultempr;
    return false;
  }
  KinSettings s = in.settings;
  set_file_names(s, 'C', std::string(kSolverName) + "_ALL.txt", std::string(kKineticsName) + ".txt");
  std::string text = format_settings(s);
  // The neutral-center factors have their own, optional line.
  if (s.coefNeutral != 1.0 || s.coefNeutralH != 1.0)
    text += str_printf("%.6e %.6e\n", s.coefNeutral, s.coefNeutralH);
  return write_text(dir + "/relspesial.txt", text, why);
}

bool read_rzulplot(const std::string& bytes, const std::vector<double>& temperatures,
                   std::vector<ComputedPoint>& out, std::string* why) {
  const std::string text = cp1251_to_utf8(bytes);
  const size_t head = text.find("\nT,K;1/T,1/K;R_H");
  if (head == std::string::npos) {
    if (why) *why = "rzulplot0.txt holds no table of R_H";
    return false;
  }
  size_t pos = text.find('\n', head + 1) + 1;
  out.clear();
  for (double T : temperatures) {
    const size_t eol = text.find('\n', pos);
    const std::string row = text.substr(pos, eol == std::string::npos ? std::string::npos : eol - pos);
    pos = eol == std::string::npos ? text.size() : eol + 1;
    double t = 0, inv = 0, rh = 0, sig = 0;
    if (std::sscanf(row.c_str(), "%lf;%lf;%lf;%lf", &t, &inv, &rh, &sig) != 4 ||
        std::fabs(t - T) > 1e-3) {
      if (why) *why = str_printf("the kinetics gave no result at T = %g K", T);
      return false;
    }
    if (rh == kNoConductionMark || !std::isfinite(rh) || !(sig > 0)) {
      if (why) *why = str_printf("the sample has no conduction at T = %g K", T);
      return false;
    }
    out.push_back(ComputedPoint{rh, sig});
  }
  return true;
}

bool run_road(const RoadPrograms& prog, const std::string& dir, const RunInputs& in,
              std::vector<ComputedPoint>* out, std::string* why) {
  if (!write_run_inputs(in, dir, why)) return false;
  std::remove((dir + "/rzulplot0.txt").c_str());
  const std::string log = dir + "/road.log";
  int rc = run_in(prog.zonfer, {"c", kSolverName, "n", "n", "0", "0", "nom"}, dir, log);
  if (rc != 0) {
    if (why)
      *why = rc < 0 ? "cannot run " + prog.zonfer
                    : str_printf("the solver stops (exit %d): %s", rc, last_line(log).c_str());
    return false;
  }
  rc = run_in(prog.kostamu, {"c", "y"}, dir, log);
  if (rc != 0) {
    if (why)
      *why = rc < 0 ? "cannot run " + prog.kostamu
                    : str_printf("the kinetics stop (exit %d): %s", rc, last_line(log).c_str());
    return false;
  }
  if (!out) return true;
  return read_rzulplot(read_file_bytes(dir + "/rzulplot0.txt"), in.temperatures, *out, why);
}
