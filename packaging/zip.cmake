# The zip of the DOS or the Windows program (make dos-zip, make windows-zip), made by CPack's
# ZIP generator (scripts/make-zip.sh): the program, the README for that host's sysops and the
# licence, rewrapped to 79 columns so that a console shows each line as one, the texts with
# CR LF, all in one folder. The zip's check is a test of this build (label package).
if(CMAKE_SYSTEM_NAME STREQUAL "Generic")
  # DOS shows every name as it is only if each is an 8.3 name: a folder named after the zip
  # would become QUILMA~1.0-D.
  set(zip_suffix dos)
  set(zip_folder QUILMAR)
  set(zip_program ${CMAKE_BINARY_DIR}/QUILMAR.EXE)
  set(zip_readme_source dos/README.TXT)
  set(zip_readme README.TXT)
  set(zip_license LICENSE.TXT)
  set(zip_label dos)
else()
  math(EXPR zip_bits "${CMAKE_SIZEOF_VOID_P} * 8")
  set(zip_suffix win${zip_bits})
  set(zip_folder quilmar-${PROJECT_VERSION}-${zip_suffix})
  set(zip_program $<TARGET_FILE:quilmar>)
  set(zip_readme_source windows/README.txt)
  set(zip_readme README.txt)
  set(zip_license LICENSE.txt)
  set(zip_label windows)
endif()
set(zip_name quilmar-${PROJECT_VERSION}-${zip_suffix})
set(QUILMAR_ZIP_DIR ${CMAKE_SOURCE_DIR} CACHE PATH "Where make-zip.sh puts the zip")

# The texts, written again at each configure. configure_file would replace an @NAME@: the
# texts hold none.
set(zip_texts_dir ${CMAKE_BINARY_DIR}/zip_texts)
file(MAKE_DIRECTORY ${zip_texts_dir})
find_program(QUILMAR_FMT fmt REQUIRED)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/LICENSE)
execute_process(COMMAND ${QUILMAR_FMT} -w 79 ${CMAKE_SOURCE_DIR}/LICENSE
  OUTPUT_VARIABLE zip_license_text COMMAND_ERROR_IS_FATAL ANY)
file(CONFIGURE OUTPUT ${zip_texts_dir}/${zip_license} CONTENT "${zip_license_text}" @ONLY
  NEWLINE_STYLE CRLF)
configure_file(${CMAKE_CURRENT_LIST_DIR}/${zip_readme_source} ${zip_texts_dir}/${zip_readme}
  @ONLY NEWLINE_STYLE CRLF)

# The zip holds what the component zip installs alone, never the program's own install.
install(PROGRAMS ${zip_program} DESTINATION ${zip_folder} COMPONENT zip EXCLUDE_FROM_ALL)
install(FILES ${zip_texts_dir}/${zip_readme} ${zip_texts_dir}/${zip_license}
  DESTINATION ${zip_folder} COMPONENT zip EXCLUDE_FROM_ALL)
set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME quilmar)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_FILE_NAME ${zip_name})
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
set(CPACK_INSTALL_CMAKE_PROJECTS "${CMAKE_BINARY_DIR};quilmar;zip;/")
set(CPACK_OUTPUT_FILE_PREFIX ${QUILMAR_ZIP_DIR})
include(CPack)

enable_testing()
add_test(NAME ${zip_label}_zip
  COMMAND ${CMAKE_SOURCE_DIR}/scripts/check-${zip_label}-zip.sh ${QUILMAR_ZIP_DIR}/${zip_name}.zip)
set_tests_properties(${zip_label}_zip PROPERTIES LABELS "package;${zip_label}")
