# One test executable per folder under tests/, labelled with the folder's name.
function(gatecrash_test_folder folder)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp)
  if(NOT sources)
    return()
  endif()
  set(target test_${folder})
  add_executable(${target} ${sources})
  target_link_libraries(${target} PRIVATE gatecrash_test_support GTest::gtest_main)
  gtest_discover_tests(${target}
    PROPERTIES LABELS ${folder} TIMEOUT 300
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    DISCOVERY_TIMEOUT 60)
endfunction()
