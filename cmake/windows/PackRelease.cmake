# Packs the Windows release (cmake/windows/Release.cmake runs it): copies what goes into
# a staging folder, strips the binaries there, and zips it. The zip holds
#   ZOZERAZ Zerizazu.exe                                        the standalone application
#   ZOZERAZ Zerizazu.vst3/Contents/x86_64-win/ZOZERAZ Zerizazu.vst3
#                                                               the VST3 bundle
#   VST3 Presets/<vendor>/<plug-in>/<name>.vstpreset            the five factory presets
#   COPYING.txt                                                 the licence (GPL-3)
#   Licences/                                                   the libraries' licences
#   README.txt                                                  where each part goes
foreach(input IN ITEMS APP VST3_MODULE BUNDLE PRESETS LICENCE LIBRARY_LICENCES ZLIB_LICENCE README STRIP STAGE ZIP)
    if("${${input}}" STREQUAL "")
        message(FATAL_ERROR "PackRelease.cmake: ${input} is not set")
    endif()
endforeach()

file(GLOB_RECURSE presets RELATIVE ${PRESETS} ${PRESETS}/*.vstpreset)
if(NOT presets)
    message(FATAL_ERROR "No factory presets in ${PRESETS}: configure with "
        "-DZERIZAZU_LINUX_BUILD=<a Linux build folder> and build its Zerizazu_VST3 first")
endif()

file(REMOVE_RECURSE ${STAGE})
get_filename_component(app_name ${APP} NAME)
set(module_folder ${STAGE}/${BUNDLE}/Contents/x86_64-win)
file(COPY ${APP} DESTINATION ${STAGE})
file(COPY ${VST3_MODULE} DESTINATION ${module_folder})
get_filename_component(module_name ${VST3_MODULE} NAME)
foreach(binary IN ITEMS ${STAGE}/${app_name} ${module_folder}/${module_name})
    execute_process(COMMAND ${STRIP} --strip-all ${binary} COMMAND_ERROR_IS_FATAL ANY)
endforeach()
foreach(preset IN LISTS presets)
    get_filename_component(folder ${preset} DIRECTORY)
    file(COPY ${PRESETS}/${preset} DESTINATION "${STAGE}/VST3 Presets/${folder}")
endforeach()
configure_file(${LICENCE} ${STAGE}/COPYING.txt COPYONLY)
configure_file(${README} ${STAGE}/README.txt COPYONLY)
file(COPY ${LIBRARY_LICENCES}/ DESTINATION ${STAGE}/Licences)
configure_file(${ZLIB_LICENCE} ${STAGE}/Licences/zlib.txt COPYONLY)

# Entries in a fixed order with a fixed time, so the same build gives the same zip.
file(GLOB_RECURSE entries RELATIVE ${STAGE} ${STAGE}/*)
list(SORT entries)
file(REMOVE ${ZIP})
execute_process(COMMAND ${CMAKE_COMMAND} -E tar cf ${ZIP} --format=zip --mtime=2026-01-01 -- ${entries}
    WORKING_DIRECTORY ${STAGE} COMMAND_ERROR_IS_FATAL ANY)
message(STATUS "Packed ${ZIP}")
