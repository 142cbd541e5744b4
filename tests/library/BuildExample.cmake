# SPDX-License-Identifier: MIT
# Installs the library of BUILD_TREE into a fresh prefix under WORK, builds
# the example project EXAMPLE on it with find_package(Morvale) alone, runs
# it, and checks what it prints: p(100) first, then a listing and a rank;
# then the same for the C++ example of README.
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
run(${CMAKE_COMMAND} --install ${BUILD_TREE} --prefix ${prefix} --component development)
foreach(file include/morvale/Morvale.h include/morvale/Listing.h include/morvale/Export.h include/morvale/Version.h)
    if(NOT EXISTS ${prefix}/${file})
        message(FATAL_ERROR "the install tree has no ${file}")
    endif()
endforeach()
# Only what the package names: the example sees no source tree nor build tree.
run(${CMAKE_COMMAND} -S ${EXAMPLE} -B ${WORK}/build -G ${GENERATOR} -DCMAKE_PREFIX_PATH=${prefix}
    -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF "-DCMAKE_CXX_FLAGS=${CXX_FLAGS}")
run(${CMAKE_COMMAND} --build ${WORK}/build)
run(${WORK}/build/partitions)

set(expected "p(100) = 190569292\n{4,1,1}\n{3,2,1}\n{2,2,2}\nrank of {8,3,1}: 9\n")
if(NOT out STREQUAL expected)
    message(FATAL_ERROR "the example printed\n${out}\ninstead of\n${expected}")
endif()
message(STATUS "the example printed:\n${out}")

# The README's C++ example, built the same way, prints what its comments say.
file(READ ${README} readme)
string(FIND "${readme}" "```cpp\n" start)
if(start LESS 0)
    message(FATAL_ERROR "the README has no C++ example")
endif()
math(EXPR start "${start} + 7")
string(SUBSTRING "${readme}" ${start} -1 rest)
string(FIND "${rest}" "```" end)
string(SUBSTRING "${rest}" 0 ${end} program)
file(WRITE ${WORK}/readme/main.cpp "${program}")
file(WRITE ${WORK}/readme/CMakeLists.txt "cmake_minimum_required(VERSION 3.25)\nproject(ReadmeExample LANGUAGES CXX)\n"
    "find_package(Morvale 2 CONFIG REQUIRED)\nadd_executable(readme main.cpp)\n"
    "target_link_libraries(readme PRIVATE Morvale::Morvale)\n")
run(${CMAKE_COMMAND} -S ${WORK}/readme -B ${WORK}/readme/build -G ${GENERATOR} -DCMAKE_PREFIX_PATH=${prefix}
    "-DCMAKE_CXX_FLAGS=${CXX_FLAGS}")
run(${CMAKE_COMMAND} --build ${WORK}/readme/build)
run(${WORK}/readme/build/readme)
set(expected "190569292\n3 parts, largest 4\n3 parts, largest 3\n3 parts, largest 2\n8\n9\n")
if(NOT out STREQUAL expected)
    message(FATAL_ERROR "the README's example printed\n${out}\ninstead of\n${expected}")
endif()
