#ifndef COMMON_NUMBER_TEXT_H_
#define COMMON_NUMBER_TEXT_H_

#include <string>

// A number as a message shows it: the fewest significant digits (at most 17)
// that read back to the same double. A value typed as 100.00000001 is shown
// so, never rounded onto the limit it was refused against ("100"); a value
// with more digits than a double holds is shown as the double it became.
// Not-a-number and infinities are "nan", "inf" and "-inf".
std::string exact_number_text(double v);

#endif  // COMMON_NUMBER_TEXT_H_
