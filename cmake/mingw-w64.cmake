# Cross build for 64-bit Windows with Debian's MinGW-w64 (posix threads).
# The libraries Debian does not ship for MinGW (Qt, ICU, libpng, GoogleTest)
# come from the folder scripts/windows-deps fills: ORVEL_WINDOWS_DEPS, given
# on the command line or in the environment.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(ORVEL_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${ORVEL_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${ORVEL_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${ORVEL_MINGW_TRIPLE}-windres)

if(NOT ORVEL_WINDOWS_DEPS AND DEFINED ENV{ORVEL_WINDOWS_DEPS})
  set(ORVEL_WINDOWS_DEPS "$ENV{ORVEL_WINDOWS_DEPS}")
endif()
# try_compile projects see the same folder.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES ORVEL_WINDOWS_DEPS)

set(CMAKE_FIND_ROOT_PATH /usr/${ORVEL_MINGW_TRIPLE})
if(ORVEL_WINDOWS_DEPS)
  list(APPEND CMAKE_FIND_ROOT_PATH "${ORVEL_WINDOWS_DEPS}")
  # pkg-config (ICU) looks only at the Windows libraries.
  set(ENV{PKG_CONFIG_LIBDIR} "${ORVEL_WINDOWS_DEPS}/lib/pkgconfig")
  set(ENV{PKG_CONFIG_SYSROOT_DIR} "")
endif()
# Programs run on the build machine; headers, libraries and packages are the
# Windows ones only, so nothing from the Linux /usr leaks into the build.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Tests run under wine: ctest starts them through it.
find_program(ORVEL_WINE64 NAMES wine64 PATHS /usr/lib/wine NO_DEFAULT_PATH)
find_program(ORVEL_WINE64 NAMES wine64)
if(ORVEL_WINE64)
  set(CMAKE_CROSSCOMPILING_EMULATOR "${ORVEL_WINE64}")
endif()
