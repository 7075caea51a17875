# Keeps a library free of Qt. balance_platform_free(target) makes the build of
# the target fail when one of its sources includes a Qt header, and configuring
# fail when the target links Qt, directly or through the targets it links.
#
# Run as a script (cmake -DTARGET=... -DSOURCES=a|b|... -DSTAMP=... -P this
# file), it checks the sources and touches the stamp when they pass.

if(CMAKE_SCRIPT_MODE_FILE)
    string(REPLACE "|" ";" sources "${SOURCES}")
    foreach(source IN LISTS sources)
        file(STRINGS "${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"](Qt[A-Za-z]*/)?Q")
        foreach(line IN LISTS includes)
            string(STRIP "${line}" line)
            message(FATAL_ERROR "${TARGET} must not use Qt, but ${source} has: ${line}")
        endforeach()
    endforeach()
    file(TOUCH "${STAMP}")
    return()
endif()

function(balance_platform_free target)
    set(script ${CMAKE_CURRENT_FUNCTION_LIST_FILE})
    get_target_property(sources ${target} SOURCES)
    get_target_property(dir ${target} SOURCE_DIR)
    list(TRANSFORM sources PREPEND "${dir}/" REGEX "^[^/]")
    list(JOIN sources "|" joined)
    set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${target}_platform_free.stamp)
    add_custom_command(OUTPUT ${stamp}
        COMMAND ${CMAKE_COMMAND} -DTARGET=${target} -DSOURCES=${joined} -DSTAMP=${stamp}
                -P ${script}
        DEPENDS ${sources} ${script}
        COMMENT "Checking that ${target} includes no Qt header" VERBATIM)
    add_custom_target(${target}_platform_free DEPENDS ${stamp})
    add_dependencies(${target} ${target}_platform_free)
    # At the end of configuring, when every target_link_libraries has been seen
    # (EVAL, so that the call gets the target's name, not the variable).
    cmake_language(EVAL CODE "cmake_language(DEFER DIRECTORY [[${CMAKE_SOURCE_DIR}]]
                   CALL _balance_check_no_qt_links [[${target}]] [[${target}]])")
endfunction()

function(_balance_check_no_qt_links checked target)
    foreach(property LINK_LIBRARIES INTERFACE_LINK_LIBRARIES)
        get_target_property(libraries ${target} ${property})
        foreach(library IN LISTS libraries)
            if(library MATCHES "^(Qt[0-9]*::|Qt[0-9]*[A-Z])")
                message(FATAL_ERROR "${checked} must not use Qt, but ${target} links ${library}")
            elseif(TARGET ${library} AND NOT library STREQUAL target)
                _balance_check_no_qt_links(${checked} ${library})
            endif()
        endforeach()
    endforeach()
endfunction()
