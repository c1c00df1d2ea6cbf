#!/bin/sh
# strip as Debian's dh_strip calls it for programs: also without the .comment and
# .note sections, which say only which compiler made the file. The package build
# gives it to CMake as CMAKE_STRIP; the arguments are those CMake passes to strip.
exec strip --remove-section=.comment --remove-section=.note "$@"
