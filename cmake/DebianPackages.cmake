# SPDX-License-Identifier: MIT
# The Debian packages, built from the build folder with `cpack -G DEB` (see the README).
#
# Every install() of the project names a component; each row below makes one component a
# package: its name, its Debian section, the components it depends on (as "= this version"),
# a one-line summary and a longer description. Dependencies on other Debian packages come
# from dpkg-shlibdeps. A new component is one more row; a new file goes to an existing
# component by its install() alone.
set(COMMENTTOOLS_PACKAGE_RELEASE 1)
set(COMMENTTOOLS_MAINTAINER "The Comment tools developers <maintainers@commenttools.org>")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME commenttools)
set(CPACK_PACKAGE_VENDOR "The Comment tools developers")
set(CPACK_PACKAGE_CONTACT "${COMMENTTOOLS_MAINTAINER}")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE ${COMMENTTOOLS_PACKAGE_RELEASE})
set(CPACK_DEBIAN_PACKAGE_SOURCE commenttools)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${COMMENTTOOLS_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${COMMENTTOOLS_HOMEPAGE}")
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The project's own libraries are in other packages of the same build: dpkg-shlibdeps finds
# them where they are built; the dependencies on their packages are the component ones below.
get_property(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS GLOBAL PROPERTY
    PROJECT_SHARED_LIBRARY_DIRS)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS_POLICY ">=")
set(CPACK_DEBIAN_ENABLE_COMPONENT_DEPENDS ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)

configure_file(${PROJECT_SOURCE_DIR}/packaging/changelog.in
    ${PROJECT_BINARY_DIR}/packaging/changelog.Debian @ONLY)
find_program(GZIP_PROGRAM gzip REQUIRED)
add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/packaging/changelog.Debian.gz
    COMMAND ${GZIP_PROGRAM} -9nkf ${PROJECT_BINARY_DIR}/packaging/changelog.Debian
    DEPENDS ${PROJECT_SOURCE_DIR}/packaging/changelog.in
    VERBATIM)
add_custom_target(debian_changelog ALL DEPENDS ${PROJECT_BINARY_DIR}/packaging/changelog.Debian.gz)

# debian_package(COMPONENT NAME SECTION "DEPENDS" SUMMARY DESCRIPTION_LINE...)
# The description's lines each end in \n but the last; they are joined as they are.
macro(debian_package component name section depends summary)
    string(TOUPPER ${component} upper)
    string(JOIN "" description ${ARGN})
    list(APPEND CPACK_COMPONENTS_ALL ${component})
    set(CPACK_DEBIAN_${upper}_PACKAGE_NAME ${name})
    set(CPACK_DEBIAN_${upper}_PACKAGE_SECTION ${section})
    set(CPACK_COMPONENT_${upper}_DEPENDS ${depends})
    set(CPACK_COMPONENT_${upper}_DESCRIPTION "${summary}\n${description}")
    # A shared library package has the dynamic linker's cache rebuilt after it is installed.
    if("${section}" STREQUAL "libs")
        set(CPACK_DEBIAN_${upper}_PACKAGE_CONTROL_EXTRA ${PROJECT_SOURCE_DIR}/packaging/triggers)
    endif()
    install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright
        ${PROJECT_BINARY_DIR}/packaging/changelog.Debian.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${name} COMPONENT ${component})
endmacro()

set(CPACK_COMPONENTS_ALL "")
debian_package(commentbase_runtime libcommentbase1 libs ""
    "wide text type and trace switch of the comment libraries"
    "The text type and the diagnostic switch that the comment file library and\n"
    "the configuration library share.")
debian_package(commentbase_dev libcommentbase-dev libdevel "commentbase_runtime"
    "wide text type of the comment libraries - development files"
    "Headers, CMake package and pkg-config file of the text type and the trace\n"
    "switch that the comment file library and the configuration library share.")
debian_package(splicer_runtime libsplicer1 libs "commentbase_runtime"
    "bullet comment file library"
    "Reads bullet comment files in the video site's XML format, in Niconico's\n"
    "format and in the compact format, writes the site and the compact format and\n"
    "merges files.")
debian_package(splicer_dev libsplicer-dev libdevel "splicer_runtime;commentbase_dev"
    "bullet comment file library - development files"
    "Headers, CMake package and pkg-config file of the bullet comment file\n"
    "library.")
debian_package(tunecraft_runtime libtunecraft1 libs "commentbase_runtime"
    "settings library of a comment downloader"
    "Keeps the settings of a companion comment downloader and converter in a\n"
    "plain-text file and in an XML file.")
debian_package(tunecraft_dev libtunecraft-dev libdevel "tunecraft_runtime;commentbase_dev"
    "settings library of a comment downloader - development files"
    "Headers, CMake package and pkg-config file of the settings library.")
debian_package(commenttools_l10n commenttools-l10n localization ""
    "message catalogues of the bullet comment tools"
    "The Chinese and English texts of the bullet comment tool and of the desktop\n"
    "program's messages.")
debian_package(splicer_tool splicer utils
    "commentbase_runtime;splicer_runtime;tunecraft_runtime;commenttools_l10n"
    "command-line tool for bullet comment files"
    "Shows what bullet comment files hold, converts them between the site's, the\n"
    "compact and Niconico's formats, merges, filters and time-shifts them, and\n"
    "writes them as ASS subtitles, and plays a video in mpv with its comments\n"
    "(the mpv script it installs shows them as a subtitle track).")
# play starts mpv, and the mpv script runs inside it; the rest of the tool needs no player.
set(CPACK_DEBIAN_SPLICER_TOOL_PACKAGE_SUGGESTS mpv)
if(COMMENTTOOLS_BUILD_SIFTWELL)
    debian_package(siftwell siftwell video
        "commentbase_runtime;splicer_runtime;tunecraft_runtime;commenttools_l10n"
        "desktop program to filter bullet comment files"
        "Lists bullet comment files, filters them with chained queries, steps back\n"
        "and forth through the results with undo and redo, sorts, ticks, time-shifts\n"
        "and saves the ticked comments; exports them as ASS subtitles and previews\n"
        "them over a frame or play them over their video in mpv.")
    # "Play with video" starts mpv; everything else works without it.
    set(CPACK_DEBIAN_SIFTWELL_PACKAGE_RECOMMENDS mpv)
endif()

include(CPack)
