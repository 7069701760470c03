# The archive library behind PkgConfig::MSPACK: the system's, or a static
# one given by its prefix (ZINTARA_MSPACK_PREFIXE). The fuzz build uses the
# latter with a libmspack built with the sanitizers and the fuzzer's
# coverage (tests/fuzz/mspack_instrumente.sh), so that a fault inside the
# decoder is seen where it happens rather than as a bad result later.
set(ZINTARA_MSPACK_PREFIXE "" CACHE PATH "Prefix of a static libmspack to use instead of the system's")
if(ZINTARA_MSPACK_PREFIXE)
  set(archive ${ZINTARA_MSPACK_PREFIXE}/lib/libmspack.a)
  if(NOT EXISTS ${archive} OR NOT EXISTS ${ZINTARA_MSPACK_PREFIXE}/include/mspack.h)
    message(FATAL_ERROR "ZINTARA_MSPACK_PREFIXE : ${archive} ou ${ZINTARA_MSPACK_PREFIXE}/include/mspack.h est introuvable")
  endif()
  add_library(PkgConfig::MSPACK STATIC IMPORTED)
  set_target_properties(PkgConfig::MSPACK PROPERTIES
    IMPORTED_LOCATION ${archive}
    INTERFACE_INCLUDE_DIRECTORIES ${ZINTARA_MSPACK_PREFIXE}/include)
  message(STATUS "libmspack : ${archive}")
else()
  pkg_check_modules(MSPACK REQUIRED IMPORTED_TARGET libmspack)
endif()
