# The page's build with emscripten: every source gets web/library_gaps.h first,
# which fills in what emscripten's C++ library lacks, with the header-only
# fast_float and {fmt} of Debian. emscripten's system root holds only its own
# headers, so those two are seen through links of their own.
set(balance_gaps_include ${PROJECT_BINARY_DIR}/library_gaps_include)
file(MAKE_DIRECTORY ${balance_gaps_include})
foreach(library fast_float fmt)
    if(NOT EXISTS /usr/include/${library})
        message(FATAL_ERROR "The page's build needs /usr/include/${library} (scripts/web installs it)")
    endif()
    file(CREATE_LINK /usr/include/${library} ${balance_gaps_include}/${library} SYMBOLIC)
endforeach()
add_compile_options(-include ${CMAKE_CURRENT_LIST_DIR}/library_gaps.h
                    -isystem ${balance_gaps_include} -fexceptions)
# Failures are exceptions, caught as on the desktop; every program is one file
# that node runs as it stands (the tests) and the page embeds (the module).
add_link_options(-fexceptions -sSINGLE_FILE=1 -sALLOW_MEMORY_GROWTH=1)
