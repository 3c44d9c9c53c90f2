# SPDX-License-Identifier: MIT
# project_shared_library(TARGET name PACKAGE Name DESCRIPTION text
#                        [FOLDER folder] SOURCES src... HEADERS header...
#                        [PUBLIC_PACKAGES Package...] [PUBLIC_LIBS lib...] [PRIVATE_LIBS lib...])
# One of the project's shared libraries: hidden visibility with a generated export header
# (<name>/<name>_export.h, macro <NAME>_API) and an install of the library, its headers (into
# include/<FOLDER>, FOLDER being the source folder that holds them, the target's name by
# default), a CMake package (find_package(Name), target Name::name) and a pkg-config file
# (name.pc). PUBLIC_PACKAGES are the project's packages whose targets are in PUBLIC_LIBS: the
# CMake package finds them and the pkg-config file requires them.
#
# The files go to two install components, so that the runtime and the development files can
# be packaged apart: <name>_runtime (the versioned library) and <name>_dev (the link name,
# headers, CMake and pkg-config files).
include(GenerateExportHeader)
include(CMakePackageConfigHelpers)

function(project_shared_library)
    cmake_parse_arguments(L "" "TARGET;PACKAGE;DESCRIPTION;FOLDER"
        "SOURCES;HEADERS;PUBLIC_PACKAGES;PUBLIC_LIBS;PRIVATE_LIBS" ${ARGN})
    set(name ${L_TARGET})
    string(TOUPPER ${name} upper)
    if(NOT L_FOLDER)
        set(L_FOLDER ${name})
    endif()

    add_library(${name} SHARED ${L_SOURCES})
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
    project_include_root(${name} PUBLIC ${L_FOLDER})
    target_include_directories(${name} PUBLIC
        $<BUILD_INTERFACE:${generated}>
        $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>)
    target_link_libraries(${name} PUBLIC ${L_PUBLIC_LIBS} PRIVATE ${L_PRIVATE_LIBS})

    # Where the library is built, for dpkg-shlibdeps to find it when packaging its users.
    set_property(GLOBAL APPEND PROPERTY PROJECT_SHARED_LIBRARY_DIRS ${CMAKE_CURRENT_BINARY_DIR})

    set(runtime ${name}_runtime)
    set(dev ${name}_dev)
    set(cmake_dir ${CMAKE_INSTALL_LIBDIR}/cmake/${L_PACKAGE})
    install(TARGETS ${name} EXPORT ${L_PACKAGE}Targets
        LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT ${runtime}
            NAMELINK_COMPONENT ${dev}
            PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT ${dev}
        RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT ${runtime})
    install(FILES ${L_HEADERS} DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/${L_FOLDER}
        COMPONENT ${dev})
    install(FILES ${generated}/${name}/${name}_export.h
        DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/${name} COMPONENT ${dev})
    install(EXPORT ${L_PACKAGE}Targets NAMESPACE ${L_PACKAGE}:: DESTINATION ${cmake_dir}
        COMPONENT ${dev})

    set(PACKAGE_NAME ${L_PACKAGE})
    set(PACKAGE_DEPENDENCIES "")
    foreach(package ${L_PUBLIC_PACKAGES})
        string(APPEND PACKAGE_DEPENDENCIES
            "find_dependency(${package} ${PROJECT_VERSION_MAJOR})\n")
    endforeach()
    configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/PackageConfig.cmake.in
        ${CMAKE_CURRENT_BINARY_DIR}/${L_PACKAGE}Config.cmake
        INSTALL_DESTINATION ${cmake_dir})
    write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/${L_PACKAGE}ConfigVersion.cmake
        VERSION ${PROJECT_VERSION}
        COMPATIBILITY SameMajorVersion)
    install(FILES
        ${CMAKE_CURRENT_BINARY_DIR}/${L_PACKAGE}Config.cmake
        ${CMAKE_CURRENT_BINARY_DIR}/${L_PACKAGE}ConfigVersion.cmake
        DESTINATION ${cmake_dir} COMPONENT ${dev})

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
    set(PC_REQUIRES "")
    foreach(lib ${L_PUBLIC_LIBS})
        get_target_property(required ${lib} ALIASED_TARGET)
        if(NOT required)
            set(required ${lib})
        endif()
        list(APPEND PC_REQUIRES ${required})
    endforeach()
    string(REPLACE ";" ", " PC_REQUIRES "${PC_REQUIRES}")
    configure_file(${PROJECT_SOURCE_DIR}/cmake/package.pc.in
        ${CMAKE_CURRENT_BINARY_DIR}/${name}.pc @ONLY)
    install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${name}.pc DESTINATION ${pc_dir} COMPONENT ${dev})
endfunction()
