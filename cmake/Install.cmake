include(CMakePackageConfigHelpers)
include(GNUInstallDirs)

install(TARGETS zorvik EXPORT zorvik INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(DIRECTORY include/zorvik TYPE INCLUDE)

# Every dependency is private to the shared library, so the exported target is the whole package.
set(package_folder ${CMAKE_INSTALL_LIBDIR}/cmake/zorvik)
install(EXPORT zorvik NAMESPACE zorvik:: FILE zorvikConfig.cmake DESTINATION ${package_folder})
write_basic_package_version_file(zorvikConfigVersion.cmake COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/zorvikConfigVersion.cmake DESTINATION ${package_folder})

# zorvik.pc finds its folders from its own place, so it holds for any `cmake --install --prefix`.
file(RELATIVE_PATH includedir_from_libdir ${CMAKE_INSTALL_FULL_LIBDIR} ${CMAKE_INSTALL_FULL_INCLUDEDIR})
configure_file(cmake/zorvik.pc.in zorvik.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/zorvik.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
