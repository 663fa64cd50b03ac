# What `cmake --install` puts in place, and the Debian package that `cpack -G DEB`
# makes of the same files. Included at the end of the top CMakeLists.txt.
include(GNUInstallDirs)

install(TARGETS voltaquintessence RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# The manual page is installed compressed, as man expects; -n keeps the name
# and time out of the gzip header, so the same page always gives the same file.
set(voltaq_man_page ${CMAKE_CURRENT_SOURCE_DIR}/man/voltaquintessence.1)
set(voltaq_changelog ${CMAKE_CURRENT_SOURCE_DIR}/packaging/changelog)
add_custom_command(
  OUTPUT voltaquintessence.1.gz changelog.gz
  COMMAND sh -c "gzip -9n -c \"$1\" > voltaquintessence.1.gz && gzip -9n -c \"$2\" > changelog.gz"
          sh ${voltaq_man_page} ${voltaq_changelog}
  DEPENDS ${voltaq_man_page} ${voltaq_changelog}
  COMMENT "Compressing the manual page and the changelog"
  VERBATIM)
add_custom_target(voltaq_compressed_docs ALL DEPENDS voltaquintessence.1.gz changelog.gz)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/voltaquintessence.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# bash-completion loads completions by the command's name, on demand.
install(FILES packaging/voltaquintessence.bash-completion
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions
        RENAME voltaquintessence)

# copyright and changelog.gz are the names Debian looks for; LICENSE and the
# README are there for everyone else.
install(FILES README.md LICENSE packaging/copyright ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

if(VOLTAQ_WINDOW_HOST)
  install(TARGETS voltaquintessence-window RUNTIME DESTINATION ${VOLTAQ_WINDOW_PROGRAM_DIR})
  install(FILES packaging/voltaquintessence.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES packaging/voltaquintessence.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
endif()

set(CPACK_PACKAGE_NAME voltaquintessence)
set(CPACK_PACKAGE_VENDOR "The Voltaquintessence developers")
# Whoever builds a package for others puts their own address here.
set(VOLTAQ_PACKAGE_MAINTAINER "The Voltaquintessence developers <voltaquintessence@example.org>"
    CACHE STRING "The Maintainer field of the Debian package")
set(CPACK_PACKAGE_CONTACT "${VOLTAQ_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "resistor colour codes and Ohm's law calculator for the terminal")
# Lines of at most 80 columns, as the package's description is shown.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
  "Voltaquintessence is a small, full-screen, menu-driven calculator and\n"
  "reference for the electronics hobbyist. It decodes the colour bands of a\n"
  "resistor, prints the colour-code table, solves Ohm's law for current,\n"
  "voltage, power or resistance, and shows its information pages.\n"
  "\n"
  "It runs full-screen in any terminal, or headless from a key script, with\n"
  "text reports and pictures of the screen for tests and automation.")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Depends from the libraries the program actually links.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# lp, for printing to the default queue; the program runs without it.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "cups-client | cups-bsd")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
