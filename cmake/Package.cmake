# SPDX-License-Identifier: MIT
# The Debian package: cpack -G DEB in a Release build gives
# morvale_<version>_amd64.deb, installing under /usr.
set(MORVALE_MAINTAINER "The Morvale developers <morvale@users.noreply.github.com>" CACHE STRING
    "Maintainer of the Debian package, as Name <address>")

# The release date as a changelog writes it: Tue, 22 Dec 2026 00:00:00 +0000.
string(REGEX MATCH "^([0-9][0-9][0-9][0-9])-([0-9][0-9])-([0-9][0-9])$" date "${MORVALE_RELEASE_DATE}")
if(NOT date)
    message(FATAL_ERROR "MORVALE_RELEASE_DATE must be written YYYY-MM-DD: ${MORVALE_RELEASE_DATE}")
endif()
math(EXPR year "${CMAKE_MATCH_1}")
math(EXPR month "${CMAKE_MATCH_2}")
math(EXPR day "${CMAKE_MATCH_3}")
# Sakamoto's day of the week, 0 for Sunday.
set(monthOffsets 0 3 2 5 0 3 5 1 4 6 2 4)
math(EXPR index "${month} - 1")
list(GET monthOffsets ${index} offset)
if(month LESS 3)
    math(EXPR year "${year} - 1")
endif()
math(EXPR weekday "(${year} + ${year} / 4 - ${year} / 100 + ${year} / 400 + ${offset} + ${day}) % 7")
set(weekdayNames Sun Mon Tue Wed Thu Fri Sat)
set(monthNames Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
list(GET weekdayNames ${weekday} weekdayName)
list(GET monthNames ${index} monthName)
set(MORVALE_RELEASE_DATE_RFC2822 "${weekdayName}, ${CMAKE_MATCH_3} ${monthName} ${CMAKE_MATCH_1} 00:00:00 +0000")

set(CPACK_PACKAGE_NAME morvale)
set(CPACK_PACKAGE_VENDOR "The Morvale developers")
set(CPACK_PACKAGE_CONTACT "${MORVALE_MAINTAINER}")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${MORVALE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "explore the partitions of an integer")
set(CPACK_PACKAGE_DESCRIPTION [[Morvale is a desktop tool that counts, lists and ranks the partitions of a
positive integer N from 1 to 375: all of them, those with exactly K parts, or
those whose largest part is K. It lists them in reverse lexicographic order,
shows the partition at any rank of the full list and the rank of any typed
partition, draws the Ferrers diagram and the conjugate of a listed partition,
charts the counts by number of parts and the growth of p(n) beside Hardy and
Ramanujan's estimate, and saves or prints what it found. Every count and rank
is exact in 64-bit arithmetic. Its commands (morvale count, list, at, rank,
facts, random) give the same answers in a terminal, without a display, and
exact counts of any size; so does its Python module, morvale.]])
# The libraries come from dpkg-shlibdeps. The window needs the Liberation
# fonts, and Qt's platform plugins (only recommended by Qt's own packages) to
# open on X11 or Wayland at all.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation, qt6-qpa-plugins")
# The programs load FLINT's library, or GMP's alone, when they first need it
# (engine/FlintOnDemand.cpp), out of dpkg-shlibdeps' sight: the packages that
# hold them are named here, as dpkg-shlibdeps would name them.
foreach(onDemand IN ITEMS "FLINT;${MORVALE_FLINT_FILE}" "GMP;${MORVALE_GMP_FILE}")
    list(GET onDemand 0 onDemandName)
    list(GET onDemand 1 onDemandFile)
    execute_process(COMMAND dpkg-query --search ${onDemandFile}
                    OUTPUT_VARIABLE onDemandOwner RESULT_VARIABLE onDemandFound ERROR_QUIET)
    if(onDemandFound EQUAL 0 AND onDemandOwner MATCHES "^([^:, ]+)")
        string(APPEND CPACK_DEBIAN_PACKAGE_DEPENDS ", ${CMAKE_MATCH_1}")
    else()
        message(WARNING "No Debian package holds ${onDemandName}'s library ${onDemandFile}: the package will not depend on it")
    endif()
endforeach()
# The Python module is built for one Python version, which it needs.
if(MORVALE_PYTHON_BUILT)
    string(REPLACE "." ";" pythonVersion "${MORVALE_PYTHON_VERSION}")
    list(GET pythonVersion 0 pythonMajor)
    list(GET pythonVersion 1 pythonMinor)
    math(EXPR nextMinor "${pythonMinor} + 1")
    string(APPEND CPACK_DEBIAN_PACKAGE_DEPENDS
           ", python3 (>= ${MORVALE_PYTHON_VERSION}~), python3 (<< ${pythonMajor}.${nextMinor})")
    # morvale.dask runs a function over a listing on a Dask cluster.
    set(CPACK_DEBIAN_PACKAGE_SUGGESTS "python3-distributed")
endif()
# The credit strip and F1 open the help page through xdg-open; without it they
# do nothing.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
if(MORVALE_HOME_PAGE MATCHES "^https?://")
    set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${MORVALE_HOME_PAGE}")
endif()

# Three packages, one a component: morvale (the program, its data, the Python
# module), libmorvale2 (the C++ library, component "library") and
# libmorvale-dev (its headers and CMake package, component "development").
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL Unspecified library development)
set(CPACK_DEBIAN_UNSPECIFIED_PACKAGE_NAME morvale)
set(CPACK_DEBIAN_UNSPECIFIED_FILE_NAME DEB-DEFAULT)
# A component's description is its extended text; every package's synopsis
# is the summary.
set(CPACK_DEBIAN_UNSPECIFIED_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")

set(libraryPackage libmorvale${PROJECT_VERSION_MAJOR})
set(CPACK_DEBIAN_LIBRARY_PACKAGE_NAME ${libraryPackage})
set(CPACK_DEBIAN_LIBRARY_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_LIBRARY_PACKAGE_SECTION libs)
set(CPACK_DEBIAN_LIBRARY_PACKAGE_DEPENDS "")
set(CPACK_DEBIAN_LIBRARY_PACKAGE_RECOMMENDS "")
set(CPACK_DEBIAN_LIBRARY_PACKAGE_SUGGESTS "")
# Its shlibs file, and the dynamic linker's cache updated by the ldconfig
# trigger. CPack writes maintainer scripts that call ldconfig unless the
# extra control files name a postinst and a postrm; named here, and missing,
# the package has none.
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS_POLICY ">=")
set(CPACK_DEBIAN_LIBRARY_PACKAGE_CONTROL_EXTRA
    ${PROJECT_SOURCE_DIR}/cmake/libmorvale/triggers ${PROJECT_SOURCE_DIR}/cmake/libmorvale/postinst
    ${PROJECT_SOURCE_DIR}/cmake/libmorvale/postrm)
set(CPACK_DEBIAN_LIBRARY_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_LIBRARY_DESCRIPTION [[libmorvale counts the partitions of a positive integer exactly at any size,
lists them in reverse lexicographic order, finds the partition at a rank and
the rank of a partition, draws them at random and splits a listing into
shards, with the same answers and the same refusals as the morvale command
line, for C++ programs. This package holds the shared library.]])

set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_NAME libmorvale-dev)
set(CPACK_DEBIAN_DEVELOPMENT_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_DEPENDS "${libraryPackage} (= ${PROJECT_VERSION})")
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_RECOMMENDS "")
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SUGGESTS "")
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SHLIBDEPS OFF)
set(CPACK_DEBIAN_DEVELOPMENT_DESCRIPTION [[libmorvale counts the partitions of a positive integer exactly at any size,
lists them in reverse lexicographic order, finds the partition at a rank and
the rank of a partition, draws them at random and splits a listing into
shards, with the same answers and the same refusals as the morvale command
line, for C++ programs. This package holds the headers and the CMake package:
find_package(Morvale CONFIG) gives the target Morvale::Morvale.]])

include(CPack)
