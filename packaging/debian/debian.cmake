# The Debian package: "cmake --build build --target deb" writes build/dist/zep_VERSION_ARCH.deb
# with CPack's DEB generator from the install rules below. It holds the planner and the tool in
# /usr/bin, the shipped data in /usr/share/zep (the program directory of a system installation,
# which the programs find from their own location), the desktop entry, the MIME type of plan
# files, the AppStream metadata, the icons and the manual pages. The installer is not part of it:
# a package manager installs the package.
set(deb_source ${CMAKE_CURRENT_SOURCE_DIR}/debian)
set(deb_build ${CMAKE_BINARY_DIR}/packaging/debian)
file(MAKE_DIRECTORY ${deb_build})

# CPack builds only what the package needs, not every test.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON PARENT_SCOPE)

install(TARGETS zepw zep RUNTIME DESTINATION bin)
# The tool's commands that need Qt, which the tool looks for in ../lib/zep/plugins beside its
# folder (a folder of its own, so that no ldconfig call is made for a library nobody links).
install(TARGETS zep_print_part LIBRARY DESTINATION lib/zep/plugins)
# The data files of the build's program directory; the default calendar Z_KAL.KDF is the German
# one, as in a fresh build.
install(DIRECTORY ${ZEP_PROGRAM_DIR}/ DESTINATION share/zep
        FILES_MATCHING PATTERN "Z_*.KDF" PATTERN "userdata.zep" PATTERN "PASSWORT.ZEP"
        PATTERN "ZEPW.HLP" PATTERN "HANDBUCH.HTML" PATTERN "handbuch-*.png" PATTERN "BEISPIEL.CSV"
        PATTERN "zepw.svg")
install(FILES ${deb_source}/zepw.desktop DESTINATION share/applications RENAME de.zep.zepw.desktop)
install(FILES ${deb_source}/zep-plan.xml DESTINATION share/mime/packages RENAME zep.xml)
configure_file(${deb_source}/de.zep.zepw.metainfo.xml ${deb_build}/de.zep.zepw.metainfo.xml @ONLY)
install(FILES ${deb_build}/de.zep.zepw.metainfo.xml DESTINATION share/metainfo)
install(FILES ${PROJECT_SOURCE_DIR}/data/icon/zepw.svg DESTINATION share/icons/hicolor/scalable/apps)
# zep serve as a service: the unit (not enabled by the package), its system user zep, made by
# systemd-sysusers when the package is configured, and the example of /etc/zep/serve.ini.
install(FILES ${PROJECT_SOURCE_DIR}/packaging/systemd/zep-serve.service DESTINATION lib/systemd/system)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/systemd/zep.sysusers DESTINATION lib/sysusers.d
        RENAME zep.conf)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/systemd/serve.ini DESTINATION share/doc/zep/examples)
# The description of zep serve's API, beside the program data; the server gives the same file at
# /api/v1/openapi.yaml.
install(FILES ${PROJECT_SOURCE_DIR}/web/openapi.yaml DESTINATION share/zep)

# The PNG icons and the compressed manual pages and changelog are made when the package is.
find_program(ZEP_RSVG_CONVERT rsvg-convert)
find_program(ZEP_GZIP gzip)
find_program(ZEP_SHLIBDEPS dpkg-shlibdeps)
set(deb_made)
# What the package needs beyond the build: said plainly instead of a failing command.
set(deb_missing)
if(NOT ZEP_RSVG_CONVERT)
  list(APPEND deb_missing librsvg2-bin)
endif()
if(NOT ZEP_SHLIBDEPS)
  list(APPEND deb_missing dpkg-dev)
endif()
foreach(size 48 256)
  set(png ${deb_build}/icons/${size}x${size}/zepw.png)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${deb_build}/icons/${size}x${size}
    COMMAND ${ZEP_RSVG_CONVERT} -w ${size} -h ${size} -o ${png} ${PROJECT_SOURCE_DIR}/data/icon/zepw.svg
    DEPENDS ${PROJECT_SOURCE_DIR}/data/icon/zepw.svg VERBATIM)
  install(FILES ${png} DESTINATION share/icons/hicolor/${size}x${size}/apps)
  list(APPEND deb_made ${png})
endforeach()
foreach(page zep.1 zepw.1)
  add_custom_command(OUTPUT ${deb_build}/${page}.gz
    COMMAND ${ZEP_GZIP} -9n -c ${deb_source}/${page} > ${deb_build}/${page}.gz
    DEPENDS ${deb_source}/${page})
  install(FILES ${deb_build}/${page}.gz DESTINATION share/man/man1)
  list(APPEND deb_made ${deb_build}/${page}.gz)
endforeach()
add_custom_command(OUTPUT ${deb_build}/changelog.gz
  COMMAND ${ZEP_GZIP} -9n -c ${deb_source}/changelog > ${deb_build}/changelog.gz
  DEPENDS ${deb_source}/changelog)
list(APPEND deb_made ${deb_build}/changelog.gz)
install(FILES ${deb_build}/changelog.gz ${deb_source}/copyright DESTINATION share/doc/zep)

execute_process(COMMAND dpkg --print-architecture OUTPUT_VARIABLE deb_arch
                OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
if(NOT deb_arch)
  set(deb_arch amd64)
endif()
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zep)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_OUTPUT_FILE_PREFIX ${CMAKE_BINARY_DIR}/dist)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_CONTACT "ZEP <zep@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Urlaubsplaner für Abteilungen")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Ferienwerk (zepw) plans the leave of departments: a holiday calendar defined
by rules, departments with employees and groups, and a plan per department
and year, checked against entitlement, leave locks and minimum staffing, with
evaluations and printouts. The command-line tool zep works on the same files.")
set(CPACK_DEBIAN_FILE_NAME zep_${PROJECT_VERSION}_${deb_arch}.deb)
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${deb_arch})
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The German texts of Qt's standard dialogs.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS OFF)
# The package's scripts make the user zep and tell systemd of the unit; they enable nothing.
configure_file(${deb_source}/postinst ${deb_build}/postinst COPYONLY)
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${deb_build}/postinst)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)

if(deb_missing)
  string(REPLACE ";" " " deb_missing "${deb_missing}")
  add_custom_target(deb
    COMMAND ${CMAKE_COMMAND} -E echo "Für das Debian-Paket fehlt: ${deb_missing} (apt-get install ${deb_missing})"
    COMMAND ${CMAKE_COMMAND} -E false
    VERBATIM)
  return()
endif()
add_custom_target(deb_files DEPENDS ${deb_made})
add_custom_target(deb
  COMMAND ${CMAKE_CPACK_COMMAND} --config ${CMAKE_BINARY_DIR}/CPackConfig.cmake
  WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
  COMMENT "Making the Debian package in ${CMAKE_BINARY_DIR}/dist"
  VERBATIM)
add_dependencies(deb zepw zep zep_data deb_files)
