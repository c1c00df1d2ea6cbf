# wasm32 with Debian's emscripten, run under node. Its compilers need NODE_PATH to hold
# /usr/share/nodejs (where Debian keeps the acorn parser they load); tests/cross's script
# sets it, with EM_CACHE.
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)

# The errors of the arithmetic are C++ exceptions; they are off by default in emscripten.
# Memory grows as the tests need it; SINGLE_FILE puts the wasm module into the .js file, so
# that node loads it from there instead of fetching it.
set(CMAKE_CXX_FLAGS_INIT "-fexceptions -include ${CMAKE_CURRENT_LIST_DIR}/emscripten-bit_cast.h")
set(CMAKE_C_FLAGS_INIT "-fexceptions")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-fexceptions -sALLOW_MEMORY_GROWTH=1 -sSINGLE_FILE=1")

find_program(STABPLOT_NODE NAMES node nodejs REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${STABPLOT_NODE} --no-experimental-fetch
    CACHE STRING "Runs a program built for wasm32" FORCE)
