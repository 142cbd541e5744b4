# SPDX-License-Identifier: MIT
# Installs the library of BUILD_TREE into a fresh prefix under WORK, builds
# the example project EXAMPLE on it with find_package(Morvale) alone, runs
# it, and checks what it prints: p(100) first, then a listing and a rank.
file(REMOVE_RECURSE ${WORK})
set(prefix ${WORK}/prefix)

function(run)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "${ARGN} failed (${status}):\n${out}\n${err}")
    endif()
    set(out "${out}" PARENT_SCOPE)
endfunction()

run(${CMAKE_COMMAND} --install ${BUILD_TREE} --prefix ${prefix} --component library)
foreach(file include/morvale/Morvale.h include/morvale/Listing.h include/morvale/Export.h include/morvale/Version.h)
    if(NOT EXISTS ${prefix}/${file})
        message(FATAL_ERROR "the install tree has no ${file}")
    endif()
endforeach()
# Only what the package names: the example sees no source tree nor build tree.
run(${CMAKE_COMMAND} -S ${EXAMPLE} -B ${WORK}/build -G ${GENERATOR} -DCMAKE_PREFIX_PATH=${prefix}
    -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF)
run(${CMAKE_COMMAND} --build ${WORK}/build)
run(${WORK}/build/partitions)

set(expected "p(100) = 190569292\n{4,1,1}\n{3,2,1}\n{2,2,2}\nrank of {8,3,1}: 9\n")
if(NOT out STREQUAL expected)
    message(FATAL_ERROR "the example printed\n${out}\ninstead of\n${expected}")
endif()
message(STATUS "the example printed:\n${out}")
