# MinGW-w64 takes the float maths functions from its own libmingwex, written for the x87
# unit: under Wine the engine ran at about a quarter of its Linux speed, nearly all of the
# difference in sinf, asinf, expf and powf (each 5 to 70 times glibc's time). The Windows
# build takes these functions, and tanhf, from musl instead, whose sources Debian ships
# (`scripts/setup.sh windows` fetches them with the codecs'). Against glibc, over every
# float in the ranges the engine uses: expf and powf are the same code (Arm's optimised
# routines) and give the same results bit for bit; sinf, asinf and tanhf come from FreeBSD
# and differ in the last bits for 0.1 %, 0.3 % and 0.8 % of the inputs (at most 1, 1 and
# 3 units in the last place). MinGW's own differ from glibc's too. The library is linked
# before libmingwex, so its definitions are the ones used.
#
# Makes zerizazu_maths.
zerizazu_source_tarball(musl musl_tarball)
get_filename_component(musl_version ${musl_tarball} NAME)
string(REGEX REPLACE "^musl_(.+)\\.orig\\.tar\\..*$" "\\1" musl_version ${musl_version})
set(musl_source ${CMAKE_BINARY_DIR}/musl-${musl_version})
if(NOT EXISTS ${musl_source}/src/math/powf.c)
    file(ARCHIVE_EXTRACT INPUT ${musl_tarball} DESTINATION ${CMAKE_BINARY_DIR}
        PATTERNS musl-${musl_version}/src/math musl-${musl_version}/src/internal musl-${musl_version}/arch/generic
            musl-${musl_version}/COPYRIGHT)
endif()

# The functions, and what they call.
set(musl_maths sinf asinf tanhf expf powf
    __sindf __cosdf __rem_pio2f __rem_pio2_large expm1f exp2f_data powf_data
    __math_oflowf __math_uflowf __math_xflowf __math_invalidf __math_divzerof)
list(TRANSFORM musl_maths REPLACE "(.+)" "${musl_source}/src/math/\\1.c")
add_library(zerizazu_maths STATIC ${musl_maths})
set_target_properties(zerizazu_maths PROPERTIES C_STANDARD 99 UNITY_BUILD OFF)
# The shims (endian.h, features.h) first, then musl's internal headers; its own flags for
# floating point: no contraction into fused multiply-adds, no excess precision.
target_include_directories(zerizazu_maths PRIVATE ${CMAKE_CURRENT_LIST_DIR}/musl
    ${musl_source}/src/internal ${musl_source}/arch/generic)
target_compile_definitions(zerizazu_maths PRIVATE hidden=)
target_compile_options(zerizazu_maths PRIVATE -ffp-contract=off -fexcess-precision=standard -frounding-math -w)

# musl's licence (MIT) goes with the release, beside the codecs'.
configure_file(${musl_source}/COPYRIGHT ${codecs_prefix}/licences/musl.txt COPYONLY)
