# The Debian package, made by CPack from what the install rules install:
#
#   cmake -S . -B build-package -G Ninja -DCMAKE_BUILD_TYPE=Release
#   cmake --build build-package -j2 && (cd build-package && cpack -G DEB)
#
# or scripts/package.sh, which does just that. The package installs under /usr;
# "cmake --install" keeps CMAKE_INSTALL_PREFIX (/usr/local unless told otherwise).
# Besides the programs, the desktop files and the manual pages (resources/), it
# carries the machine-readable copyright file and the Debian changelog that every
# Debian package has in usr/share/doc/<package>.

include(GNUInstallDirs)

set(STABPLOT_PACKAGE_DOCDIR ${CMAKE_INSTALL_DATADIR}/doc/stabplot)
install(FILES ${PROJECT_SOURCE_DIR}/cmake/debian/copyright
  DESTINATION ${STABPLOT_PACKAGE_DOCDIR})

find_program(GZIP gzip REQUIRED)
set(stabplot_changelog ${PROJECT_BINARY_DIR}/debian/changelog.Debian.gz)
add_custom_command(OUTPUT ${stabplot_changelog}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/debian
  COMMAND ${GZIP} -9n -c ${PROJECT_SOURCE_DIR}/cmake/debian/changelog > ${stabplot_changelog}
  DEPENDS ${PROJECT_SOURCE_DIR}/cmake/debian/changelog
  COMMENT "Compressing the Debian changelog"
  VERBATIM)
add_custom_target(stabplot_debian_changelog ALL DEPENDS ${stabplot_changelog})
install(FILES ${stabplot_changelog} DESTINATION ${STABPLOT_PACKAGE_DOCDIR})

set(CPACK_PACKAGE_NAME stabplot)
set(CPACK_PACKAGE_VENDOR "The Stabplot developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Stabplot Developers <stabplot@users.noreply.github.com>")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://github.com/stabplot/stabplot")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
# Only the package: no source archive beside it.
set(CPACK_GENERATOR DEB)
set(CPACK_SOURCE_GENERATOR "")

# Debian's description is one text: the first line the short description, then the
# long one, here in English and in German.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "bar charts of the binomial distribution for teaching")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION [=[
Stabplot draws the bar chart of the binomial distribution B(n, p) for
teaching: enter the number of trials n (3 to 100) and the probability of
success p, and it draws a red bar of height P(X = k) for every k from 0
to n, with labelled axes. Every probability is computed in the 80-bit
extended format, so each chart matches the figures of teaching material
made with the same arithmetic to the last bit. stabplot-export saves the
chart as a PNG or SVG picture, or its values as a CSV table, without a
display. The user interface is in German.

Stabplot zeichnet für den Unterricht das Stabdiagramm der
Binomialverteilung B(n; p): Man gibt die Anzahl der Versuche n (3 bis
100) und die Trefferwahrscheinlichkeit p ein, und Stabplot zeichnet
für jedes k von 0 bis n einen roten Stab der Höhe P(X = k), mit
beschrifteten Achsen. Jede Wahrscheinlichkeit wird im erweiterten
80-Bit-Format berechnet, so dass jedes Diagramm bis aufs letzte Bit den
Abbildungen von Unterrichtsmaterial gleicht, das mit derselben
Arithmetik entstanden ist. stabplot-export speichert das Diagramm ohne
Bildschirm als PNG- oder SVG-Bild oder die Werte als CSV-Tabelle.]=])

# Version 1.0-1: the first Debian revision of upstream version 1.0, whose changelog is
# changelog.Debian.gz.
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Stabplot Developers <stabplot@users.noreply.github.com>")
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${CPACK_PACKAGE_HOMEPAGE_URL})
# The libraries the programs link, found by dpkg-shlibdeps, and what they load or
# need at run time without linking it: the fonts of the chart (Liberation Sans for
# Arial, DejaVu Sans as the general sans-serif), Qt's platform plugins (xcb for the
# window, offscreen for stabplot-export) and Qt's own German translations. Qt's SVG
# library (libqt6svg6), which stabplot-export writes its SVG pictures with, comes from
# dpkg-shlibdeps with its version.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
  "fonts-liberation, fonts-dejavu-core, qt6-qpa-plugins, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)
