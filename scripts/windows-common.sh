# Shared by the scripts/windows-* scripts: the versions of the libraries built
# for Windows, the cache folder that holds them, and wine.
ORVEL_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

ORVEL_QT_VERSION=6.4.2
ORVEL_ICU_VERSION=72.1
ORVEL_PNG_VERSION=1.6.39
ORVEL_GTEST_VERSION=1.12.1
ORVEL_WINDOWS_CACHE="${ORVEL_WINDOWS_CACHE:-$HOME/.cache/orvel-windows}"
# One folder per set of versions, so a change of version builds afresh.
ORVEL_WINDOWS_DEPS="${ORVEL_WINDOWS_DEPS:-$ORVEL_WINDOWS_CACHE/qt-$ORVEL_QT_VERSION-icu-$ORVEL_ICU_VERSION-png-$ORVEL_PNG_VERSION-gtest-$ORVEL_GTEST_VERSION}"
export ORVEL_WINDOWS_DEPS
ORVEL_WINDOWS_BUILD="${ORVEL_WINDOWS_BUILD:-$ORVEL_ROOT/build-windows}"
ORVEL_MINGW_TRIPLE=x86_64-w64-mingw32

orvel_windows_deps_ready() {
  [ -f "$ORVEL_WINDOWS_DEPS/.complete" ]
}

orvel_wine64() {
  if command -v wine64 >/dev/null; then command -v wine64; else echo /usr/lib/wine/wine64; fi
}
