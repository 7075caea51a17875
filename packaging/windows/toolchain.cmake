# Cross build for 64-bit Windows with Debian's MinGW-w64 (the POSIX thread model, for
# std::thread and std::mutex). The libraries built for Windows (Qt, libxlsxwriter,
# GoogleTest) lie in the folder of BALANCE_WINDOWS_PREFIX in the environment; the host
# tools of Qt (moc, rcc, uic) are the system's, given by QT_HOST_PATH.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(balance_mingw x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${balance_mingw}-gcc-posix)
set(CMAKE_CXX_COMPILER ${balance_mingw}-g++-posix)
set(CMAKE_RC_COMPILER ${balance_mingw}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${balance_mingw} $ENV{BALANCE_WINDOWS_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(ENV{PKG_CONFIG_LIBDIR} $ENV{BALANCE_WINDOWS_PREFIX}/lib/pkgconfig)
set(ENV{PKG_CONFIG_SYSROOT_DIR} "")

# The system's rcc compresses with zstd by default, which the Windows Qt cannot read.
set(CMAKE_AUTORCC_OPTIONS --no-zstd)
