# A Debian package of the programs, made by `cmake --build <build> --target package`. It installs under /usr
# whatever prefix the build tree was configured with.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME domila)
set(CPACK_PACKAGE_CONTACT "Domila maintainers <maintainers@users.noreply.c-seed-cd16e023.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Home devices from many services in the tray, on widgets and on the command line")
set(CPACK_PACKAGE_DESCRIPTION "Domila brings a household's air conditioners, televisions, lights and cameras from
Home Assistant, Philips Hue, SmartThings, LG ThinQ, Tuya / Smart Life and a camera bridge into a tray panel,
desktop widgets and domilactl, a command line for scripts and shortcuts. Tokens stay on this computer, in the
desktop keyring.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# Staged with DESTDIR under the prefix /usr, so the one file outside it (the widget host's autostart entry)
# lands in /etc.
set(CPACK_SET_DESTDIR ON)
set(CPACK_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# What the programs load or call at run time, which the libraries they link do not name: Debian's QML module
# packages do not pull each other in, so every module imported is listed; libcurl is opened when first used;
# a Secret Service keeps the tokens; avahi-daemon answers the local-network discovery.
set(DOMILA_QML_MODULE_PACKAGES
  qml6-module-qtqml qml6-module-qtqml-models qml6-module-qtqml-workerscript qml6-module-qtquick qml6-module-qtquick-controls
  qml6-module-qtquick-layouts qml6-module-qtquick-templates qml6-module-qtquick-window
  qml6-module-qt5compat-graphicaleffects)
list(JOIN DOMILA_QML_MODULE_PACKAGES ", " DOMILA_QML_DEPENDS)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "${DOMILA_QML_DEPENDS}, libcurl4 (>= 7.88), gnome-keyring | keepassxc, avahi-daemon")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "qt6-wayland")
# The autostart entry is the one file in /etc: a person's edits to it survive an upgrade.
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${PROJECT_SOURCE_DIR}/data/debian/conffiles)
include(CPack)
