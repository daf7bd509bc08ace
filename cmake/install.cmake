# cmake --install BUILD --prefix PREFIX: the eleven programs and the
# workbench's helpers in PREFIX/bin, the workbench as PREFIX/bin/gcdsum-workbench
# with its modules and data in PREFIX/share/gcdsum-workbench, where it finds
# them relative to itself (so a prefix can be moved; ~/.local needs no root).
# cpack -G DEB makes a Debian package of the same tree under /usr.
set(GCDSUM_SHARE share/gcdsum-workbench)

set(_installed "")
foreach(target IN LISTS GCDSUM_PROGRAM_NAMES ITEMS gcdsum_tool gcdsum_launch gcdsum_validator gcdsum_engine)
  if(TARGET ${target})
    list(APPEND _installed ${target})
  endif()
endforeach()
install(TARGETS ${_installed} RUNTIME DESTINATION bin)

install(PROGRAMS ${CMAKE_SOURCE_DIR}/tools/workbench DESTINATION bin RENAME gcdsum-workbench)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/tools/wb/ DESTINATION ${GCDSUM_SHARE}/wb
        FILES_MATCHING PATTERN "*.py" PATTERN "__pycache__" EXCLUDE)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/examples/ DESTINATION ${GCDSUM_SHARE}/examples)

set(CPACK_PACKAGE_NAME gcdsum)
set(CPACK_PACKAGE_VERSION 1.0.0)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "range gcd-sum solvers and a workbench that judges solutions in any common contest language")
set(CPACK_PACKAGE_CONTACT "range gcd-sum package maintainers")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION devel)
# The workbench reads its users' language files with tomllib (Python 3.11).
set(CPACK_DEBIAN_PACKAGE_DEPENDS "python3 (>= 3.11), libc6, libstdc++6")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "g++")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "gcc, openjdk-17-jdk-headless, kotlin, pypy3, rustc, golang-go, nodejs, gnuplot-nox")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
include(CPack)
