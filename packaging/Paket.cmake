# Installation beyond the programs, manual pages and help pages (their own folders install
# those): the desktop entry, the program icon, the file types and the package documentation;
# then the Debian package (scripts/paket builds it with cpack).
set(nczam_paketordner "${CMAKE_CURRENT_LIST_DIR}")

install(FILES "${nczam_paketordner}/nc-zam.desktop" DESTINATION share/applications)
install(FILES "${PROJECT_SOURCE_DIR}/resources/icons/fraesen.svg"
        DESTINATION share/icons/hicolor/scalable/apps RENAME nc-zam.svg)
install(FILES "${nczam_paketordner}/nc-zam.xml" DESTINATION share/mime/packages)
install(FILES "${nczam_paketordner}/copyright" DESTINATION share/doc/nc-zam)

# Debian wants the changelog compressed and without a time stamp in the gzip header.
add_custom_command(
  OUTPUT changelog.gz
  COMMAND gzip -9 -n -c "${nczam_paketordner}/changelog" > changelog.gz
  DEPENDS "${nczam_paketordner}/changelog"
  VERBATIM)
add_custom_target(nczam_changelog ALL DEPENDS "${CMAKE_BINARY_DIR}/changelog.gz")
install(FILES "${CMAKE_BINARY_DIR}/changelog.gz" DESTINATION share/doc/nc-zam)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME nc-zam)
set(CPACK_PACKAGE_VENDOR "NC-ZAM")
set(CPACK_PACKAGE_CONTACT "NC-ZAM-Entwickler <maintainers@users.noreply.c-seed-d25b5827.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "2½-D-Fräsen auf kleinen Schrittmotor-Fräsmaschinen")
set(CPACK_PACKAGE_DESCRIPTION
"NC-ZAM liest HPGL-, DXF- und einfache G-Code-Dateien in eine Punkttabelle,
zeigt sie in einer Draufsicht, lässt Objekte und Punkte bearbeiten, Material,
Tiefen und Werkzeuge zuweisen, berechnet werkzeugradiuskorrigierte Konturen
und fräst den Auftrag über die Druckerschnittstelle, als G-Code oder über eine
serielle Bewegungssteuerung.
.
Das Paket enthält das Programm nc-zam mit seinen Hilfeseiten und nc-zam-cli,
dieselbe Logik ohne Fenster für die Stapelverarbeitung.")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
# The libraries the programs link come from dpkg-shlibdeps; Qt's plug-ins it cannot see: the
# platform plug-ins (the windows) and the SVG plug-ins (the button pictures).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, libqt6svg6")
# Qt's own dialogs (file dialogs) in German.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
include(CPack)
