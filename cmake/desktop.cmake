# Tafelgrafix as a desktop program: what `cmake --install` puts where, the settings of the Info
# box, and the Debian package built by `cpack -G DEB`.
include(GNUInstallDirs)

# The addresses the Info box links to (settings of the build).
set(TG_WEBSEITE "https://tafelgrafix.example.org/" CACHE STRING "Web page named in the Info box")
set(TG_AUTORMAIL "tafelgrafix@example.org" CACHE STRING "Mail address named in the Info box")
configure_file(${PROJECT_SOURCE_DIR}/cmake/infoadressen.h.in ${CMAKE_BINARY_DIR}/generated/infoadressen.h @ONLY)

# The revision counts Debian packages of the same upstream version.
set(TG_PAKETREVISION 1)
set(TG_PAKETVERSION "${PROJECT_VERSION}-${TG_PAKETREVISION}")
# The software centres know the program by this id (reverse domain of its web page).
set(TG_APPSTREAM_ID "org.example.tafelgrafix" CACHE STRING "AppStream component id")

# The window icon is drawn from the same SVG that the desktop menu shows.
file(READ ${PROJECT_SOURCE_DIR}/desktop/tafelgrafix.svg TG_SYMBOL_SVG)
configure_file(${PROJECT_SOURCE_DIR}/cmake/programmsymbol.h.in ${CMAKE_BINARY_DIR}/generated/programmsymbol_svg.h @ONLY)

# --- installation (the program finds its data under ${CMAKE_INSTALL_FULL_DATADIR}/tafelgrafix)
install(TARGETS tafelgrafix RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/data/ DESTINATION ${CMAKE_INSTALL_DATADIR}/tafelgrafix
        PATTERN ".gitkeep" EXCLUDE)
install(FILES ${PROJECT_SOURCE_DIR}/desktop/tafelgrafix.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/desktop/tafelgrafix.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${PROJECT_SOURCE_DIR}/desktop/tafelgrafix-mime.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages
        RENAME tafelgrafix.xml)
install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})

# --- distribution metadata, written into the build folder
set(TG_METADATEN ${CMAKE_BINARY_DIR}/metadaten)
# The image URL is formed from the web page, which may be given without the last "/".
string(REGEX REPLACE "/+$" "" TG_WEBSEITE_ORDNER "${TG_WEBSEITE}")
string(APPEND TG_WEBSEITE_ORDNER "/")
configure_file(${PROJECT_SOURCE_DIR}/desktop/tafelgrafix.metainfo.xml.in
               ${TG_METADATEN}/${TG_APPSTREAM_ID}.metainfo.xml @ONLY)
install(FILES ${TG_METADATEN}/${TG_APPSTREAM_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# The license in Debian's machine-readable form; the GPL's text is the system's own copy.
configure_file(${PROJECT_SOURCE_DIR}/packaging/debian/copyright.in ${TG_METADATEN}/copyright @ONLY)
install(FILES ${TG_METADATEN}/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
# The Debian changelog, compressed without a time stamp so that every build gives the same bytes.
configure_file(${PROJECT_SOURCE_DIR}/packaging/debian/changelog.in ${TG_METADATEN}/changelog.Debian @ONLY)
find_program(TG_GZIP gzip REQUIRED)
add_custom_command(OUTPUT ${TG_METADATEN}/changelog.Debian.gz
                   COMMAND ${TG_GZIP} -9 -n -k -f ${TG_METADATEN}/changelog.Debian
                   DEPENDS ${TG_METADATEN}/changelog.Debian VERBATIM)
# The manual page is printed by the program from its command-line table, so that it says what
# --help says. A sanitizer build must not fail on the leaks of a short run.
add_custom_command(OUTPUT ${TG_METADATEN}/tafelgrafix.1 ${TG_METADATEN}/tafelgrafix.1.gz
                   COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
                           ${CMAKE_COMMAND} -DPROGRAMM=$<TARGET_FILE:tafelgrafix> -DZIEL=${TG_METADATEN}/tafelgrafix.1
                           -DGZIP=${TG_GZIP} -P ${PROJECT_SOURCE_DIR}/cmake/handbuch.cmake
                   DEPENDS tafelgrafix ${PROJECT_SOURCE_DIR}/cmake/handbuch.cmake VERBATIM)
add_custom_target(tg_metadaten ALL DEPENDS ${TG_METADATEN}/changelog.Debian.gz ${TG_METADATEN}/tafelgrafix.1.gz)
install(FILES ${TG_METADATEN}/tafelgrafix.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
# Debian's own files go only into a build for the package.
if(CMAKE_INSTALL_PREFIX STREQUAL "/usr")
  install(FILES ${TG_METADATEN}/changelog.Debian.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})
  install(FILES ${PROJECT_SOURCE_DIR}/packaging/debian/lintian-overrides
          DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME tafelgrafix)
endif()

# --- Debian package: cpack -G DEB in a build configured with -DCMAKE_INSTALL_PREFIX=/usr
set(CPACK_PACKAGE_NAME tafelgrafix)
set(CPACK_PACKAGE_VENDOR "Tafelgrafix")
set(CPACK_PACKAGE_CONTACT "Tafelgrafix <${TG_AUTORMAIL}>")
set(CPACK_PACKAGE_HOMEPAGE_URL "${TG_WEBSEITE}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Funktionsplotter für den Mathematikunterricht")
set(CPACK_PACKAGE_DESCRIPTION
    "Tafelgrafix zeichnet Funktionen, Kurvenscharen, Punkte und Flächen exakt und\n"
    "untersucht sie: Spur, Tangente, Normale, Krümmung, Nullstellen, Wertetabelle,\n"
    "Algebra-Konsole, Regression, Funktionsquiz und Matrixrechner. Mit Bildschirm-\n"
    "tastatur für das interaktive Whiteboard.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
# The package installs where the program looks for its data.
set(CPACK_PACKAGING_INSTALL_PREFIX "${CMAKE_INSTALL_PREFIX}")
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/cmake/cpack-pruefung.cmake)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE ${TG_PAKETREVISION})
# A package ships stripped programs.
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_SECTION "math")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
# The Qt libraries come from dpkg-shlibdeps; the plugins and German Qt texts it cannot see.
# Tones need Qt Multimedia; speech works through a Qt speech plugin when one is installed.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, qt6-translations-l10n, libqt6multimedia6")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils, fonts-liberation, qt6-wayland, qt6-speech-speechd-plugin")
include(CPack)
