# The Windows release: `cmake --build build-windows --target zerizazu_release` packs
# zozeraz-zerizazu-<version>-win64.zip into the build folder (cmake/windows/PackRelease.cmake
# says what it holds). Everything in it is stripped.
#
# The factory presets are the ones the Linux build's preset tool writes for its VST3:
# the same processor state under the same class ID, vendor and name, so the same bytes.
# ZERIZAZU_LINUX_BUILD names such a Linux build folder of these sources, its VST3 built.
set(ZERIZAZU_LINUX_BUILD "" CACHE PATH "A Linux build folder of these sources with its VST3 built, for the factory presets")

set(ZERIZAZU_RELEASE_ZIP ${CMAKE_BINARY_DIR}/zozeraz-zerizazu-${PROJECT_VERSION}-win64.zip)
# Below the bundle's Contents: the inner module, which Windows hosts load.
get_target_property(vst3_product Zerizazu JUCE_PRODUCT_NAME)
add_custom_target(zerizazu_release
    COMMAND ${CMAKE_COMMAND}
        -DAPP=$<TARGET_FILE:Zerizazu_Standalone>
        -DVST3_MODULE=$<TARGET_FILE:Zerizazu_VST3>
        "-DBUNDLE=${vst3_product}.vst3"
        -DPRESETS=${ZERIZAZU_LINUX_BUILD}/vst3-presets
        -DLICENCE=${PROJECT_SOURCE_DIR}/COPYING
        -DLIBRARY_LICENCES=${codecs_prefix}/licences
        -DZLIB_LICENCE=/usr/share/doc/libz-mingw-w64/copyright
        -DREADME=${PROJECT_SOURCE_DIR}/packaging/windows/README.txt
        -DSTRIP=${CMAKE_STRIP}
        -DSTAGE=${CMAKE_BINARY_DIR}/release
        -DZIP=${ZERIZAZU_RELEASE_ZIP}
        -P ${CMAKE_CURRENT_LIST_DIR}/PackRelease.cmake
    DEPENDS Zerizazu_Standalone Zerizazu_VST3
    BYPRODUCTS ${ZERIZAZU_RELEASE_ZIP}
    VERBATIM)
