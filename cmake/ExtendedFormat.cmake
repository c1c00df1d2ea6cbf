# The program's arithmetic, the 80-bit extended format, is done in software on 64-bit
# integers and the compiler's unsigned __int128 (GCC and clang have it on every 64-bit
# target, and clang on wasm32). Stop early on a compiler without it.
include(CheckCXXSourceCompiles)
check_cxx_source_compiles("
__extension__ typedef unsigned __int128 U128;
int main() {
    volatile unsigned long long a = 3, b = 5;
    U128 p = static_cast<U128>(a) * b;
    return static_cast<int>(p / b) == 3 ? 0 : 1;
}" STABPLOT_HAVE_INT128)
if(NOT STABPLOT_HAVE_INT128)
  message(FATAL_ERROR
    "Stabplot needs a compiler with unsigned __int128 (g++ or clang on a 64-bit target, or "
    "emscripten): the extended arithmetic is built on it.")
endif()
