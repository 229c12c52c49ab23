# qel_glob_sources(<var> <dir>): the .cpp and .h files of one folder (recursing), re-globbed on build.
function(qel_glob_sources var dir)
  file(GLOB_RECURSE _files CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h)
  set(${var} ${_files} PARENT_SCOPE)
endfunction()

# qel_add_gtest_area(<name> <dir> LIBS <libs...>): one GoogleTest executable of every
# *.cpp in <dir>, registered with ctest (one ctest entry per test case).
function(qel_add_gtest_area name dir)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB _srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(NOT _srcs)
    return()
  endif()
  add_executable(${name} ${_srcs})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
                       PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()

# qel_add_qtest_dir(<dir> LIBS <libs...>): one Qt Test executable per tst_*.cpp in <dir>.
function(qel_add_qtest_dir dir)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB_RECURSE _srcs CONFIGURE_DEPENDS ${dir}/tst_*.cpp)
  foreach(src ${_srcs})
    get_filename_component(_name ${src} NAME_WE)
    add_executable(${_name} ${src})
    target_link_libraries(${_name} PRIVATE ${ARG_LIBS} Qt6::Test)
    target_include_directories(${_name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
    add_test(NAME ${_name} COMMAND ${_name})
    set_tests_properties(${_name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 600)
  endforeach()
endfunction()
