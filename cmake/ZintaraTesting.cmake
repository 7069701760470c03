# zintara_add_test(NAME name SOURCES a.cpp ... LIBS lib ... [QT])
# One executable per test; fixtures come from a compile definition, never
# from the working directory; windows run offscreen under a fixed locale.
set(ZINTARA_FIXTURES ${CMAKE_SOURCE_DIR}/tests/fixtures)

function(zintara_add_test)
  cmake_parse_arguments(T "QT" "NAME;TIMEOUT" "SOURCES;LIBS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  zintara_programme(${T_NAME})
  target_link_libraries(${T_NAME} PRIVATE zintara_options ${T_LIBS})
  target_compile_options(${T_NAME} PRIVATE -Werror)
  target_compile_definitions(${T_NAME} PRIVATE
    ZINTARA_FIXTURES="${ZINTARA_FIXTURES}"
    ZINTARA_BIN_DIR="${CMAKE_BINARY_DIR}/bin"
    ZINTARA_SUFFIXE_PROGRAMME="${CMAKE_EXECUTABLE_SUFFIX}")
  if(T_QT)
    target_link_libraries(${T_NAME} PRIVATE Qt6::Test)
  else()
    target_link_libraries(${T_NAME} PRIVATE GTest::gtest GTest::gtest_main)
  endif()
  add_test(NAME ${T_NAME} COMMAND ${T_NAME})
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 300)
  endif()
  set_tests_properties(${T_NAME} PROPERTIES TIMEOUT ${T_TIMEOUT}
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LANG=fr_FR.UTF-8;LC_ALL=;TZ=UTC")
endfunction()
