# Hall concentration 1/(e|R_H|) from a table of Hall coefficients, called n
# (R_H < 0, electrons) or p (R_H > 0, holes) by its sign.
#
# Near the Hall-sign reversal R_H passes through 0 and 1/(e|R_H|) shoots far
# above any density of the sample: there it is no density at all. A point
# whose R_H has another sign than one of its neighbours (in the order of the
# table, by temperature) is left out.
#
# Input: ";"-separated rows, T in column 1 and R_H (cm^3/C) in column col
# (-v col=3 for rzulplot0.txt, 2 for measured "T;R_H[;sigma]" points); rows
# in the order of temperature. A row whose R_H is no number ("NaN") or 0 has
# no Hall concentration and no sign.
# Output: "T;n;p" rows, the other one of n and p written as 0.
#
#   awk -F';' -v col=3 -f plots/hall-concentration.awk rows.txt

BEGIN { FS = ";"; if (col == "") col = 3 }

function is_number(s) {
  return s ~ /^[ ]*[+-]?([0-9]+[.]?[0-9]*|[.][0-9]+)([eE][+-]?[0-9]+)?[ ]*$/
}

{
  if (!is_number($col) || $col + 0 == 0) next
  n++
  T[n] = $1 + 0
  R[n] = $col + 0
}

END {
  for (i = 1; i <= n; i++) {
    s = R[i] > 0
    if (i > 1 && (R[i - 1] > 0) != s) continue
    if (i < n && (R[i + 1] > 0) != s) continue
    c = 6.2415093e18 / (R[i] < 0 ? -R[i] : R[i])
    printf "%.10g;%.10g;%.10g\n", T[i], s ? 0 : c, s ? c : 0
  }
}
