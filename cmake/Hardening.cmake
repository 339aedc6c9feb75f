# Everything a release build compiles and links gets Debian's hardening, as Debian builds
# its own packages (the plug-ins run in other people's hosts and parse saved state from
# project files): fortified libc calls, a stack protector, format checks, RELRO, and
# immediate binding (BIND_NOW), which Debian's defaults leave out (hardening=+all adds it).
# The flags come from dpkg-buildflags, so they follow the Debian release that builds; only
# its hardening ones are taken, never -O or -g (our build type keeps its own) nor the
# reproducibility flags, whose -ffile-prefix-map names the folder it ran in. Sanitizer
# and fuzzing builds keep their own flags.
find_program(DPKG_BUILDFLAGS dpkg-buildflags)
if(DPKG_BUILDFLAGS)
    foreach(kind IN ITEMS CPPFLAGS CXXFLAGS LDFLAGS)
        execute_process(
            COMMAND ${CMAKE_COMMAND} -E env "DEB_BUILD_MAINT_OPTIONS=hardening=+all reproducible=-all"
                    ${DPKG_BUILDFLAGS} --get ${kind}
            OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
        separate_arguments(hardening_${kind} UNIX_COMMAND "${flags}")
        list(FILTER hardening_${kind} EXCLUDE REGEX "^-[Og]")
    endforeach()
else()
    # What Debian 12's gives, for a build without dpkg-dev.
    set(hardening_CPPFLAGS -D_FORTIFY_SOURCE=2)
    set(hardening_CXXFLAGS -fstack-protector-strong -Wformat -Werror=format-security)
    set(hardening_LDFLAGS -Wl,-z,relro -Wl,-z,now)
endif()
list(JOIN hardening_CPPFLAGS " " shown_cpp)
list(JOIN hardening_CXXFLAGS " " shown_cxx)
list(JOIN hardening_LDFLAGS " " shown_ld)
message(STATUS "Hardening: ${shown_cpp} ${shown_cxx} ${shown_ld}")

# glibc fortifies only optimised code (and warns at -O0).
foreach(flag IN LISTS hardening_CPPFLAGS)
    add_compile_options($<$<NOT:$<CONFIG:Debug>>:${flag}>)
endforeach()
add_compile_options(${hardening_CXXFLAGS})
add_link_options(${hardening_LDFLAGS})
