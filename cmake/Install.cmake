# `cmake --install` puts the kit where a game's own CMakeLists.txt finds it:
#   find_package(Gatecrash REQUIRED)  target_link_libraries(mygame PRIVATE Gatecrash::kit)
# Headers keep the source tree's layout under include/gatecrash (so "platform/core/Component.h" and
# "road/ChunkManager.h" read the same in a game as in the kit); the gatecrash executable comes along for
# `gatecrash validate`, `docs` and `schema`.
include(CMakePackageConfigHelpers)

set_target_properties(gatecrash_platform PROPERTIES EXPORT_NAME platform)
set_target_properties(gatecrash_kit PROPERTIES EXPORT_NAME kit)
set(GATECRASH_INSTALL_TARGETS gatecrash_platform gatecrash_kit)
if(TARGET gatecrash_game)
  set_target_properties(gatecrash_game PROPERTIES EXPORT_NAME game)
  list(APPEND GATECRASH_INSTALL_TARGETS gatecrash_game)
endif()
install(TARGETS ${GATECRASH_INSTALL_TARGETS} EXPORT GatecrashTargets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
  INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/gatecrash)
install(TARGETS gatecrash RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/src/ DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/gatecrash
  FILES_MATCHING PATTERN "*.h" PATTERN "app" EXCLUDE)

set(GATECRASH_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/Gatecrash)
install(EXPORT GatecrashTargets NAMESPACE Gatecrash:: DESTINATION ${GATECRASH_CMAKE_DIR})
configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/GatecrashConfig.cmake.in
  ${PROJECT_BINARY_DIR}/GatecrashConfig.cmake INSTALL_DESTINATION ${GATECRASH_CMAKE_DIR})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/GatecrashConfigVersion.cmake
  COMPATIBILITY SameMinorVersion)
install(FILES ${PROJECT_BINARY_DIR}/GatecrashConfig.cmake ${PROJECT_BINARY_DIR}/GatecrashConfigVersion.cmake
  DESTINATION ${GATECRASH_CMAKE_DIR})
