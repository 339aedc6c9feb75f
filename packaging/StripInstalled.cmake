# Run by the install: strips the installed binaries named in `stripped` (paths below
# the prefix; a folder stands for the shared objects inside it) with `strip_program`
# as dh_strip does, when the install strips.
if(NOT CMAKE_INSTALL_DO_STRIP)
    return()
endif()

foreach(path IN LISTS stripped)
    set(installed "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/${path}")
    if(IS_DIRECTORY "${installed}")
        file(GLOB_RECURSE objects "${installed}/*.so")
    else()
        set(objects "${installed}")
    endif()
    foreach(object IN LISTS objects)
        execute_process(COMMAND "${strip_program}" --strip-unneeded --remove-section=.comment --remove-section=.note "${object}" RESULT_VARIABLE status)
        if(NOT status EQUAL 0)
            message(FATAL_ERROR "could not strip ${object}")
        endif()
    endforeach()
endforeach()
