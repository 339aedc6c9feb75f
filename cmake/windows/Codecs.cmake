# JUCE as Debian builds it reads PNG and JPEG through the system's libpng and libjpeg,
# and links zlib. Debian ships zlib for MinGW, not the other two: they are built here
# as static libraries from the upstream tarballs of Debian's own source packages, which
# `scripts/setup.sh windows` puts into ZERIZAZU_WINDOWS_SOURCES. Nothing is fetched here.
#
# Makes zerizazu_codecs, a library that links all three and gives their headers.
include(ExternalProject)

set(ZERIZAZU_WINDOWS_SOURCES /var/cache/zozeraz-zerizazu/windows-sources CACHE PATH
    "Where scripts/setup.sh puts the codecs' source tarballs for the Windows build")
set(mingw_root /usr/x86_64-w64-mingw32)
set(codecs_prefix ${CMAKE_BINARY_DIR}/codecs)

# The newest upstream tarball of a Debian source package.
function(zerizazu_source_tarball package result)
    file(GLOB found ${ZERIZAZU_WINDOWS_SOURCES}/${package}_*.orig.tar.*)
    list(FILTER found EXCLUDE REGEX "\\.asc$")
    if(NOT found)
        message(FATAL_ERROR "No source of ${package} in ${ZERIZAZU_WINDOWS_SOURCES}: run scripts/setup.sh windows")
    endif()
    list(SORT found COMPARE NATURAL ORDER DESCENDING)
    list(GET found 0 newest)
    set(${result} ${newest} PARENT_SCOPE)
endfunction()

# Both build with this toolchain, in Release, into one prefix.
set(codec_arguments
    -DCMAKE_TOOLCHAIN_FILE=${CMAKE_TOOLCHAIN_FILE}
    -DCMAKE_BUILD_TYPE=Release
    -DCMAKE_INSTALL_PREFIX=${codecs_prefix}
    -DCMAKE_INSTALL_LIBDIR=${codecs_prefix}/lib
    -DCMAKE_C_COMPILER_LAUNCHER=${CMAKE_C_COMPILER_LAUNCHER})

# Each builds its static library alone (not its tools) and puts what JUCE reads into the
# prefix: the headers, the library, and the licence, which asks to go with the binaries.
# JUCE defines JPEG_INTERNALS, with which jpeglib.h includes jpegint.h, a header that
# libjpeg does not install, so it is taken too.
set(codec_headers ${codecs_prefix}/include)
set(codec_licences ${codecs_prefix}/licences)
zerizazu_source_tarball(libpng1.6 png_tarball)
ExternalProject_Add(codec_png
    URL ${png_tarball} DOWNLOAD_EXTRACT_TIMESTAMP TRUE
    PREFIX ${CMAKE_BINARY_DIR}/codec-builds/png
    CMAKE_ARGS ${codec_arguments}
        -DZLIB_LIBRARY=${mingw_root}/lib/libz.a -DZLIB_INCLUDE_DIR=${mingw_root}/include
        -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF -Dld-version-script=OFF
    BUILD_COMMAND ${CMAKE_COMMAND} --build <BINARY_DIR> --target png_static
    INSTALL_COMMAND ${CMAKE_COMMAND} -E copy <SOURCE_DIR>/png.h <SOURCE_DIR>/pngconf.h <BINARY_DIR>/pnglibconf.h ${codec_headers}/
        COMMAND ${CMAKE_COMMAND} -E copy <BINARY_DIR>/libpng16.a ${codecs_prefix}/lib/
        COMMAND ${CMAKE_COMMAND} -E copy <SOURCE_DIR>/LICENSE ${codec_licences}/libpng.txt)

# Without SIMD: that would need nasm, and JUCE reads only small pictures, if any.
zerizazu_source_tarball(libjpeg-turbo jpeg_tarball)
ExternalProject_Add(codec_jpeg
    URL ${jpeg_tarball} DOWNLOAD_EXTRACT_TIMESTAMP TRUE
    PREFIX ${CMAKE_BINARY_DIR}/codec-builds/jpeg
    CMAKE_ARGS ${codec_arguments}
        -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_TURBOJPEG=OFF -DWITH_SIMD=OFF
    BUILD_COMMAND ${CMAKE_COMMAND} --build <BINARY_DIR> --target jpeg-static
    INSTALL_COMMAND ${CMAKE_COMMAND} -E copy <SOURCE_DIR>/jpeglib.h <SOURCE_DIR>/jmorecfg.h <SOURCE_DIR>/jerror.h
            <SOURCE_DIR>/jpegint.h <BINARY_DIR>/jconfig.h ${codec_headers}/
        COMMAND ${CMAKE_COMMAND} -E copy <BINARY_DIR>/libjpeg.a ${codecs_prefix}/lib/
        COMMAND ${CMAKE_COMMAND} -E copy <SOURCE_DIR>/LICENSE.md ${codec_licences}/libjpeg-turbo.txt
        COMMAND ${CMAKE_COMMAND} -E copy <SOURCE_DIR>/README.ijg ${codec_licences}/libjpeg-turbo-ijg.txt)

# The libraries stand for everything the install step put into the prefix: what waits
# for them (the one JUCE source that includes the codecs' headers, and the links) waits
# for all of it, and the rest of JUCE compiles meanwhile.
set(codec_files ${codecs_prefix}/lib/libpng16.a ${codecs_prefix}/lib/libjpeg.a)
foreach(codec IN ITEMS png jpeg)
    list(POP_FRONT codec_files library)
    ExternalProject_Add_Step(codec_${codec} ready COMMAND ${CMAKE_COMMAND} -E true
        DEPENDEES install BYPRODUCTS ${library})
endforeach()
set_source_files_properties(${JUCE_MODULES_DIR}/juce_graphics/juce_graphics.cpp PROPERTIES
    OBJECT_DEPENDS "${codecs_prefix}/lib/libpng16.a;${codecs_prefix}/lib/libjpeg.a")

file(MAKE_DIRECTORY ${codec_headers} ${codecs_prefix}/lib ${codec_licences})
add_library(zerizazu_codecs INTERFACE)
# Our jpeglib.h first: it declares what JUCE needs before the real one.
target_include_directories(zerizazu_codecs INTERFACE ${CMAKE_CURRENT_LIST_DIR}/include ${codec_headers})
target_link_libraries(zerizazu_codecs INTERFACE
    ${codecs_prefix}/lib/libpng16.a ${codecs_prefix}/lib/libjpeg.a ${mingw_root}/lib/libz.a)
