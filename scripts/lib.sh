# Shared by ./play and ./test: install what is missing, configure and build.
# Everything here talks on standard error so the game's own output stays clean.

BW_BUILD_PACKAGES=(cmake g++ ninja-build pkg-config nlohmann-json3-dev libcurl4-openssl-dev
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev libfontconfig-dev libasound2-dev
  fonts-dejavu-core fonts-noto-color-emoji)
BW_TEST_PACKAGES=(libgtest-dev libbenchmark-dev mono-devel clang libclang-rt-14-dev
  xvfb xauth)

bw_log() { printf '%s\n' "$*" >&2; }

# Install the named Debian packages that are not installed yet (non-interactive).
bw_install_packages() {
  local missing=() p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  bw_log "Installing: ${missing[*]}"
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo[@]}" apt-get update -qq >&2
  "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2
}

# BW_JOBS caps the parallel jobs (several builds sharing one machine).
bw_jobs() { echo "${BW_JOBS:-$(nproc 2>/dev/null || echo 2)}"; }

# bw_build DIR TARGET... -- CMAKE_ARGS...
bw_build() {
  local dir=$1; shift
  local targets=()
  while [ $# -gt 0 ] && [ "$1" != "--" ]; do targets+=("$1"); shift; done
  [ "${1:-}" = "--" ] && shift
  # ccache, when it is installed, makes rebuilds after a branch switch or a clean cheap.
  local launcher=
  command -v ccache >/dev/null 2>&1 && launcher=ccache
  cmake -S . -B "$dir" -G Ninja -DCMAKE_CXX_COMPILER_LAUNCHER="$launcher" "$@" >&2
  if [ ${#targets[@]} -gt 0 ]; then
    cmake --build "$dir" -j "$(bw_jobs)" --target "${targets[@]}" >&2
  else
    cmake --build "$dir" -j "$(bw_jobs)" >&2
  fi
}
