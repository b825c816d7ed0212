# The package: `cmake --install` puts the DLL, the header, the documentation and the demo in a
# prefix, with a CMake package (velmorakConfig.cmake and its version file) through which a host
# project's find_package(velmorak) gets the imported target velmorak::velmorak and the DLL's
# path. The target velmorak_zip makes a zip of such a prefix; test_install builds a host
# project against an installed prefix and runs it.
include(CMakePackageConfigHelpers)

set(VELMORAK_CONFIG_DIR lib/cmake/velmorak)
set(VELMORAK_DOC_DIR share/doc/velmorak)
if(CMAKE_SIZEOF_VOID_P EQUAL 8)
    set(VELMORAK_PLATFORM win64)
else()
    set(VELMORAK_PLATFORM win32)
endif()

install(FILES $<TARGET_FILE:velmorak> DESTINATION bin)
install(FILES include/velmorak.h DESTINATION include)
install(DIRECTORY docs/ DESTINATION ${VELMORAK_DOC_DIR})
if(TARGET spindemo)
    install(TARGETS spindemo RUNTIME DESTINATION bin)
endif()

# The package file finds everything relative to itself, so the prefix can be moved or unzipped
# anywhere.
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/package-config/velmorakConfig.cmake @ONLY CONTENT [[
# velmorakConfig.cmake - VELMORAK.DLL @PROJECT_VERSION@ (@VELMORAK_PLATFORM@) for host projects.
#
#   find_package(velmorak 1.0 REQUIRED)
#   target_link_libraries(myhost PRIVATE velmorak::velmorak) # the include folder of velmorak.h
#   velmorak_copy_dll(myhost)                                # VELMORAK.DLL beside myhost's program
#
# The DLL exports nothing, so nothing is linked: a host loads it with LoadLibraryA. Its path
# is velmorak_DLL, also the target's property VELMORAK_DLL.
get_filename_component(_velmorak_prefix "${CMAKE_CURRENT_LIST_DIR}/../../.." ABSOLUTE)
set(velmorak_INCLUDE_DIR "${_velmorak_prefix}/include")
set(velmorak_DLL "${_velmorak_prefix}/bin/VELMORAK.DLL")
set(velmorak_DEMO "${_velmorak_prefix}/bin/spindemo.exe")
unset(_velmorak_prefix)

if(NOT TARGET velmorak::velmorak)
    add_library(velmorak::velmorak INTERFACE IMPORTED)
    set_target_properties(velmorak::velmorak PROPERTIES
        INTERFACE_INCLUDE_DIRECTORIES "${velmorak_INCLUDE_DIR}"
        VELMORAK_DLL "${velmorak_DLL}")
endif()

# Copies the DLL into the folder of the target's program after every build: Windows looks for
# a DLL loaded by name in the program's own folder first.
function(velmorak_copy_dll target)
    add_custom_command(TARGET ${target} POST_BUILD
        COMMAND ${CMAKE_COMMAND} -E copy_if_different "${velmorak_DLL}" "$<TARGET_FILE_DIR:${target}>"
        VERBATIM)
endfunction()
]])
# The version file also refuses a host of the other pointer width: a 32-bit DLL does not load
# into a 64-bit process, nor the other way round.
write_basic_package_version_file(${CMAKE_BINARY_DIR}/package-config/velmorakConfigVersion.cmake
    VERSION ${PROJECT_VERSION} COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_BINARY_DIR}/package-config/velmorakConfig.cmake
              ${CMAKE_BINARY_DIR}/package-config/velmorakConfigVersion.cmake
        DESTINATION ${VELMORAK_CONFIG_DIR})

# The zip: the prefix as installed, in a folder of the package's name at the zip's top.
set(VELMORAK_PACKAGE_NAME velmorak-${PROJECT_VERSION}-${VELMORAK_PLATFORM})
set(VELMORAK_STAGE_DIR ${CMAKE_BINARY_DIR}/package)
set(VELMORAK_ZIP ${CMAKE_BINARY_DIR}/${VELMORAK_PACKAGE_NAME}.zip)
add_custom_target(velmorak_zip
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${VELMORAK_STAGE_DIR}
    COMMAND ${CMAKE_COMMAND} --install ${CMAKE_BINARY_DIR} --prefix ${VELMORAK_STAGE_DIR}/${VELMORAK_PACKAGE_NAME}
    COMMAND ${CMAKE_COMMAND} -E chdir ${VELMORAK_STAGE_DIR}
            ${CMAKE_COMMAND} -E tar cf ${VELMORAK_ZIP} --format=zip ${VELMORAK_PACKAGE_NAME}
    BYPRODUCTS ${VELMORAK_ZIP}
    COMMENT "Packing ${VELMORAK_PACKAGE_NAME}.zip"
    VERBATIM)
add_dependencies(velmorak_zip velmorak)
if(TARGET spindemo)
    add_dependencies(velmorak_zip spindemo)
endif()

# The installed package as a host project outside the tree uses it, configured as this tree
# was: the same generator, toolchain file and compilers (a preset's).
if(TARGET spindemo)
    set(VELMORAK_HAS_DEMO ON)
else()
    set(VELMORAK_HAS_DEMO OFF)
endif()
add_test(NAME test_install COMMAND ${CMAKE_COMMAND}
    -DVELMORAK_SOURCE_DIR=${CMAKE_SOURCE_DIR}
    -DVELMORAK_BUILD_DIR=${CMAKE_BINARY_DIR}
    -DVELMORAK_WORK_DIR=${CMAKE_BINARY_DIR}/install-test
    "-DVELMORAK_GENERATOR=${CMAKE_GENERATOR}"
    "-DVELMORAK_TOOLCHAIN=${CMAKE_TOOLCHAIN_FILE}"
    "-DVELMORAK_C_COMPILER=${CMAKE_C_COMPILER}"
    "-DVELMORAK_EMULATOR=${CMAKE_CROSSCOMPILING_EMULATOR}"
    -DVELMORAK_HAS_DEMO=${VELMORAK_HAS_DEMO}
    -DVELMORAK_VERSION=${PROJECT_VERSION}
    -P ${CMAKE_SOURCE_DIR}/tests/test_install.cmake)
set_tests_properties(test_install PROPERTIES TIMEOUT 300)
