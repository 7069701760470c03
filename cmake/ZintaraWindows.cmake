# Cross-building for Windows: where the cross libraries are, and what their
# headers need from every file that includes them. Included before the
# libraries are looked for.
#
# ZINTARA_MSPACK_WINDOWS: the prefix of libmspack built for Windows (include/,
# lib/pkgconfig, bin/libmspack-0.dll). pkg-config reads only that prefix, so
# the build machine's own libmspack can never be picked by mistake, also when
# CMake reconfigures by itself.
set(ZINTARA_MSPACK_WINDOWS "" CACHE PATH "Prefix of libmspack built for Windows")
if(NOT ZINTARA_MSPACK_WINDOWS OR NOT EXISTS "${ZINTARA_MSPACK_WINDOWS}/lib/pkgconfig/libmspack.pc")
  message(FATAL_ERROR "libmspack pour Windows introuvable : donnez ZINTARA_MSPACK_WINDOWS "
                      "(scripts/build-windows.sh le construit).")
endif()
set(ENV{PKG_CONFIG_LIBDIR} "${ZINTARA_MSPACK_WINDOWS}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
list(APPEND CMAKE_FIND_ROOT_PATH "${ZINTARA_MSPACK_WINDOWS}")

# Called once PkgConfig::MSPACK exists. libmspack is configured with a 64-bit
# off_t, and off_t appears in its public structures: a file compiled with
# mingw's default 32-bit off_t would read archive members at wrong offsets.
function(zintara_mspack_windows)
  set_property(TARGET PkgConfig::MSPACK APPEND PROPERTY
    INTERFACE_COMPILE_DEFINITIONS _FILE_OFFSET_BITS=64)
endfunction()

# The build tools that need GLib (the cabinet writer) run on the build
# machine: give the natively built one.
set(ZINTARA_CABINET_NATIF "" CACHE FILEPATH "zintara-cabinet built for the build machine")
