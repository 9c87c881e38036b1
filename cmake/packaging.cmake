# What gets installed, and the packages made of it with CPack (scripts/package):
#   Linux: a Debian package with the program in /usr/games, its desktop entry, icons,
#          AppStream metainfo, manual page, copyright and changelog;
#   Windows: a zip of drive.exe, README.txt and LICENSE.txt.
set(CPACK_PACKAGE_NAME drive)
set(CPACK_PACKAGE_VENDOR "The Drive developers")
set(CPACK_PACKAGE_CONTACT "The Drive developers <drive@example.org>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

if(WIN32)
  install(TARGETS drive RUNTIME DESTINATION .)
  # Text files with Windows line ends, so every editor there shows them as lines.
  configure_file(${PROJECT_SOURCE_DIR}/res/windows/README.txt.in
    ${PROJECT_BINARY_DIR}/README.txt @ONLY NEWLINE_STYLE CRLF)
  configure_file(${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_BINARY_DIR}/LICENSE.txt
    @ONLY NEWLINE_STYLE CRLF)
  install(FILES ${PROJECT_BINARY_DIR}/README.txt ${PROJECT_BINARY_DIR}/LICENSE.txt
    DESTINATION .)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_PACKAGE_FILE_NAME drive-${PROJECT_VERSION}-windows-x64)
  include(CPack)
  return()
endif()

include(GNUInstallDirs)
set(drive_docdir ${CMAKE_INSTALL_DATADIR}/doc/drive)
install(TARGETS drive RUNTIME DESTINATION games)
install(FILES ${PROJECT_SOURCE_DIR}/res/drive.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(size 32 48 64 128 256)
  install(FILES ${PROJECT_SOURCE_DIR}/res/icon/drive-${size}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME drive.png)
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/res/icon/drive.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
configure_file(${PROJECT_SOURCE_DIR}/res/package/drive.metainfo.xml.in
  ${PROJECT_BINARY_DIR}/drive.metainfo.xml @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/drive.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The manual page and the changelog go in compressed, without a time stamp (gzip -n), so the
# package is the same from one build to the next.
find_program(GZIP_PROGRAM gzip REQUIRED)
configure_file(${PROJECT_SOURCE_DIR}/res/package/drive.6.in ${PROJECT_BINARY_DIR}/drive.6 @ONLY)
foreach(source ${PROJECT_BINARY_DIR}/drive.6 ${PROJECT_SOURCE_DIR}/res/package/changelog)
  get_filename_component(name ${source} NAME)
  add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/${name}.gz
    COMMAND ${GZIP_PROGRAM} -9 -n -c ${source} > ${PROJECT_BINARY_DIR}/${name}.gz
    DEPENDS ${source} VERBATIM)
  list(APPEND drive_compressed ${PROJECT_BINARY_DIR}/${name}.gz)
endforeach()
add_custom_target(drive_compressed_docs DEPENDS ${drive_compressed})
# Whatever builds the program (scripts/play builds only it) can then install it.
add_dependencies(drive drive_compressed_docs)
install(FILES ${PROJECT_BINARY_DIR}/drive.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${PROJECT_BINARY_DIR}/changelog.gz DESTINATION ${drive_docdir})

# The copyright file in Debian's machine-readable format, the licence text from LICENSE.
file(STRINGS ${PROJECT_SOURCE_DIR}/LICENSE licence_lines)
list(REMOVE_AT licence_lines 0 1 2 3)  # title, blank line, copyright line, blank line
set(licence_text "")
foreach(line IN LISTS licence_lines)
  if(line STREQUAL "")
    string(APPEND licence_text " .\n")
  else()
    string(APPEND licence_text " ${line}\n")
  endif()
endforeach()
file(WRITE ${PROJECT_BINARY_DIR}/copyright
  "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"
  "Upstream-Name: drive\n"
  "\n"
  "Files: *\n"
  "Copyright: ${DRIVE_COPYRIGHT}\n"
  "License: Expat\n"
  "\n"
  "License: Expat\n"
  "${licence_text}")
install(FILES ${PROJECT_BINARY_DIR}/copyright DESTINATION ${drive_docdir})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "small 3D driving toy round a walled track")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Steer a car round a winding walled track with the arrow keys, watch it through
one of four cameras, with glowing exhaust behind the car and a minimap of the
whole track in the corner of the screen. There is no lap counting, score or
opponent: the program is the drive itself.")
include(CPack)
