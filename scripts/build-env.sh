# Sourced by the build scripts: where builds go and how ccache shares work between clones.
MORVEK_SOURCE_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# Outside the source tree, one directory per clone so two clones never share a build.
MORVEK_BUILD_ROOT=${MORVEK_BUILD_ROOT:-${XDG_CACHE_HOME:-$HOME/.cache}/morvek-build/$(printf '%s' "$MORVEK_SOURCE_DIR" | sha1sum | cut -c1-12)}
# Paths inside the source root are hashed relative to it, so a fresh clone elsewhere hits the cache.
export CCACHE_BASEDIR="$MORVEK_SOURCE_DIR"
export CCACHE_NOHASHDIR=1
# pch_defines: ccache caches units that use the precompiled headers only with it.
export CCACHE_SLOPPINESS=${CCACHE_SLOPPINESS:-include_file_mtime,include_file_ctime,time_macros,pch_defines}
export CCACHE_MAXSIZE=${CCACHE_MAXSIZE:-20G}
MORVEK_JOBS=${MORVEK_JOBS:-$(nproc)}
