# Cross-building the Windows executable and its tests with Debian's mingw-w64
# (posix thread variant) and running them under wine64.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(TOMEWRIGHT_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${TOMEWRIGHT_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TOMEWRIGHT_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${TOMEWRIGHT_MINGW_TRIPLE}-windres)

# Headers, libraries and packages come from the target's tree only, so the
# host's GoogleTest is never picked up; programs come from the host.
set(CMAKE_FIND_ROOT_PATH /usr/${TOMEWRIGHT_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Link the C and C++ runtimes and winpthreads in, so the executables need no
# DLL beside them, under wine or on a Windows machine.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

# Tests run under wine64: Debian installs it as /usr/lib/wine/wine64 (the
# "wine" package adds wrappers on the PATH). Each build directory gets a wine
# prefix of its own unless WINEPREFIX is set, and wine's debug chatter is off.
find_program(TOMEWRIGHT_WINE NAMES wine64 wine HINTS /usr/lib/wine)
if(TOMEWRIGHT_WINE)
  if(DEFINED ENV{WINEPREFIX} AND NOT "$ENV{WINEPREFIX}" STREQUAL "")
    set(TOMEWRIGHT_WINE_PREFIX "$ENV{WINEPREFIX}")
  else()
    set(TOMEWRIGHT_WINE_PREFIX "${CMAKE_BINARY_DIR}/wine-prefix")
  endif()
  set(CMAKE_CROSSCOMPILING_EMULATOR
    env WINEPREFIX=${TOMEWRIGHT_WINE_PREFIX} WINEDEBUG=-all ${TOMEWRIGHT_WINE})
endif()
