# Tafelgrafix as a desktop program: what `cmake --install` puts where, the settings of the Info
# box, and the Debian package built by `cpack -G DEB`.
include(GNUInstallDirs)

# The addresses the Info box links to (settings of the build).
set(TG_WEBSEITE "https://tafelgrafix.example.org/" CACHE STRING "Web page named in the Info box")
set(TG_AUTORMAIL "tafelgrafix@example.org" CACHE STRING "Mail address named in the Info box")
configure_file(${PROJECT_SOURCE_DIR}/cmake/infoadressen.h.in ${CMAKE_BINARY_DIR}/generated/infoadressen.h @ONLY)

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
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
# Where Debian looks for a package's license.
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR} RENAME copyright)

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
set(CPACK_DEBIAN_PACKAGE_SECTION "math")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
# The Qt libraries come from dpkg-shlibdeps; the plugins and German Qt texts it cannot see.
# Tones need Qt Multimedia; speech works through a Qt speech plugin when one is installed.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, qt6-translations-l10n, libqt6multimedia6")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils, fonts-liberation, qt6-wayland, qt6-speech-speechd-plugin")
include(CPack)
