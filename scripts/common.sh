# Shared by scripts/run and scripts/test: installs what the build needs
# (skipping what is already there) and builds into build/.
set -euo pipefail

ORVEL_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
ORVEL_BUILD="${ORVEL_BUILD:-$ORVEL_ROOT/build}"

ORVEL_PACKAGES=(
  g++ cmake ninja-build pkg-config
  libicu-dev libgtest-dev libbenchmark-dev zlib1g-dev
  # orvel-tool: arguments, JSON, PNG
  libcli11-dev rapidjson-dev libpng-dev
  # benchmarks: the JSON libraries compared with RapidJSON
  libsimdjson-dev nlohmann-json3-dev
  # the editor window, its fonts and screenshots
  qt6-base-dev qt6-translations-l10n fonts-noto-cjk xvfb x11-apps imagemagick
  # the desktop entry check
  desktop-file-utils
)

# The Windows cross build (scripts/windows-*) and running its programs.
ORVEL_WINDOWS_PACKAGES=(
  g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix mingw-w64-tools
  binutils-mingw-w64-x86-64 libz-mingw-w64-dev wine64 wine
  # the sources of Qt, ICU and libpng, and GoogleTest's
  dpkg-dev googletest
  # icupkg, to trim ICU's data
  icu-devtools
  # host Qt tools (moc, rcc, uic), Qt's Japanese translation, CLI11 and RapidJSON headers
  qt6-base-dev qt6-base-dev-tools qt6-translations-l10n libcli11-dev rapidjson-dev
  cmake ninja-build pkg-config python3 zip xvfb fonts-noto-cjk imagemagick
)

orvel_install_packages() {
  local missing=()
  for package in "${ORVEL_PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$package")
    fi
  done
  if [ ${#missing[@]} -eq 0 ]; then
    return 0
  fi
  echo "Installing: ${missing[*]}"
  local sudo=""
  if [ "$(id -u)" -ne 0 ]; then
    sudo="sudo"
  fi
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq "${missing[@]}"
}

orvel_build() {
  cmake -S "$ORVEL_ROOT" -B "$ORVEL_BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
  cmake --build "$ORVEL_BUILD" --parallel "$(nproc)"
}
