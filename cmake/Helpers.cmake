# One test executable per folder under tests/, labelled with the folder's name.
function(gatecrash_test_folder folder)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp)
  if(NOT sources)
    return()
  endif()
  set(target test_${folder})
  set(environment "")
  if(GATECRASH_SANITIZE AND folder STREQUAL "render")
    # GL drivers are loaded and unloaded at run time and leak on exit; their frames cannot be suppressed by name.
    set(environment ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
  endif()
  add_executable(${target} ${sources})
  target_link_libraries(${target} PRIVATE gatecrash_test_support GTest::gtest_main)
  gtest_discover_tests(${target}
    PROPERTIES LABELS ${folder} TIMEOUT 300 ${environment}
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    DISCOVERY_TIMEOUT 60)
endfunction()
