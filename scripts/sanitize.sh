#!/usr/bin/env bash
# Builds Stabplot with its tests in build-asan under AddressSanitizer and
# UndefinedBehaviorSanitizer (g++ at -O1, the sanitizers' own recommendation, with the line
# tables that the reports' stacks need, no benchmarks) and runs every C++ test there, each
# test program with all its cases in one process. --build only builds, --test only runs. Any sanitizer report fails its test, and so the run. Leaks inside the
# libraries the program uses, and only those, are suppressed by tests/sanitizers/lsan.supp,
# each entry with its reason.
# The smoke test runs the instrumented program itself on a virtual X display, so its start,
# its D-Bus and X connections and its end are checked too.
set -euo pipefail
cd "$(dirname "$0")/.."
build=true
test=true
case "${1:-}" in
  --build) test=false ;;
  --test) build=false ;;
  "") ;;
  *)
    echo "usage: $0 [--build | --test]" >&2
    exit 2
    ;;
esac

if [ "$build" = true ]; then
  bash scripts/install-deps.sh
  source scripts/ccache-env.sh

  # float-cast-overflow is not part of g++'s "undefined" group: an out-of-range conversion
  # of a double to an integer is undefined behaviour, so it is checked as well.
  sanitizers=address,undefined,float-cast-overflow
  cmake -S . -B build-asan -G Ninja \
    -DCMAKE_CXX_COMPILER=g++ -DCMAKE_CXX_COMPILER_LAUNCHER=ccache \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DSTABPLOT_WERROR=ON \
    -DSTABPLOT_BUILD_TESTS=ON \
    -DSTABPLOT_BUILD_BENCHMARKS=OFF \
    -DSTABPLOT_TEST_WHOLE_PROGRAMS=ON \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" \
    -DCMAKE_CXX_FLAGS="-fsanitize=$sanitizers -fno-sanitize-recover=all -fno-omit-frame-pointer" \
    -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=$sanitizers" \
    -DCMAKE_SHARED_LINKER_FLAGS="-fsanitize=$sanitizers" \
    -DCMAKE_MODULE_LINKER_FLAGS="-fsanitize=$sanitizers"
  cmake --build build-asan --parallel 2
fi
[ "$test" = true ] || exit 0

supp="$PWD/tests/sanitizers"
# fast_unwind_on_malloc=0: the libraries have no frame pointers, and the suppressions
# name their functions, so each allocation's stack is unwound in full.
export ASAN_OPTIONS="halt_on_error=1:abort_on_error=0:exitcode=1:detect_leaks=1:print_stacktrace=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1:fast_unwind_on_malloc=0"
export LSAN_OPTIONS="suppressions=$supp/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="halt_on_error=1:exitcode=1:print_stacktrace=1:report_error_type=1"
# The kernels' differential test against MPFR runs on 10^5 random inputs per function here
# (10^7 in the main run): instrumented, the full count would take a quarter of an hour.
export STABPLOT_KERNEL_TEST_COUNT=100000
# The differential test of the extended type against the x87 unit, likewise.
export STABPLOT_DIFFERENTIAL_COUNT=100000
# The sweep of the evaluation over every n and typed p takes every 7th p here, in a
# different place for each n, so that all p are still met; the page's SVG against the
# exporter's takes every 7th n.
export STABPLOT_SWEEP_STRIDE=7
# The package is made and checked once, in the main run, and the layout of the sources too;
# here they would only repeat it. So are the cross builds of the core and the browser
# edition: they are compiled for other processors, not with the sanitizers.
ctest --test-dir build-asan --output-on-failure --parallel 2 --timeout 1500 \
  --label-exclude '^(package|cross|web|format)$'
