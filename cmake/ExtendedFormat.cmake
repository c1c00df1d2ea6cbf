# All of the program's arithmetic is done in the 80-bit x87 extended format, and the
# results are bit-exact only there. Stop early on a target whose long double is anything else.
include(CheckCXXSourceCompiles)
check_cxx_source_compiles("
#include <cfloat>
static_assert(LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384 && sizeof(long double) >= 10,
              \"long double is not the x87 extended format\");
#if !defined(__x86_64__) && !defined(__i386__)
#error not an x86 target
#endif
int main() { return 0; }" STABPLOT_HAVE_X87_EXTENDED)
if(NOT STABPLOT_HAVE_X87_EXTENDED)
  message(FATAL_ERROR
    "Stabplot needs a compiler whose long double is the x87 80-bit extended format "
    "(x86-64 or x86 with g++ or clang). This target's long double is another format, "
    "so the charts would not be bit-exact.")
endif()
