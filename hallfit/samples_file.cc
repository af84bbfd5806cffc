#include "hallfit/samples_file.h"

#include <toml++/toml.h>

#include <algorithm>
#include <cmath>
#include <sstream>

#include "common/drive.h"
#include "common/number_text.h"
#include "common/quoted_description.h"
#include "common/text.h"
#include "common/toml_scalar.h"
#include "common/toml_shape.h"
#include "hallfit/parameters.h"

namespace {

// ---------------------------------------------------------------------------
// The meaning of the parsed tables.

struct Reader {
  std::string path;
  std::string why;  // the first fault
  bool fail(const toml::node* at, const std::string& text) {
    if (!why.empty()) return false;
    const int line = at ? static_cast<int>(at->source().begin.line) : 0;
    why = path + (line > 0 ? ", line " + std::to_string(line) : "") + ": " + text;
    return false;
  }
};

bool number_of(const toml::node& n, double& v) {
  if (const auto* i = n.as_integer()) {
    v = static_cast<double>(i->get());
    return true;
  }
  if (const auto* f = n.as_floating_point()) {
    v = f->get();
    return std::isfinite(v);
  }
  return false;
}

// "[lo, hi]" of two numbers.
bool pair_of(const toml::node& n, double& lo, double& hi) {
  const toml::array* a = n.as_array();
  return a && a->size() == 2 && number_of(*a->get(0), lo) && number_of(*a->get(1), hi);
}

// What is wrong with a search range of p, or "".
std::string bounds_fault(const FitParameter& p, double lo, double hi) {
  if (!(lo < hi))
    return str_printf("the lower bound %s is not below the upper bound %s",
                      exact_number_text(lo).c_str(), exact_number_text(hi).c_str());
  if (!in_accepted_range(p, lo) || !in_accepted_range(p, hi))
    return str_printf("[%s, %s] lies outside the accepted range %s of %s: narrow it",
                      exact_number_text(lo).c_str(), exact_number_text(hi).c_str(),
                      range_text(p).c_str(), p.name.c_str());
  if (p.log_scale && lo <= 0)
    return p.name + " is fitted on a log scale, its lower bound must be above 0";
  return "";
}

std::string unknown_parameter(const std::string& name) {
  return "unknown parameter \"" + quoted_token(name) + "\"; the parameters are: " + fit_parameter_names();
}

// Sample names become directories of FITDIR beside its own files.
bool plain_sample_name(const std::string& n) {
  if (n.empty() || static_cast<int>(n.size()) > kMaxSampleName || n[0] == '.' || n[0] == '-')
    return false;
  for (char c : n)
    if (!toml_bare_key_char(c) && c != '.' && c != '+') return false;
  return true;
}

std::string lower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

bool is_reserved_name(const std::string& n) {
  for (const char* r : {"plots", "fit.txt", "fit.json", "residuals.txt"})
    if (lower(n) == r) return true;
  return false;
}

bool read_shared(Reader& rd, const toml::table& t, SamplesPlan& plan) {
  std::vector<std::pair<int, SharedEntry>> found;
  for (const auto& [k, node] : t) {
    SharedEntry s;
    s.name = std::string(k.str());
    const std::string key = "shared." + s.name;
    const FitParameter* p = find_fit_parameter(s.name);
    if (!p) return rd.fail(&node, key + ": " + unknown_parameter(s.name));
    const toml::table* v = node.as_table();
    if (!v)
      return rd.fail(&node, key + " needs a table: " + s.name +
                                " = { start = value, bounds = [lo, hi] } (bounds optional)");
    bool has_start = false;
    for (const auto& [vk, vn] : *v) {
      const std::string what(vk.str());
      if (what == "start") {
        if (!number_of(vn, s.start))
          return rd.fail(&vn, key + ".start needs a finite number");
        has_start = true;
      } else if (what == "bounds") {
        if (!pair_of(vn, s.lo, s.hi))
          return rd.fail(&vn, key + ".bounds needs two numbers, [lo, hi]");
        s.has_bounds = true;
        const std::string f = bounds_fault(*p, s.lo, s.hi);
        if (!f.empty()) return rd.fail(&vn, key + ".bounds: " + f);
      } else {
        return rd.fail(&vn, key + ": the key " + quoted_token(what) + " is unknown (start, bounds)");
      }
    }
    if (!has_start)
      return rd.fail(&node, key + ".start is missing: a shared value starts where the samples "
                                  "file says");
    double lo = s.lo, hi = s.hi;
    if (!s.has_bounds) default_fit_bounds(*p, lo, hi);
    if (p->log_scale && !(s.start > 0))
      return rd.fail(&node,
                     str_printf("%s.start = %s: %s is fitted on a log scale and needs a "
                                "positive start value",
                                key.c_str(), exact_number_text(s.start).c_str(), s.name.c_str()));
    if (!(s.start >= lo && s.start <= hi))
      return rd.fail(&node,
                     str_printf("%s.start = %s lies outside the search range [%s, %s]", key.c_str(),
                                exact_number_text(s.start).c_str(), exact_number_text(lo).c_str(),
                                exact_number_text(hi).c_str()));
    found.emplace_back(static_cast<int>(node.source().begin.line), s);
  }
  // The table's own order is by name; the file's order reads better.
  std::stable_sort(found.begin(), found.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& f : found) plan.shared.push_back(f.second);
  return true;
}

bool read_sample(Reader& rd, const toml::node& node, int index, SamplesPlan& plan) {
  SampleEntry s;
  std::string label = str_printf("sample %d (the [[sample]] number %d)", index, index);
  const toml::table* t = node.as_table();
  if (!t) return rd.fail(&node, label + " is no table: write each sample as a [[sample]] table");
  if (const toml::node* n = t->get("name")) {
    const auto* text = n->as_string();
    if (!text || !plain_sample_name(text->get()))
      return rd.fail(n, label + ", key name: a sample's name becomes a directory of FITDIR: up "
                                "to " + std::to_string(kMaxSampleName) +
                            " letters, digits, '_', '-', '.' or '+', not beginning with '.' "
                            "or '-'");
    s.name = text->get();
    if (is_reserved_name(s.name))
      return rd.fail(n, label + ", key name: \"" + s.name +
                            "\" is the name of a file of FITDIR itself: choose another");
    label = "sample \"" + s.name + "\"";
  } else {
    return rd.fail(&node, label + ": the key name is missing");
  }
  for (size_t k = 0; k < plan.samples.size(); ++k)
    if (lower(plan.samples[k].name) == lower(s.name))
      return rd.fail(t->get("name"),
                     str_printf("%s is named twice (samples %zu and %d): each sample's name is "
                                "a directory of FITDIR, told apart without regard to case",
                                label.c_str(), k + 1, index));
  bool has_dir = false, has_measured = false;
  for (const auto& [kk, vn] : *t) {
    const std::string key(kk.str());
    const std::string at = label + ", key " + key;
    if (key == "name") continue;
    if (key == "dir" || key == "measured") {
      const auto* text = vn.as_string();
      if (!text || text->get().empty())
        return rd.fail(&vn, at + " needs a path in quotes");
      (key == "dir" ? s.dir : s.measured) = text->get();
      (key == "dir" ? has_dir : has_measured) = true;
    } else if (key == "vary") {
      const toml::array* a = vn.as_array();
      if (!a) return rd.fail(&vn, at + " needs a list of names, [\"Ds\", \"As\"]");
      for (const toml::node& e : *a) {
        const auto* text = e.as_string();
        if (!text) return rd.fail(&e, at + " needs a list of names, [\"Ds\", \"As\"]");
        const std::string name = text->get();
        if (!find_fit_parameter(name)) return rd.fail(&e, at + ": " + unknown_parameter(name));
        if (std::find(s.vary.begin(), s.vary.end(), name) != s.vary.end())
          return rd.fail(&e, at + ": " + name + " is named twice");
        for (const SharedEntry& sh : plan.shared)
          if (sh.name == name)
            return rd.fail(&e, at + ": " + name + " is shared (in [shared]): a value is either "
                                                  "shared by all samples or a sample's own");
        s.vary.push_back(name);
      }
    } else if (key == "bounds") {
      const toml::table* b = vn.as_table();
      if (!b) return rd.fail(&vn, at + " needs a table of ranges, { Ds = [1e13, 1e18] }");
      for (const auto& [bk, bn] : *b) {
        BoundEntry bs;
        bs.name = std::string(bk.str());
        const std::string bat = label + ", key bounds." + bs.name;
        const FitParameter* p = find_fit_parameter(bs.name);
        if (!p) return rd.fail(&bn, bat + ": " + unknown_parameter(bs.name));
        if (!pair_of(bn, bs.lo, bs.hi)) return rd.fail(&bn, bat + " needs two numbers, [lo, hi]");
        const std::string f = bounds_fault(*p, bs.lo, bs.hi);
        if (!f.empty()) return rd.fail(&bn, bat + ": " + f);
        s.bounds.push_back(bs);
      }
    } else if (key == "weight") {
      if (!number_of(vn, s.weight) || !(s.weight > 0))
        return rd.fail(&vn, at + " needs a positive number (the sample's chi2 counts weight "
                                 "times)");
    } else if (key == "uncertainty") {
      if (!number_of(vn, s.uncertainty) || !(s.uncertainty > 0 && s.uncertainty <= 1))
        return rd.fail(&vn, at + " needs a number in (0, 1]: the relative standard deviation of "
                                 "every measured value of the sample");
    } else {
      return rd.fail(&vn, label + ": the key " + quoted_token(key) +
                              " is unknown (name, dir, measured, vary, bounds, weight, "
                              "uncertainty)");
    }
  }
  if (!has_dir) return rd.fail(&node, label + ": the key dir is missing (the run directory)");
  if (!has_measured)
    return rd.fail(&node, label + ": the key measured is missing (the measured file)");
  // Bounds only on what the sample varies; read after every key of the table.
  for (const BoundEntry& b : s.bounds)
    if (std::find(s.vary.begin(), s.vary.end(), b.name) == s.vary.end())
      return rd.fail(t->get("bounds"),
                     label + ", key bounds." + b.name + ": " + b.name +
                         " is not in vary: add it to vary or drop the bound (the ranges of "
                         "shared values are given in [shared])");
  if (s.vary.empty() && plan.shared.empty())
    return rd.fail(&node, label + " varies nothing and no value is shared: give it vary, or "
                                  "share values in [shared]");
  plan.samples.push_back(s);
  return true;
}

}  // namespace

bool parse_samples_file(const std::string& text, const std::string& path, SamplesPlan& out,
                        std::string* why) {
  Reader rd;
  rd.path = path;
  auto fail = [&](const std::string& w) {
    if (why) *why = w;
    return false;
  };
  if (const int line = toml_line_of_other_shape(text))
    return fail(path + ", line " + std::to_string(line) +
                ": no line of a samples file (blank, a # comment of ASCII, a table header such "
                "as [[sample]], or key = value on one line with a bare key and a number, true "
                "or false, a text in quotes, or an array or inline table of those)");
  toml::table root;
  try {
    root = toml::parse(text, path);
  } catch (const toml::parse_error& e) {
    std::ostringstream where;
    where << path << ", line " << e.source().begin.line
          << ": no TOML: " << quoted_description(std::string(e.description()));
    return fail(where.str());
  }
  SamplesPlan plan;
  // [shared] first: a sample's vary is checked against it.
  if (const toml::node* sh = root.get("shared")) {
    const toml::table* t = sh->as_table();
    if (!t) {
      rd.fail(sh, "shared needs a table: [shared] with one line per shared value");
      return fail(rd.why);
    }
    if (!read_shared(rd, *t, plan)) return fail(rd.why);
  }
  for (const auto& [k, node] : root) {
    const std::string key(k.str());
    if (key == "shared") continue;
    if (key != "sample") {
      rd.fail(&node, "the key " + quoted_token(key) + " is unknown: a samples file holds a [shared] table and "
                                        "[[sample]] tables");
      return fail(rd.why);
    }
    const toml::array* a = node.as_array();
    if (!a) {
      rd.fail(&node, "sample needs [[sample]] tables, one per sample");
      return fail(rd.why);
    }
    int index = 0;
    for (const toml::node& e : *a)
      if (!read_sample(rd, e, ++index, plan)) return fail(rd.why);
  }
  if (plan.samples.empty())
    return fail(path + " holds no [[sample]]: give each sample a [[sample]] table with name, "
                       "dir and measured");
  out = plan;
  return true;
}

bool read_samples_file(const std::string& path, SamplesPlan& out, std::string* why) {
  if (!regular_file_readable(path)) {
    if (why) *why = "cannot read the samples file " + path + ": give the path of a readable file";
    return false;
  }
  return parse_samples_file(read_file_bytes(path), path, out, why);
}
