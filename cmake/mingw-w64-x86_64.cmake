# Cross-building for 64-bit Windows with Debian's mingw-w64 (posix thread
# model, so std::thread and the Qt built with it agree).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(ZINTARA_MINGW x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${ZINTARA_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${ZINTARA_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${ZINTARA_MINGW}-windres)

# Libraries come from the cross prefixes given in CMAKE_PREFIX_PATH and from
# the compiler's own tree, never from the build machine's /usr.
set(CMAKE_FIND_ROOT_PATH /usr/${ZINTARA_MINGW})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
