# Run at install time: copies into the install folder every DLL that its programs and
# plugins import, and the DLLs that those import in turn, from the folders listed in
# BALANCE_DLL_FOLDERS. Windows' own DLLs (those in BALANCE_SYSTEM_DLLS) stay out, and a
# DLL found nowhere fails the install. Names are compared without case, as on Windows.
# An install with --strip strips them and the plugins too.
cmake_policy(VERSION 3.25)
set(folder "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")

function(index_dlls prefix folders pattern)
    foreach(dir IN LISTS folders)
        file(GLOB dlls "${dir}/${pattern}")
        foreach(dll IN LISTS dlls)
            get_filename_component(name "${dll}" NAME)
            string(TOLOWER "${name}" key)
            if(NOT DEFINED ${prefix}${key})
                set(${prefix}${key} "${dll}" PARENT_SCOPE)
            endif()
        endforeach()
    endforeach()
endfunction()
index_dlls(shipped_ "${BALANCE_DLL_FOLDERS}" "*.dll")
index_dlls(system_ "${BALANCE_SYSTEM_DLLS}" "*.*") # winspool.drv too

file(GLOB_RECURSE pending "${folder}/*.exe" "${folder}/*.dll")
set(seen)
while(pending)
    list(POP_FRONT pending binary)
    if(CMAKE_INSTALL_DO_STRIP AND binary MATCHES "[.]dll$")
        execute_process(COMMAND "${BALANCE_STRIP}" --strip-unneeded "${binary}"
                        COMMAND_ERROR_IS_FATAL ANY)
    endif()
    execute_process(COMMAND "${BALANCE_OBJDUMP}" -p "${binary}" OUTPUT_VARIABLE dump
                    COMMAND_ERROR_IS_FATAL ANY)
    string(REGEX MATCHALL "DLL Name: [^\n]+" imports "${dump}")
    foreach(import IN LISTS imports)
        string(REPLACE "DLL Name: " "" name "${import}")
        string(TOLOWER "${name}" key)
        if(key IN_LIST seen OR key MATCHES "^(api|ext)-ms-" OR DEFINED system_${key})
            continue()
        endif()
        list(APPEND seen "${key}")
        if(NOT DEFINED shipped_${key})
            message(FATAL_ERROR "${binary} imports ${name}, which is in none of ${BALANCE_DLL_FOLDERS}")
        endif()
        file(INSTALL "${shipped_${key}}" DESTINATION "${folder}")
        get_filename_component(file "${shipped_${key}}" NAME)
        list(APPEND pending "${folder}/${file}")
    endforeach()
endwhile()
