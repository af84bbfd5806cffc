#include "hallfit/output_dir.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <set>
#include <utility>

#include "common/text.h"

namespace fs = std::filesystem;

namespace {

enum class Kind { none, file, dir, link };

Kind kind_of(const std::string& path) {
  struct stat st;
  if (lstat(path.c_str(), &st) != 0) return Kind::none;
  if (S_ISLNK(st.st_mode)) return Kind::link;
  return S_ISDIR(st.st_mode) ? Kind::dir : Kind::file;
}

// The names in a directory (not . and ..), sorted; empty when unreadable.
std::vector<std::string> entries_of(const std::string& dir) {
  std::vector<std::string> names;
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
    names.push_back(it->path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// The relative paths a list file names (directories end in '/'); false when
// dir holds no list file. A line that would lead outside dir names nothing.
bool read_list(const std::string& dir, const OutputList& list, std::set<std::string>& names) {
  const std::string path = dir + "/" + list.name;
  if (kind_of(path) != Kind::file) return false;
  const std::string text = read_file_bytes(path);
  size_t pos = 0;
  bool head = true;
  while (pos < text.size()) {
    size_t eol = text.find('\n', pos);
    if (eol == std::string::npos) eol = text.size();
    const std::string line = text.substr(pos, eol - pos);
    pos = eol + 1;
    if (head) {
      if (line != list.head) return false;
      head = false;
      continue;
    }
    if (line.empty() || line[0] == '/' || ("/" + line + "/").find("/../") != std::string::npos)
      continue;
    names.insert(line);
  }
  return !head;
}

// Every entry under dir, relative, directories with '/' (a link is a file).
void list_tree(const std::string& dir, const std::string& rel, std::vector<std::string>& out) {
  for (const std::string& name : entries_of(dir + "/" + rel)) {
    const std::string r = rel + name;
    if (kind_of(dir + "/" + r) == Kind::dir) {
      out.push_back(r + "/");
      list_tree(dir, r + "/", out);
    } else {
      out.push_back(r);
    }
  }
}

void remove_listed_under(const std::string& dir, const std::string& rel,
                         const std::set<std::string>& listed) {
  for (const std::string& name : entries_of(dir + "/" + rel)) {
    const std::string r = rel + name, path = dir + "/" + r;
    if (kind_of(path) == Kind::dir) {
      if (!listed.count(r + "/")) continue;
      remove_listed_under(dir, r + "/", listed);
      rmdir(path.c_str());  // stays when something unlisted is left in it
    } else if (listed.count(r)) {
      unlink(path.c_str());
    }
  }
}

// Moves every entry of the earlier fit `old` that its list does not name into
// `built`; `moved` keeps (from, to) to undo. Entries whose name the new fit
// writes stay in `old` and are named in *kept.
void carry_unlisted(const std::string& old, const std::string& built, const std::string& rel,
                    const OutputList& list, const std::set<std::string>& listed,
                    std::vector<std::pair<std::string, std::string>>& moved, std::string* kept) {
  for (const std::string& name : entries_of(old + "/" + rel)) {
    const std::string r = rel + name, from = old + "/" + r, to = built + "/" + r;
    if (rel.empty() && name == list.name) continue;
    const Kind k = kind_of(from);
    if (k == Kind::dir && listed.count(r + "/")) {
      if (kind_of(to) == Kind::none && mkdir(to.c_str(), 0777) != 0) continue;
      carry_unlisted(old, built, r + "/", list, listed, moved, kept);
      continue;
    }
    if (k != Kind::dir && listed.count(r)) continue;
    if (kind_of(to) != Kind::none || std::rename(from.c_str(), to.c_str()) != 0) {
      if (kept) *kept += (kept->empty() ? "" : ", ") + r;
      continue;
    }
    moved.emplace_back(from, to);
  }
}

// The partial and set-aside directories of earlier runs of FITDIR whose
// process is gone: a partial directory without a list file holds only what a
// fit wrote and goes whole; otherwise only listed entries go.
void remove_stale(const std::string& parent, const std::string& base, const OutputList& list) {
  for (const std::string& name : entries_of(parent)) {
    bool part = false;
    size_t at = std::string::npos;
    if (name.compare(0, base.size() + 6, base + ".part-") == 0) {
      part = true, at = base.size() + 6;
    } else if (name.compare(0, base.size() + 5, base + ".old-") == 0) {
      at = base.size() + 5;
    } else {
      continue;
    }
    const size_t end = name.find_first_not_of("0123456789", at);
    if (end == at || (end != std::string::npos && name[end] != '-') || end - at > 9) continue;
    const long pid = std::stol(name.substr(at, end - at));
    if (pid <= 0 || pid == getpid() || kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH)
      continue;
    const std::string path = parent + "/" + name;
    if (kind_of(path) != Kind::dir) continue;
    std::set<std::string> listed;
    std::error_code ec;
    if (part && !read_list(path, list, listed))
      fs::remove_all(path, ec);
    else
      remove_listed(path, list);
  }
}

std::string parent_of(const std::string& target) {
  const size_t slash = target.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : target.substr(0, slash);
}

}  // namespace

bool write_whole(const std::string& path, const std::string& bytes) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  return std::fclose(f) == 0 && ok;
}

bool path_holds(const std::string& target, const std::string& input) {
  std::error_code ec;
  const fs::path t = fs::weakly_canonical(target, ec);
  if (ec) return false;
  fs::path p = fs::weakly_canonical(input, ec);
  if (ec) return false;
  for (; !p.empty(); p = p.parent_path()) {
    if (p == t) return true;
    if (p == p.parent_path()) break;
  }
  return false;
}

bool output_name(const std::string& given, std::string& target, std::string* why) {
  target = given;
  while (target.size() > 1 && target.back() == '/') target.pop_back();
  const size_t slash = target.rfind('/');
  const std::string last = slash == std::string::npos ? target : target.substr(slash + 1);
  if (target.empty() || target == "/" || last == "." || last == "..") {
    if (why)
      *why = "--out \"" + given + "\" names no directory of its own: give FITDIR a name, for "
             "example --out fit2";
    return false;
  }
  return true;
}

bool prepare_output(const std::string& given, const std::vector<std::string>& inputs,
                    const std::vector<std::string>& writes, FitOutput& out, std::string* why,
                    const OutputList& list) {
  out = FitOutput();
  out.list = &list;
  const std::string owner = list.owner;
  if (!output_name(given, out.target, why)) return false;
  const std::string& t = out.target;
  auto fail = [&](const std::string& text) {
    if (why) *why = text;
    return false;
  };
  const Kind kind = kind_of(t);
  if (kind == Kind::link)
    return fail(t + " is a symbolic link: give FITDIR as a directory of its own (" + owner +
                " replaces FITDIR and does not follow links)");
  for (const std::string& input : inputs)
    if (path_holds(t, input))
      return fail("--out " + t + " is or holds " + input + ", which the fit reads: FITDIR is "
                  "replaced by the fit; choose another --out");
  switch (kind) {
    case Kind::link:
    case Kind::file:
      return fail(t + " exists and is no directory: choose another --out");
    case Kind::dir: {
      std::set<std::string> listed;
      out.previous = read_list(t, list, listed);
      if (!out.previous && !entries_of(t).empty())
        return fail(t + " exists and is no fit of " + owner + "'s (it holds no " + list.name +
                    "): " + owner + " does not replace files it did not write; choose another "
                    "--out, or empty " + t);
      if (out.previous)
        for (const std::string& name : writes)
          if (kind_of(t + "/" + name) != Kind::none && !listed.count(name) &&
              !listed.count(name + "/"))
            return fail(t + "/" + name + " was not written by the earlier fit, and this fit "
                        "writes that name: move it, or choose another --out");
      break;
    }
    case Kind::none:
      break;
  }
  const std::string parent = parent_of(t);
  if (kind_of(parent) != Kind::dir && !fs::is_directory(parent))
    return fail("cannot create " + t + ": its directory " + parent + " does not exist");
  if (access(parent.c_str(), W_OK | X_OK) != 0)
    return fail("cannot create " + t + ": its directory " + parent + " is not writable");
  const size_t slash = t.rfind('/');
  remove_stale(parent, slash == std::string::npos ? t : t.substr(slash + 1), list);
  for (int k = 0; k < 1000; ++k) {
    const std::string part = t + ".part-" + std::to_string(getpid()) + "-" + std::to_string(k);
    if (mkdir(part.c_str(), 0777) == 0) {
      out.built = part;
      return true;
    }
    if (errno != EEXIST)
      return fail("cannot create a directory beside " + t + ": " + std::strerror(errno));
  }
  return fail("cannot create a directory beside " + t);
}

bool commit_output(FitOutput& out, std::string* why, std::string* note) {
  if (note) note->clear();
  std::vector<std::string> names;
  list_tree(out.built, "", names);
  const OutputList& l = *out.list;
  std::string text = std::string(l.head) + "\n";
  for (const std::string& n : names) text += n + "\n";
  if (!write_whole(out.built + "/" + l.name, text)) {
    if (why) *why = "cannot write " + out.built + "/" + l.name;
    return false;
  }
  std::string aside;
  std::vector<std::pair<std::string, std::string>> moved;
  std::string kept;
  if (out.previous) {
    aside = out.target + ".old-" + std::to_string(getpid());
    if (std::rename(out.target.c_str(), aside.c_str()) != 0) {
      if (why) *why = "cannot move the earlier " + out.target + " aside: " + std::strerror(errno);
      return false;
    }
    std::set<std::string> listed;
    read_list(aside, l, listed);
    carry_unlisted(aside, out.built, "", l, listed, moved, &kept);
  }
  if (std::rename(out.built.c_str(), out.target.c_str()) != 0) {
    const int err = errno;
    for (auto it = moved.rbegin(); it != moved.rend(); ++it)
      std::rename(it->second.c_str(), it->first.c_str());
    if (!aside.empty()) std::rename(aside.c_str(), out.target.c_str());
    if (why) *why = "cannot rename " + out.built + " to " + out.target + ": " + std::strerror(err);
    return false;
  }
  out.built.clear();
  if (!aside.empty() && !remove_listed(aside, l) && note)
    *note = kept.empty() ? "files of the earlier fit stay in " + aside + ": look through them"
                         : "the earlier fit's " + kept + " stay in " + aside +
                               " (the new fit writes the same names): move them back by hand";
  return true;
}

void discard_output(FitOutput& out) {
  if (out.built.empty()) return;
  std::error_code ec;
  fs::remove_all(out.built, ec);
  out.built.clear();
}

bool remove_listed(const std::string& dir, const OutputList& list) {
  std::set<std::string> listed;
  if (!read_list(dir, list, listed)) return false;
  remove_listed_under(dir, "", listed);
  unlink((dir + "/" + list.name).c_str());
  rmdir(dir.c_str());
  return kind_of(dir) == Kind::none;
}
