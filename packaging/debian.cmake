# The Debian package (make deb): the dynamically linked program in /usr/bin, the manual page
# compressed, and the README, copyright and changelog in /usr/share/doc/quilmar.
set(QUILMAR_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/quilmar)
set(QUILMAR_PACKAGING_DIR ${CMAKE_BINARY_DIR}/packaging)
file(MAKE_DIRECTORY ${QUILMAR_PACKAGING_DIR})

# Compressed as Debian's policy wants: gzip -9n, no name or time stamp inside.
function(quilmar_gzip source target)
  add_custom_command(OUTPUT ${target}
    COMMAND gzip -9n -c ${source} > ${target}
    DEPENDS ${source} VERBATIM)
endfunction()
string(TIMESTAMP QUILMAR_CHANGELOG_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)
configure_file(${CMAKE_CURRENT_LIST_DIR}/changelog.Debian.in
  ${QUILMAR_PACKAGING_DIR}/changelog.Debian @ONLY)
quilmar_gzip(${CMAKE_SOURCE_DIR}/quilmar.1 ${QUILMAR_PACKAGING_DIR}/quilmar.1.gz)
quilmar_gzip(${QUILMAR_PACKAGING_DIR}/changelog.Debian
  ${QUILMAR_PACKAGING_DIR}/changelog.Debian.gz)
quilmar_gzip(${CMAKE_SOURCE_DIR}/README.md ${QUILMAR_PACKAGING_DIR}/README.md.gz)
add_custom_target(quilmar_package_files ALL DEPENDS
  ${QUILMAR_PACKAGING_DIR}/quilmar.1.gz
  ${QUILMAR_PACKAGING_DIR}/changelog.Debian.gz
  ${QUILMAR_PACKAGING_DIR}/README.md.gz)
add_dependencies(quilmar quilmar_package_files)

install(FILES ${QUILMAR_PACKAGING_DIR}/quilmar.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${QUILMAR_PACKAGING_DIR}/changelog.Debian.gz ${QUILMAR_PACKAGING_DIR}/README.md.gz
  ${CMAKE_CURRENT_LIST_DIR}/copyright DESTINATION ${QUILMAR_DOC_DIR})

install(FILES ${CMAKE_CURRENT_LIST_DIR}/lintian-overrides
  DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME quilmar)

# Debian's usual hardening.
target_compile_options(quilmar_dos PRIVATE -D_FORTIFY_SOURCE=2 -fstack-protector-strong)
target_compile_options(quilmar_core PRIVATE -D_FORTIFY_SOURCE=2 -fstack-protector-strong)
target_link_options(quilmar PRIVATE -Wl,-z,relro,-z,now)

if(NOT QUILMAR_DEB_ARCHITECTURE)
  find_program(DPKG dpkg REQUIRED)
  execute_process(COMMAND ${DPKG} --print-architecture
    OUTPUT_VARIABLE QUILMAR_DEB_ARCHITECTURE OUTPUT_STRIP_TRAILING_WHITESPACE)
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quilmar)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
# A Debian revision: the package is built from the upstream release, with its own changelog.
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_PACKAGE_CONTACT "quilmar maintainers <maintainers@quilmar.invalid>")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "quilmar maintainers <maintainers@quilmar.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "convert the BBS drop file DORINFO1.DEF into DOOR.SYS")
# The extended description; CPack puts the summary above it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "quilmar reads the drop file DORINFO1.DEF that a bulletin board system
writes for a door program and writes DOOR.SYS from it, so that doors
which read only DOOR.SYS run behind a BBS that writes only DORINFO1.DEF.
DOOR.SYS is replaced atomically, and failures are reported with their
DOS error codes and distinct exit statuses.")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${QUILMAR_DEB_ARCHITECTURE})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded only to sound the alarm on a sound card.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS libasound2)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)

# The package's checks, run by ctest in this build after make deb (label package): its
# metadata and contents for every architecture; installed, used and removed again where it
# runs.
enable_testing()
add_test(NAME deb_contents
  COMMAND ${CMAKE_SOURCE_DIR}/scripts/check-deb.sh ${CMAKE_BINARY_DIR} ${QUILMAR_DEB_ARCHITECTURE})
set_tests_properties(deb_contents PROPERTIES LABELS package)
if(NOT CMAKE_CROSSCOMPILING)
  add_test(NAME deb_package
    COMMAND ${CMAKE_SOURCE_DIR}/scripts/test-package.sh ${CMAKE_BINARY_DIR} ${PROJECT_VERSION})
  set_tests_properties(deb_package PROPERTIES LABELS package)
endif()
