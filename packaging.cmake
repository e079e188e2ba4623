# What `cmake --install` puts into a prefix, and the Debian package CPack makes of it
# (scripts/package.sh).

include(GNUInstallDirs)

# qt_standard_project_setup() has installed programs search ../lib beside them; we ship no
# library, and a stray one there (~/.local/lib for a home prefix) must not be loaded instead of
# the system's.
set_target_properties(orvek-setup PROPERTIES INSTALL_RPATH "")
install(TARGETS orvek-setup RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES resources/orvek-setup.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

# The icon is drawn 64 x 64; resources/art/make_art.py draws the theme's smaller sizes from the
# same shapes. Nothing larger: it would only be the 64 x 64 blown up.
set(ORVEK_ICON_THEME_DIR ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
foreach(size 16 22 24 32 48)
  install(FILES resources/icons/orvek-setup-${size}.png
    DESTINATION ${ORVEK_ICON_THEME_DIR}/${size}x${size}/apps RENAME orvek-setup.png)
endforeach()
install(FILES resources/icon.png DESTINATION ${ORVEK_ICON_THEME_DIR}/64x64/apps
  RENAME orvek-setup.png)

# Debian wants manual pages compressed (-n: no time stamp, so the package is reproducible).
configure_file(resources/orvek-setup.1.in orvek-setup.1 @ONLY)
add_custom_command(OUTPUT orvek-setup.1.gz
  COMMAND gzip -9 -n -c orvek-setup.1 > orvek-setup.1.gz
  DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/orvek-setup.1
  COMMENT "Compressing the manual page")
add_custom_target(orvek-setup-manual ALL DEPENDS orvek-setup.1.gz)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/orvek-setup.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME orvek-setup)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "installer for a Windows 95 game, in Traditional Chinese")
# One paragraph, wrapped here: CPack copies the lines into the control file as they are.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
  "A native re-creation of the setup program of a Windows 95 game. Started\n"
  "from the game's CD, it copies the game into a folder the user chooses,\n"
  "records the installation, sets the game's four direction keys, adds a menu\n"
  "entry that starts the game with Wine, and offers the DirectX setup from the\n"
  "CD. Where the game is installed it starts the game, changes the keys or\n"
  "runs the DirectX setup. Its one window speaks Traditional Chinese.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# scripts/package.sh puts DEBFULLNAME and DEBEMAIL here when they are set.
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "orvek-setup maintainers <maintainers@orvek-setup.invalid>")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt's font substitutions point at these; without them every caption falls back to a font that
# may have no Chinese at all.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-arphic-uming, fonts-liberation")
# The installer works without either, but the game and the DirectX setup only start with Wine,
# and on a Wayland desktop only the Wayland plugin lets the compositor fit the window to the
# visible area (without it Qt runs through XWayland, if the desktop has it).
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "wine, qt6-wayland")
set(CPACK_STRIP_FILES ON)

include(CPack)
