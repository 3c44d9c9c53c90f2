# project_shared_library(TARGET name PACKAGE Name DESCRIPTION text
#                        SOURCES src... HEADERS header...)
# One of the project's shared libraries: hidden visibility with a generated export header
# (<name>/<name>_export.h, macro <NAME>_API), the platform stand-ins and FileStream compiled
# in, and an install of the library, its headers (with the text type they include), a CMake
# package (find_package(Name), target Name::name) and a pkg-config file (name.pc).
include(GenerateExportHeader)
include(CMakePackageConfigHelpers)

function(project_shared_library)
    cmake_parse_arguments(L "" "TARGET;PACKAGE;DESCRIPTION" "SOURCES;HEADERS" ${ARGN})
    set(name ${L_TARGET})
    string(TOUPPER ${name} upper)

    add_library(${name} SHARED ${L_SOURCES} ${PLATFORM_TRACE_SOURCE})
    add_library(${L_PACKAGE}::${name} ALIAS ${name})
    set_target_properties(${name} PROPERTIES
        EXPORT_NAME ${name}
        VERSION ${PROJECT_VERSION}
        SOVERSION ${PROJECT_VERSION_MAJOR}
        CXX_VISIBILITY_PRESET hidden
        VISIBILITY_INLINES_HIDDEN ON)

    set(generated ${PROJECT_BINARY_DIR}/generated/${name}-include)
    generate_export_header(${name}
        EXPORT_MACRO_NAME ${upper}_API
        EXPORT_FILE_NAME ${generated}/${name}/${name}_export.h)
    target_include_directories(${name} PUBLIC
        $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}>
        $<BUILD_INTERFACE:${generated}>
        $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>)
    target_link_libraries(${name} PRIVATE platform common EXPAT::EXPAT)

    set(cmake_dir ${CMAKE_INSTALL_LIBDIR}/cmake/${L_PACKAGE})
    install(TARGETS ${name} EXPORT ${L_PACKAGE}Targets
        LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
        RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
    install(FILES ${L_HEADERS} ${generated}/${name}/${name}_export.h
        DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/${name})
    # The public headers include the text type.
    install(FILES ${PROJECT_SOURCE_DIR}/platform/CString.h
        DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/platform)
    install(EXPORT ${L_PACKAGE}Targets NAMESPACE ${L_PACKAGE}:: DESTINATION ${cmake_dir})

    set(PACKAGE_NAME ${L_PACKAGE})
    configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/PackageConfig.cmake.in
        ${CMAKE_CURRENT_BINARY_DIR}/${L_PACKAGE}Config.cmake
        INSTALL_DESTINATION ${cmake_dir})
    write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/${L_PACKAGE}ConfigVersion.cmake
        VERSION ${PROJECT_VERSION}
        COMPATIBILITY SameMajorVersion)
    install(FILES
        ${CMAKE_CURRENT_BINARY_DIR}/${L_PACKAGE}Config.cmake
        ${CMAKE_CURRENT_BINARY_DIR}/${L_PACKAGE}ConfigVersion.cmake
        DESTINATION ${cmake_dir})

    # The pkg-config file finds the prefix from its own place (pcfiledir), so that an install
    # into another prefix (cmake --install --prefix) stays usable; absolute folders are kept.
    set(pc_dir ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
    if(IS_ABSOLUTE "${CMAKE_INSTALL_LIBDIR}")
        set(PC_PREFIX "${CMAKE_INSTALL_PREFIX}")
        set(PC_LIBDIR "${CMAKE_INSTALL_LIBDIR}")
    else()
        file(RELATIVE_PATH up /root/${pc_dir} /root)
        string(REGEX REPLACE "/$" "" up "${up}")
        set(PC_PREFIX "\${pcfiledir}/${up}")
        set(PC_LIBDIR "\${exec_prefix}/${CMAKE_INSTALL_LIBDIR}")
    endif()
    if(IS_ABSOLUTE "${CMAKE_INSTALL_INCLUDEDIR}")
        set(PC_INCLUDEDIR "${CMAKE_INSTALL_INCLUDEDIR}")
    else()
        set(PC_INCLUDEDIR "\${prefix}/${CMAKE_INSTALL_INCLUDEDIR}")
    endif()
    set(PC_DESCRIPTION "${L_DESCRIPTION}")
    set(PC_LIBRARY ${name})
    configure_file(${PROJECT_SOURCE_DIR}/cmake/package.pc.in
        ${CMAKE_CURRENT_BINARY_DIR}/${name}.pc @ONLY)
    install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${name}.pc DESTINATION ${pc_dir})
endfunction()
