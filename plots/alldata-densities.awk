# Picks the carrier densities out of the solver's all-data file <name>_ALL.txt.
#
# The file is a stream of blank-separated values: five header lines with 79
# values (the sample's parameters; the sample name is the 42nd), then one
# block of 155 values per temperature. Inside a block T is value 1, and the
# densities (cm^-3) are values 60 phhmob, 61 phhloc, 72 nmob, 73 nloc,
# 74 plhmob and 75 plhloc.
#
# Usage: awk -f alldata-densities.awk FILE            rows T;nmob;nloc;phhmob;phhloc;plhmob;plhloc
#        awk -v mode=title -f alldata-densities.awk FILE
#                                      one line: Sample xc Ds As Dd Ad Dp1 Ap1
# (-v name=NAME: the file name the messages give, when FILE is a copy.)
# Only complete blocks are written: a run cut short leaves its last block
# unfinished, and that temperature has no densities yet. A value that is no
# number means a damaged file: the message names it and the exit code is 3.

function is_number(s) {
  return s ~ /^[+-]?([0-9]+[.]?[0-9]*|[.][0-9]+)([eE][+-]?[0-9]+)?$/
}

function fail(msg) {
  print (name != "" ? name : FILENAME) ": " msg > "/dev/stderr"
  failed = 1
  exit 3
}

{ for (i = 1; i <= NF; i++) tok[++n] = $i }

END {
  if (failed) exit 3
  header = 79; block = 155
  if (n < header) fail("the header holds " n " of its " header " values")
  # header positions: xc 1, Ds 7, As 12, Ad 17, Dd 22, Sample 42, nt 47, Dp1 56, Ap1 57
  split("1 7 12 17 22 47 56 57", used, " ")
  for (k in used)
    if (!is_number(tok[used[k]]))
      fail("header value " used[k] " \"" tok[used[k]] "\" is no number")
  if (mode == "title") {
    print tok[42], tok[1], tok[7], tok[12], tok[22], tok[17], tok[56], tok[57]
    exit 0
  }
  nt = tok[47] + 0
  blocks = int((n - header) / block)
  for (b = 0; b < blocks; b++)
    for (i = 1; i <= block; i++) {
      t = tok[header + b * block + i]
      if (!is_number(t))
        fail("temperature block " (b + 1) ", value " i ": \"" t "\" is no number")
    }
  print "# T,K;nmob;nloc;phhmob;phhloc;plhmob;plhloc (cm^-3)"
  for (b = 0; b < blocks; b++) {
    o = header + b * block
    print tok[o + 1] ";" tok[o + 72] ";" tok[o + 73] ";" tok[o + 60] ";" tok[o + 61] ";" tok[o + 74] ";" tok[o + 75]
  }
  if (blocks < nt)
    print (name != "" ? name : FILENAME) ": " blocks " of " nt " temperatures are complete" > "/dev/stderr"
}
