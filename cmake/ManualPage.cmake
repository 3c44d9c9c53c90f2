# SPDX-License-Identifier: MIT
# project_manual_page(PAGE COMPONENT)
# Installs the roff manual page PAGE (such as splicer.1, beside its program's sources) into
# the manual section its name ends in, compressed as Debian and man-db expect.
find_program(GZIP_PROGRAM gzip REQUIRED)

function(project_manual_page page component)
    get_filename_component(name ${page} NAME)
    string(REGEX REPLACE ".*\\.([0-9])$" "\\1" section ${name})
    set(compressed ${PROJECT_BINARY_DIR}/man/${name}.gz)
    add_custom_command(OUTPUT ${compressed}
        COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_SOURCE_DIR}/${page}
            ${PROJECT_BINARY_DIR}/man/${name}
        COMMAND ${GZIP_PROGRAM} -9nf ${PROJECT_BINARY_DIR}/man/${name}
        DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${page}
        COMMENT "Compressing the manual page ${name}"
        VERBATIM)
    add_custom_target(manual_${name} ALL DEPENDS ${compressed})
    install(FILES ${compressed} DESTINATION ${CMAKE_INSTALL_MANDIR}/man${section}
        COMPONENT ${component})
endfunction()
