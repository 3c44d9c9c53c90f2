# SPDX-License-Identifier: MIT
# project_include_root(TARGET PUBLIC|PRIVATE|INTERFACE NAME [SOURCE_FOLDER])
# Gives the target an include root that holds only one folder of the sources, SOURCE_FOLDER
# (the folder of the calling CMakeLists.txt by default), under the NAME the includes use
# (such as "splicer", "document" or "tools/splicer"): the root is a folder of the build tree
# in which NAME is a link to SOURCE_FOLDER. "NAME/Header.h" then resolves for the target and,
# through PUBLIC, for those that link it, while the headers of layers a target does not link
# stay out of its reach.
function(project_include_root target scope name)
    set(source ${CMAKE_CURRENT_SOURCE_DIR})
    if(ARGC GREATER 3)
        set(source ${ARGV3})
    endif()
    string(REPLACE "/" "+" root_name "${name}")
    set(root ${PROJECT_BINARY_DIR}/include-roots/${root_name})
    set(link ${root}/${name})
    if(IS_SYMLINK ${link})
        file(READ_SYMLINK ${link} current)
    endif()
    if(NOT current STREQUAL source)
        get_filename_component(parent ${link} DIRECTORY)
        file(MAKE_DIRECTORY ${parent})
        file(REMOVE ${link})
        file(CREATE_LINK ${source} ${link} SYMBOLIC)
    endif()
    target_include_directories(${target} ${scope} $<BUILD_INTERFACE:${root}>)
endfunction()
