# Sourced by the build scripts (build.sh, fuzz.sh, sanitize.sh) with $here
# set to the source root.
# ccache keys on the compiler's arguments, which carry absolute paths; with the
# source root as its base folder they become relative, so a clone in another
# folder (a CI checkout) finds what an earlier build put in the cache.
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$here}"
# The fuzz and sanitizer builds compile with line tables, for which ccache
# also keys on the working folder (the build folder, another one in every
# checkout). The objects' line tables name their sources relative to the
# build folder anyway, so the working folder is left out of the key.
export CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-1}"
