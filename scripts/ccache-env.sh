# Sourced by the scripts that compile: the compiler cache sees the paths inside the source
# folder relative to it and does not hash the build folder's path, so that a clone or
# worktree in another folder finds what this one compiled (and the other way round).
# A base folder set before (one above several clones) is kept.
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}
export CCACHE_NOHASHDIR=1
