# The installation: `cmake --install` lays the program out under the prefix, CPack makes a Debian
# package of the same tree (scripts/package).
#
#   <prefix>/lib/velto/            the program, its helper programs and the delivery tree beside
#                                  them (the program's root folder: it finds its catalogue there)
#   <prefix>/lib/velto/select-parts/  the drawing tools beside the shape definitions
#   <prefix>/bin/velto, velto-cli  links into lib/velto
#   <prefix>/share/applications, share/mime/packages, share/icons/hicolor/...
#   <sysconfdir>/xdg/HOLVEN CORP/VeltoW.conf   the machine-wide product key (/etc/xdg for /usr)

include(GNUInstallDirs)

set(VELTO_APP_DIR "lib/velto")

install(TARGETS velto velto-cli velto_ini_scramble velto_conv_data velto_web_update velto_mente
                velto_tiff_viewer
        RUNTIME DESTINATION ${VELTO_APP_DIR})
install(TARGETS velto_zezcheck velto_zezprint RUNTIME DESTINATION ${VELTO_APP_DIR}/select-parts)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/delivery/ DESTINATION ${VELTO_APP_DIR}
        PATTERN README.md EXCLUDE)

# Commands on the path are links, so that the program's own folder stays the one it runs from.
foreach(command velto velto-cli)
  install(CODE "
    set(link \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/${command}\")
    file(MAKE_DIRECTORY \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
    file(REMOVE \"\${link}\")
    file(CREATE_LINK \"../${VELTO_APP_DIR}/${command}\" \"\${link}\" SYMBOLIC)
    message(STATUS \"Installing: \${link} -> ../${VELTO_APP_DIR}/${command}\")")
endforeach()

# Desktop entry, part-file types and their icons.
set(xdg ${CMAKE_SOURCE_DIR}/src/windows/xdg)
set(icons ${CMAKE_SOURCE_DIR}/src/windows/icons)
install(FILES ${xdg}/velto.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${xdg}/velto-mime.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)
foreach(size 16 24 32 48 64 128 256)
  set(dir ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size})
  install(FILES ${icons}/velto-${size}.png DESTINATION ${dir}/apps RENAME velto.png)
  foreach(type application-x-veltonvf application-x-veltobkt)
    install(FILES ${icons}/velto-part-${size}.png DESTINATION ${dir}/mimetypes RENAME ${type}.png)
  endforeach()
endforeach()
install(FILES ${icons}/velto.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(type application-x-veltonvf application-x-veltobkt)
  install(FILES ${icons}/velto-part.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/mimetypes
          RENAME ${type}.svg)
endforeach()

# The machine-wide product key names the installed program's folder.
set(VELTO_SYS_VERSION "${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}")
set(VELTO_INSTALL_PATH "${CMAKE_INSTALL_PREFIX}/${VELTO_APP_DIR}")
configure_file(${xdg}/machine-key.conf.in "${CMAKE_BINARY_DIR}/install/VeltoW.conf" @ONLY)
install(FILES "${CMAKE_BINARY_DIR}/install/VeltoW.conf" DESTINATION "${CMAKE_INSTALL_FULL_SYSCONFDIR}/xdg/HOLVEN CORP")

# Debian package. Library dependencies are found by dpkg-shlibdeps; what is loaded at run time
# without being linked (the PostgreSQL driver, the SVG icon plugin, the fonts of the drawings and
# the page) is named here.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME velto)
set(CPACK_PACKAGE_VENDOR "HOLVEN CORP")
set(CPACK_PACKAGE_CONTACT "HOLVEN CORP <support@holven.example>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Configure, check, draw, price and order machined parts")
set(CPACK_PACKAGE_DESCRIPTION
    "Velto configures machined parts (plates, brackets, mounts) from the maker's catalogue, checks them
against the catalogue standards, makes PDF and DXF drawings with the user's title block, keeps
them as part files, and prices and orders them through the maker's server.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libqt6sql6-psql, libqt6svg6, qt6-image-formats-plugins, qt6-translations-l10n, fonts-ipaexfont-gothic, fonts-noto-cjk, shared-mime-info, desktop-file-utils")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "poppler-utils")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
include(CPack)
