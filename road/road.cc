#include "road/road.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <functional>
#include <mutex>
#include <new>
#include <utility>
#include <system_error>
#include <thread>

#include "common/messages.h"
#include "common/text.h"
#include "kinetics/constants.h"
#include "kinetics/kin_messages_bands.h"
#include "kinetics/per_temperature.h"
#include "kinetics/result_files.h"
#include "kostamu/results_header.h"
#include "kostamu/settings_file.h"
#include "solver/header_values.h"
#include "solver/input_domain.h"
#include "solver/loop.h"
#include "zonfer/inputfiles.h"
#include "zonfer/startup.h"

namespace {

// A text file in memory: the writers of the all-data and results files print
// into it as into the files themselves (the same formats, the same
// Windows-1251 bytes). The stream and its buffer belong to the object, so a
// stop that unwinds through the road leaves nothing behind.
class MemoryFile {
 public:
  MemoryFile() { out.f = open_memstream(&buf_, &size_); }
  ~MemoryFile() {
    if (out.f) std::fclose(out.f);
    std::free(buf_);
  }
  MemoryFile(const MemoryFile&) = delete;
  MemoryFile& operator=(const MemoryFile&) = delete;

  bool ok() const { return out.f != nullptr; }
  // The bytes written so far from byte from on.
  std::string text(size_t from = 0) {
    std::fflush(out.f);
    return from < size_ ? std::string(buf_ + from, size_ - from) : std::string();
  }
  size_t size() {
    std::fflush(out.f);
    return size_;
  }

  OutFile out;

 private:
  char* buf_ = nullptr;
  size_t size_ = 0;
};

// A text of the all-data file read back with the file's own readers.
class TextReader {
 public:
  explicit TextReader(const std::string& text)
      : text_(text), f_(fmemopen(const_cast<char*>(text_.data()), text_.size(), "r")) {}
  ~TextReader() {
    if (f_) std::fclose(f_);
  }
  TextReader(const TextReader&) = delete;
  TextReader& operator=(const TextReader&) = delete;
  FILE* file() const { return f_; }

 private:
  std::string text_;
  FILE* f_;
};

// The name under which the road's stops name the sample file.
constexpr char kSampleName[] = "ZONFINP.txt";

// The checks zonfer makes of its two input files, on the records.
void check_inputs(const SampleParams& p, const std::vector<double>& temperatures, TempArray& t) {
  if (!(p.pri > 0.0 && p.pri < 1.0)) stop_run(7, kBadPriMessage, true);
  if (!(p.eDp10 < 0.0)) stop_run(6, kBadEDp10Message, true);
  const int n = static_cast<int>(temperatures.size());
  if (n < 1 || n > kMaxTemperatures)
    stop_printf(1, kSolverInputUnreadableFormat,
                str_printf("the temperature list holds %d values; 1 to %d are accepted", n,
                           kMaxTemperatures)
                    .c_str());
  t.nt = n;
  for (int i = 0; i < n; ++i) t.T[i] = temperatures[i];
  int bad = 0;
  const TemperatureCheck tc = check_temperatures(t, &bad);
  if (tc != TemperatureCheck::ok) stop_run(temperature_check_code(tc), temperature_check_text(t, tc, bad));
  std::string why;
  if (!check_sample_domain(p, &why)) stop_printf(1, kOutOfDomainFormat, kSampleName, why.c_str());
}

// kostamu's per-run set-up from its settings and the all-data header.
void prepare_kinetics(const KinSettings& settings, const AllDataHeader& h, bool accurate,
                      KinRun& run, KinConstants& k) {
  run.s = settings;
  run.num = accurate ? make_accurate_kinetics_context() : make_kinetics_context();
  run.sample.h = h;
  run.tab = mechanism_flags(run.s.tab);
  run.xmode = make_xsec_mode(run.s.phbo, run.s.k12B0_);
  set_sample_values(run.s, run.sample);
  set_run_constants(run, k);
}

// What a run gives beyond kostamu's row: the field list and the bins of the
// mobility grid (count 0: none).
struct RoadExtras {
  std::vector<double> fields;
  MobilityBins bins;
};

// The field list and the mobility grid judged before anything is computed.
void check_extras(const RoadOptions& o, RoadExtras& x) {
  std::string why;
  if (!check_field_list(o.fields, &why)) stop_run(1, "\n The field list: " + why + ".\n");
  x.fields = o.fields;
  if (!o.mobility_grid.empty() && !make_mobility_bins(o.mobility_grid, x.bins, &why))
    stop_run(1, "\n The mobility grid: " + why + ".\n");
}

// One temperature of a run: the row, the ends of the two solver texts after
// its block, and the stop of its kinetics, if any.
struct Slot {
  RoadRow row;
  size_t alldata_end = 0, results_end = 0;
  bool kinetics_stopped = false;
  Stop stop;
};

// The kinetics of one solved temperature. k_run holds the per-run constants;
// the per-temperature ones are set on a copy, so temperatures may run in any
// order and on any thread.
void slot_kinetics(const KinRun& kin, const KinConstants& k_run, const RoadExtras& extras,
                   Slot& slot) {
  try {
    KinConstants k = k_run;
    set_temperature_constants(kin, slot.row.block, k);
    const KinConstants k_temperature = k;
    slot.row.conducts = kinetics_at_temperature(kin, k, slot.row.kin, false);
    slot.row.store = make_store_row(k, slot.row.kin);
    // The field list and the spectrum only where a band conducts: the
    // coefficients of a sample without carriers are no numbers.
    if (slot.row.conducts && !extras.fields.empty())
      field_points(kin, k_temperature, extras.fields, slot.row.fields);
    if (slot.row.conducts && extras.bins.count > 0) {
      slot.row.spectrum = free_band_spectra(kin, k_temperature, slot.row.kin, extras.bins);
      for (const BandSpectrum& b :
           impurity_band_spectra(kin, k_temperature, slot.row.kin, extras.bins))
        slot.row.spectrum.push_back(b);
    }
  } catch (const Stop& s) {
    slot.kinetics_stopped = true;
    slot.stop = s;
  } catch (const std::exception& e) {
    slot.kinetics_stopped = true;
    slot.stop = Stop{1, str_printf("\n The kinetics cannot be computed: %s.\n", e.what()), false};
  }
}

// The temperatures solved so far, handed out one by one to the threads that
// compute their kinetics.
class SolvedQueue {
 public:
  // The first `count` slots are solved.
  void publish(int count) {
    {
      std::lock_guard<std::mutex> lock(mu_);
      ready_ = count;
    }
    cv_.notify_one();
  }
  // No further slot will be solved.
  void close() {
    {
      std::lock_guard<std::mutex> lock(mu_);
      closed_ = true;
    }
    cv_.notify_all();
  }
  // The next solved slot; -1 when all are taken and the queue is closed.
  int take() {
    std::unique_lock<std::mutex> lock(mu_);
    cv_.wait(lock, [this] { return next_ < ready_ || closed_; });
    return next_ < ready_ ? next_++ : -1;
  }

 private:
  std::mutex mu_;
  std::condition_variable cv_;
  int ready_ = 0, next_ = 0;
  bool closed_ = false;
};

// The threads of one run's kinetics. Closing the queue and joining in the
// destructor means no thread outlives the records it works on, whatever ends
// the run.
class KineticsThreads {
 public:
  KineticsThreads(int count, SolvedQueue& queue, const std::function<void(int)>& work)
      : queue_(queue) {
    // A thread the system refuses is no fault: the calling thread takes
    // whatever the others leave once the solver is done.
    try {
      for (int i = 0; i < count; ++i)
        pool_.emplace_back([&queue, work] {
          for (int s = queue.take(); s >= 0; s = queue.take()) work(s);
        });
    } catch (const std::system_error&) {
    }
  }
  ~KineticsThreads() {
    queue_.close();
    for (std::thread& t : pool_) t.join();
  }
  KineticsThreads(const KineticsThreads&) = delete;
  KineticsThreads& operator=(const KineticsThreads&) = delete;

 private:
  SolvedQueue& queue_;
  std::vector<std::thread> pool_;
};

void road_body(const SampleParams& sample, const std::vector<double>& temperatures,
               const KinSettings& settings, const RoadOptions& options, MemoryFile& results,
               MemoryFile& alldata, RoadResult& out, size_t& alldata_done, size_t& results_done) {
  TempArray t;
  check_inputs(sample, temperatures, t);
  RoadExtras extras;
  check_extras(options, extras);

  // The solver as zonfer runs it, its two files in memory and no plots.
  RunContext run;
  run.num = make_solver_context();
  run.opt.drive = 'C';
  run.opt.quiet = true;
  run.results = results.out;
  run.alldata = alldata.out;
  SampleParams p = sample;
  SolverState st;
  st.quiet = true;
  st.silent = true;
  write_output_headers(run, p, t, st);
  const AllDataHeader h = make_alldata_header(p, t.nt);

  // kostamu reads the header from the text zonfer printed.
  std::string why;
  {
    TextReader in(alldata.text());
    if (!in.file() || !read_alldata_header(in.file(), out.header, &why))
      stop_printf(1, kBadHeaderFormat, "_ALL.txt", why.c_str());
  }
  KinRun kin;
  KinConstants k_run;
  // No plot file is written on this road.
  KinSettings quiet = settings;
  for (double& g : quiet.graphT) g = 0.0;
  prepare_kinetics(quiet, out.header, options.accurate, kin, k_run);

  // All slots exist before any thread starts: none moves while in use.
  std::vector<Slot> slots(t.nt);
  std::atomic<int> first_kinetics_stop{t.nt};
  const auto kinetics = [&](int i) {
    slot_kinetics(kin, k_run, extras, slots[i]);
    if (slots[i].kinetics_stopped) {
      int seen = first_kinetics_stop.load();
      while (i < seen && !first_kinetics_stop.compare_exchange_weak(seen, i)) {
      }
    }
  };
  const int helpers = std::min(options.threads, t.nt) - 1;
  SolvedQueue queue;
  int solved = 0;
  bool solver_stopped = false;
  Stop solver_stop;
  {
    KineticsThreads pool(std::max(helpers, 0), queue, kinetics);
    LoopState loop;
    try {
      begin_temperatures(p, t.T[0], st, loop);
      for (loop.iT = 0; loop.iT < t.nt && loop.iT <= first_kinetics_stop.load(); ++loop.iT) {
        Slot& slot = slots[loop.iT];
        AllDataBlock block;
        Screening scr;
        solve_temperature(run, p, t.T[loop.iT], st, loop, block, scr);
        const size_t before = alldata.size();
        write_temperature_block(run, h, block);
        {
          TextReader in(alldata.text(before));
          const BlockRead r = in.file()
                                  ? read_alldata_block_checked(in.file(), slot.row.block, &why)
                                  : BlockRead::end;
          if (r != BlockRead::ok)
            stop_printf(1, kBlockDamagedFormat, "_ALL.txt", loop.iT + 1, why.c_str());
        }
        slot.row.T = slot.row.block.T;
        slot.alldata_end = alldata.size();
        slot.results_end = results.size();
        end_temperature(st, loop, scr);
        solved = loop.iT + 1;
        if (helpers > 0)
          queue.publish(solved);
        else
          kinetics(loop.iT);
      }
    } catch (const Stop& s) {
      solver_stopped = true;
      solver_stop = s;
    }
    // The calling thread joins the kinetics of what is left.
    if (helpers > 0) {
      queue.close();
      for (int s = queue.take(); s >= 0; s = queue.take()) kinetics(s);
    }
  }

  // The rows in temperature order up to the first stop, solver's or kinetics'.
  for (int i = 0; i < solved; ++i) {
    Slot& slot = slots[i];
    if (slot.kinetics_stopped) throw slot.stop;
    out.rows.push_back(slot.row);
    alldata_done = slot.alldata_end;
    results_done = slot.results_end;
  }
  if (solver_stopped) throw solver_stop;
}

// Writes bytes as a whole file through a temporary file renamed into place.
bool write_whole_file(const std::string& path, const std::string& bytes) {
  OutFile out;
  if (!out_open_replace(out, path)) return false;
  if (std::fwrite(bytes.data(), 1, bytes.size(), out.f) != bytes.size()) {
    out_discard(out);
    return false;
  }
  return out_commit(out);
}

}  // namespace

RoadResult run_road(const SampleParams& sample, const std::vector<double>& temperatures,
                    const KinSettings& settings, const RoadOptions& options) {
  RoadResult out;
  MemoryFile results, alldata;
  size_t alldata_done = 0, results_done = 0;
  try {
    if (!results.ok() || !alldata.ok())
      stop_run(1, "\n The memory for the texts of the solver files cannot be had.\n");
    road_body(sample, temperatures, settings, options, results, alldata, out, alldata_done,
              results_done);
  } catch (const Stop& s) {
    out.stopped = true;
    out.stop = s;
  }
  if (alldata_done > 0) {
    out.alldata_text = alldata.text().substr(0, alldata_done);
    out.results_text = results.text().substr(0, results_done);
  }
  return out;
}

bool read_road_sample(const std::string& zonfinp_path, SampleParams& sample, Stop* stop) {
  std::string why;
  switch (read_sample_file(zonfinp_path, sample, &why)) {
    case InputStatus::ok:
      return true;
    case InputStatus::bad_pri:
      if (stop) *stop = Stop{7, kBadPriMessage, true};
      return false;
    case InputStatus::bad_eDp10:
      if (stop) *stop = Stop{6, kBadEDp10Message, true};
      return false;
    case InputStatus::unreadable:
      break;
  }
  if (stop) *stop = Stop{1, str_printf(kSolverInputUnreadableFormat, why.c_str()), false};
  return false;
}

bool read_road_settings(const std::string& relspesial_path, KinSettings& settings, Stop* stop) {
  std::string why;
  if (read_settings_file(relspesial_path, 'C', settings, &why)) return true;
  if (stop) *stop = Stop{1, str_printf("\n %s: %s.\n", relspesial_path.c_str(), why.c_str()), false};
  return false;
}

bool write_road_sample(const std::string& zonfinp_path, const SampleParams& sample) {
  OutFile out;
  if (!out_open_replace(out, zonfinp_path)) return false;
  write_sample_file(out, sample);
  return out_commit(out);
}

namespace {

// The bytes that `write` prints into an OutFile, gathered in memory.
template <class Write>
std::string format_bytes(Write&& write) {
  char* buf = nullptr;
  size_t size = 0;
  OutFile out;
  out.f = open_memstream(&buf, &size);
  if (!out.f) throw std::bad_alloc();
  write(out);
  std::fclose(out.f);
  std::string bytes(buf, size);
  std::free(buf);
  return bytes;
}

}  // namespace

void format_run_tables(const KinSettings& settings, const RoadResult& result,
                       const std::string& solver_name, const std::string& kinetics_name,
                       std::vector<std::pair<std::string, std::string>>& files) {
  files.clear();
  KinSettings s = settings;
  set_file_names(s, 'C', solver_name + "_ALL.txt", kinetics_name + ".txt");
  for (double& g : s.graphT) g = 0.0;
  files.emplace_back(solver_name + "_ALL.txt", result.alldata_text);
  files.emplace_back(solver_name + ".txt", result.results_text);
  KinRun run;
  KinConstants k;
  prepare_kinetics(s, result.header, false, run, k);
  files.emplace_back(s.output_name, format_bytes([&](OutFile& out) {
                       write_kinetics_header(out, run);
                       for (const RoadRow& row : result.rows) write_results_row(out, row.T, row.kin);
                     }));
  if (s.mh_graph == 1)
    files.emplace_back(kMobilityTableName, format_bytes([&](OutFile& out) {
                         write_mobility_header(out, run);
                         for (const RoadRow& row : result.rows)
                           if (row.conducts) write_mobility_row(out, row.T, row.kin);
                       }));
  KinStore store;
  for (const RoadRow& row : result.rows) store.rows.push_back(row.store);
  files.emplace_back(kRzulplotName,
                     format_bytes([&](OutFile& out) { write_rzulplot_tables(out, run, store); }));
}

bool write_run_directory(const std::string& dir, const SampleParams& sample,
                         const std::vector<double>& temperatures, const KinSettings& settings,
                         const RoadResult& result, const std::string& solver_name,
                         const std::string& kinetics_name, std::string* why) {
  const auto failed = [why](const std::string& path) {
    if (why) *why = path + ": the file cannot be written";
    return false;
  };
  if (result.stopped) {
    if (why) *why = "the road stopped: " + result.stop.message;
    return false;
  }
  const std::string base = dir + "/";

  const std::string sample_path = base + kSampleName;
  if (!write_road_sample(sample_path, sample)) return failed(sample_path);

  TempArray t;
  t.nt = static_cast<int>(temperatures.size());
  if (t.nt > kMaxTemperatures) t.nt = kMaxTemperatures;
  for (int i = 0; i < t.nt; ++i) t.T[i] = temperatures[i];
  const std::string temps_path = base + "ZULTEMPR.txt";
  {
    OutFile out;
    if (!out_open_replace(out, temps_path)) return failed(temps_path);
    write_temperatures_job(out, t);
    if (!out_commit(out)) return failed(temps_path);
  }

  // The settings name the files of this directory, taken as drive C; the
  // road drew no impurity-band plots, so the settings ask for none.
  KinSettings s = settings;
  set_file_names(s, 'C', solver_name + "_ALL.txt", kinetics_name + ".txt");
  for (double& g : s.graphT) g = 0.0;
  const std::string settings_path = base + kSettingsFileName;
  if (!write_settings_file(settings_path, s)) return failed(settings_path);

  std::vector<std::pair<std::string, std::string>> tables;
  format_run_tables(settings, result, solver_name, kinetics_name, tables);
  for (const auto& [name, bytes] : tables)
    if (!write_whole_file(base + name, bytes)) return failed(base + name);
  return true;
}
