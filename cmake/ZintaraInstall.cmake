# Where an install puts the programs and their files. The programs look for
# their data beside themselves first (a build folder), then at the data
# folder's place relative to their own folder, then at the configured one.
include(GNUInstallDirs)
if(WIN32)
  # A Windows program keeps its files in its own folder, beside itself.
  set(CMAKE_INSTALL_BINDIR .)
  set(ZINTARA_INSTALL_DATADIR .)
  set(ZINTARA_DONNEES_RELATIF .)
  set(ZINTARA_DONNEES_ABSOLU ${CMAKE_INSTALL_PREFIX})
  return()
endif()
set(ZINTARA_INSTALL_DATADIR ${CMAKE_INSTALL_DATADIR}/zintara)
file(RELATIVE_PATH ZINTARA_DONNEES_RELATIF
  ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_DATADIR}/zintara)
set(ZINTARA_DONNEES_ABSOLU ${CMAKE_INSTALL_FULL_DATADIR}/zintara)
