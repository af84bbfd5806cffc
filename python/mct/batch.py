"""Many fits on a Dask cluster: one task per sample (or per samples file),
restartable, a failing sample reported in the table and never stopping the
others."""

import hashlib
import json
import os
import tomllib

from . import _core
from .errors import FitError
from .fitting import FitResult, JointFitResult, fit, fit_samples

# The keys of a [[fit]] entry of a manifest (and of its [defaults]).
_KEYS = {"name", "dir", "measured", "vary", "bounds", "out", "samples", "threads", "loss",
         "max_iterations"}
# The name of the file in FITDIR that holds the hash of the fit's inputs.
INPUTS_HASH_FILE = "inputs.sha256"


def load_manifest(manifest):
    """The entries of a manifest: a TOML file (path) or a list of dicts with
    the keys of a [[fit]] entry. Paths of a file are taken relative to its
    directory. Raises ValueError naming the entry and the key of a fault."""
    if isinstance(manifest, (str, os.PathLike)):
        path = os.fspath(manifest)
        with open(path, "rb") as f:
            try:
                doc = tomllib.load(f)
            except tomllib.TOMLDecodeError as e:
                raise ValueError("%s: %s" % (path, e)) from None
        base = os.path.dirname(os.path.abspath(path))
        unknown = sorted(set(doc) - {"defaults", "fit"})
        if unknown:
            raise ValueError("%s: unknown table(s) %s; a manifest holds [defaults] and [[fit]]"
                             % (path, ", ".join(unknown)))
        defaults, raw = doc.get("defaults", {}), doc.get("fit", [])
    else:
        path, base, defaults, raw = "manifest", os.getcwd(), {}, list(manifest)
    if not raw:
        raise ValueError("%s holds no [[fit]] entry" % path)
    entries, names = [], set()
    for i, item in enumerate(raw):
        e = {**defaults, **item}
        label = "%s, fit %d" % (path, i + 1)
        bad = sorted(set(e) - _KEYS)
        if bad:
            raise ValueError("%s: unknown key(s) %s; the keys are: %s"
                             % (label, ", ".join(bad), " ".join(sorted(_KEYS))))
        if "samples" in e:
            extra = sorted({"dir", "measured", "vary", "bounds"} & set(e) - set(defaults))
            if extra:
                raise ValueError("%s: a samples-file fit takes no %s (its file names them)"
                                 % (label, ", ".join(extra)))
            for k in ("dir", "measured", "vary", "bounds"):
                e.pop(k, None)
            e["samples"] = os.path.join(base, e["samples"])
            stem = e["samples"][:-5] if e["samples"].endswith(".toml") else e["samples"]
            e.setdefault("name", os.path.basename(stem))
            e["out"] = os.path.join(base, e["out"]) if "out" in e else stem + "_fit"
        else:
            for k in ("dir", "measured", "vary"):
                if k not in e:
                    raise ValueError("%s: the key %s is missing" % (label, k))
            e["dir"] = os.path.join(base, e["dir"])
            e["measured"] = os.path.join(base, e["measured"])
            e.setdefault("name", os.path.basename(os.path.normpath(e["dir"])))
            e["out"] = os.path.join(base, e["out"]) if "out" in e else os.path.join(e["dir"], "fit")
            if isinstance(e["vary"], str):
                e["vary"] = [e["vary"]]
        if e["name"] in names:
            raise ValueError("%s: the name %s is given twice" % (label, e["name"]))
        names.add(e["name"])
        e.setdefault("threads", 1)
        entries.append(e)
    return entries


def _file_digest(h, path):
    h.update(path.encode() + b"\0")
    try:
        with open(path, "rb") as f:
            h.update(f.read())
    except OSError as e:
        h.update(("unreadable: %s" % e.strerror).encode())
    h.update(b"\0")


def inputs_hash(entry):
    """The hash of everything a fit's result depends on: the suite's version,
    the fit's options and the bytes of every input file (for a samples file,
    the file and the run directories and measured files it names). The
    thread count is left out: a fit gives the same numbers on any."""
    h = hashlib.sha256()
    options = {k: entry.get(k) for k in ("vary", "bounds", "loss", "max_iterations")}
    h.update(json.dumps({"version": _core.version, "options": options},
                        sort_keys=True).encode())
    if "samples" in entry:
        _file_digest(h, entry["samples"])
        base = os.path.dirname(entry["samples"])
        try:
            with open(entry["samples"], "rb") as f:
                samples = tomllib.load(f).get("sample", [])
        except (OSError, tomllib.TOMLDecodeError):
            samples = []
        for s in samples:
            if isinstance(s, dict) and isinstance(s.get("dir"), str):
                d = os.path.join(base, s["dir"])
                _file_digest(h, os.path.join(d, "ZONFINP.txt"))
                _file_digest(h, os.path.join(d, "relspesial.txt"))
            if isinstance(s, dict) and isinstance(s.get("measured"), str):
                _file_digest(h, os.path.join(base, s["measured"]))
    else:
        _file_digest(h, os.path.join(entry["dir"], "ZONFINP.txt"))
        _file_digest(h, os.path.join(entry["dir"], "relspesial.txt"))
        _file_digest(h, entry["measured"])
    return h.hexdigest()


def _row(entry, status, result=None, message=""):
    row = {"name": entry["name"], "status": status, "fitdir": entry["out"],
           "converged": None, "chi2_dof": None, "message": message}
    if result is not None:
        row["converged"] = result.converged
        row["chi2_dof"] = result.chi2_dof
        if isinstance(result, JointFitResult):
            values = dict(result.shared)
            stderrs = dict(result.shared_stderrs)
            for name, s in result.samples.items():
                for n in s.names:
                    if n not in result.shared:
                        values["%s.%s" % (name, n)] = s.values[n]
                        stderrs["%s.%s" % (name, n)] = s.stderrs[n]
        else:
            values, stderrs = result.values, result.stderrs
        for n in values:
            row["value_" + n] = values[n]
            row["stderr_" + n] = stderrs[n]
    return row


def fit_entry(entry):
    """One entry of a manifest, on whatever worker runs it: skipped when its
    FITDIR holds a fit of the same inputs, else fitted and its FITDIR
    written; a row of the result table, never an exception."""
    try:
        digest = inputs_hash(entry)
        mark = os.path.join(entry["out"], INPUTS_HASH_FILE)
        reader = JointFitResult if "samples" in entry else FitResult
        try:
            with open(mark, encoding="ascii") as f:
                if f.read().strip() == digest:
                    return _row(entry, "skipped", reader(entry["out"]))
        except (OSError, ValueError, KeyError):
            pass
        common = {k: entry.get(k) for k in ("threads", "loss", "max_iterations")}
        if "samples" in entry:
            result = fit_samples(entry["samples"], out=entry["out"], **common)
        else:
            result = fit(entry["dir"], entry["measured"], entry["vary"],
                         bounds=entry.get("bounds"), out=entry["out"], **common)
        with open(mark, "w", encoding="ascii") as f:
            f.write(digest + "\n")
        return _row(entry, "fitted" if result.converged else "not converged", result)
    except FitError as e:
        return _row(entry, "failed", message=e.message.strip())
    except Exception as e:  # a sample's fault is its row's, never the batch's
        return _row(entry, "failed", message="%s: %s" % (type(e).__name__, e))


def fit_many(manifest, client=None, workers=None):
    """Fits every entry of `manifest` (load_manifest) as one task each on a
    Dask cluster: `client` (a distributed.Client), or a LocalCluster of
    `workers` processes (default: one per core, at most one per entry) made
    and closed here. Returns a pandas DataFrame, one row per entry in the
    manifest's order: name, status (fitted, not converged, skipped, failed),
    fitdir, converged, chi2_dof, message, and value_<name>/stderr_<name> of
    every varied value."""
    import pandas
    entries = load_manifest(manifest)
    own = None
    if client is None:
        from distributed import Client, LocalCluster
        n = workers or min(len(entries), os.cpu_count() or 1)
        own = LocalCluster(n_workers=n, threads_per_worker=1, processes=True,
                           dashboard_address=None)
        client = Client(own)
    try:
        futures = client.map(fit_entry, entries, pure=False)
        rows = []
        for entry, fut in zip(entries, futures):
            try:
                rows.append(fut.result())
            except Exception as e:  # the worker itself was lost
                rows.append(_row(entry, "failed", message="%s: %s" % (type(e).__name__, e)))
    finally:
        if own is not None:
            client.close()
            own.close()
    return pandas.DataFrame(rows)
