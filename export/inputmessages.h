#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "chart/chartinput.h"

// What stabplot-export says about n and p that were not accepted, one line each: the
// window's messages (the range dialog's heading and explanation, the error box's text),
// except that a text too long to repeat is cut and named by its option, then the hint at
// the decimal separator where p holds a mark that is not the one in force. nText and
// pText are the texts that were read, separator the decimal separator they were read with.
std::vector<std::string> RefusedInputMessages(const TChartInput& input, std::string_view nText,
                                              std::string_view pText, char separator);
