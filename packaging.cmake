# What `cmake --install` puts into a prefix; the Debian package (debian/) takes all of it and
# adds its copyright file and changelog.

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

# What software centres show (GNOME Software, KDE Discover).
install(FILES packaging/invalid.orvek_setup.setup.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
