#include "decimalseparator.h"

namespace {
// One thread does everything, so a plain variable serves.
char separator = '.';
}  // namespace

char DecimalSeparator() {
    return separator;
}
void SetDecimalSeparator(char value) {
    separator = value;
}
