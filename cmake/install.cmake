# How the game installs on Linux, and its Debian package.
#
# The program finds its pictures, cursors and manual beside its executable, so the install
# lays out a program folder exactly like the build folder, and puts a launcher, the desktop
# entry, the icons, the AppStream metadata and the manual page where the desktop looks for
# them:
#
#   <prefix>/opt/kez-cards/   (lib/kez-cards/ when the prefix is /usr) the program folder
#   <prefix>/bin/kez          a relative link to the executable in the program folder
#                             (games/kez under /usr, where Debian wants a game's command)
#   <prefix>/share/applications/, share/icons/hicolor/, share/metainfo/, share/man/man6/
#   <prefix>/share/doc/kez-cards/   copyright and changelog
#
# Needs from assets/: KEZ_PROGRAM_FILES (every picture, cursor and the manual),
# kez_icon_sizes and kez_icon_dir.

include(GNUInstallDirs)

set(KEZ_APP_ID org.example.kezcards.KezCards)
set(KEZ_HOMEPAGE https://kezcards.example.org/)
set(KEZ_SUPPORT_EMAIL support@kezcards.example.org)
# The day of this version's release, in the metadata and the manual page; it changes with
# PROJECT_VERSION and the top entry of packaging/changelog.in.
set(KEZ_RELEASE_DATE 2026-12-13)

set(kez_packaging_source ${PROJECT_SOURCE_DIR}/packaging)
set(kez_packaging_dir ${CMAKE_BINARY_DIR}/packaging)
foreach(file ${KEZ_APP_ID}.desktop ${KEZ_APP_ID}.metainfo.xml kez.6 changelog)
  configure_file(${kez_packaging_source}/${file}.in ${kez_packaging_dir}/${file} @ONLY)
endforeach()

# --- Checked and compressed as part of the build ----------------------------------------
# A desktop entry or metadata file the desktop's own tools refuse fails the build, not
# only the package test.
find_program(KEZ_DESKTOP_FILE_VALIDATE desktop-file-validate REQUIRED)
find_program(KEZ_APPSTREAMCLI appstreamcli REQUIRED)
find_program(KEZ_GZIP gzip REQUIRED)
add_custom_command(
  OUTPUT ${kez_packaging_dir}/desktop-entry.checked
  COMMAND ${KEZ_DESKTOP_FILE_VALIDATE} ${kez_packaging_dir}/${KEZ_APP_ID}.desktop
  COMMAND ${CMAKE_COMMAND} -E touch ${kez_packaging_dir}/desktop-entry.checked
  DEPENDS ${kez_packaging_dir}/${KEZ_APP_ID}.desktop
  COMMENT "Validating the desktop entry"
  VERBATIM)
# --strict: a warning fails too; --no-net: the build must not depend on reaching the web site.
add_custom_command(
  OUTPUT ${kez_packaging_dir}/metainfo.checked
  COMMAND ${KEZ_APPSTREAMCLI} validate --no-net --strict ${kez_packaging_dir}/${KEZ_APP_ID}.metainfo.xml
  COMMAND ${CMAKE_COMMAND} -E touch ${kez_packaging_dir}/metainfo.checked
  DEPENDS ${kez_packaging_dir}/${KEZ_APP_ID}.metainfo.xml
  COMMENT "Validating the AppStream metadata"
  VERBATIM)
# Debian wants both compressed, without a name or time stamp in the header (-n) so that the
# package comes out the same on every build.
foreach(file kez.6 changelog)
  add_custom_command(
    OUTPUT ${kez_packaging_dir}/${file}.gz
    COMMAND ${KEZ_GZIP} -9n --keep --force ${kez_packaging_dir}/${file}
    DEPENDS ${kez_packaging_dir}/${file}
    VERBATIM)
endforeach()
add_custom_target(kez_packaging_files ALL DEPENDS
  ${kez_packaging_dir}/desktop-entry.checked ${kez_packaging_dir}/metainfo.checked
  ${kez_packaging_dir}/kez.6.gz ${kez_packaging_dir}/changelog.gz)

# --- Where the program folder goes, decided when installing -------------------------------
# Under /usr the program folder is a distribution package's private folder, which the FHS
# puts in /usr/lib (and Debian refuses anything in /opt); any other prefix gets its own
# opt/kez-cards. The prefix is only known when the install runs (cpack installs with /usr
# into its staging folder), so the choice is made in the install script, and the rules
# below name the folder as "\${KEZ_PROGRAM_SUBDIR}" for the script to expand.
install(CODE [[
  if(CMAKE_INSTALL_PREFIX STREQUAL "/usr")
    set(KEZ_PROGRAM_SUBDIR "lib/kez-cards")
    set(KEZ_LAUNCHER_SUBDIR "games")
    # A distribution compresses its manual pages; a hand-made install keeps the plain one.
    set(KEZ_MAN_SUFFIX ".gz")
  else()
    set(KEZ_PROGRAM_SUBDIR "opt/kez-cards")
    set(KEZ_LAUNCHER_SUBDIR "bin")
    set(KEZ_MAN_SUFFIX "")
  endif()
]])

set(kez_program_files)
foreach(file ${KEZ_PROGRAM_FILES})
  list(APPEND kez_program_files ${KEZ_PROGRAM_DIR}/${file})
endforeach()
install(TARGETS kez RUNTIME DESTINATION "\${KEZ_PROGRAM_SUBDIR}")
# A stripped install (cpack's) also drops the compiler's notes, as Debian's own packaging
# does; lintian points them out otherwise.
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note
                            \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/\${KEZ_PROGRAM_SUBDIR}/kez\"
                    COMMAND_ERROR_IS_FATAL ANY)
  endif()
")
install(FILES ${kez_program_files} DESTINATION "\${KEZ_PROGRAM_SUBDIR}")

# The launcher: relative, so the installed tree can be moved or extracted anywhere.
install(CODE [[
  set(link "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/${KEZ_LAUNCHER_SUBDIR}/kez")
  message(STATUS "Installing: ${link}")
  file(MAKE_DIRECTORY "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/${KEZ_LAUNCHER_SUBDIR}")
  file(CREATE_LINK "../${KEZ_PROGRAM_SUBDIR}/kez" "${link}" SYMBOLIC)
  list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${link}")
]])

install(FILES ${kez_packaging_dir}/${KEZ_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${kez_packaging_dir}/${KEZ_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size ${kez_icon_sizes})
  install(FILES ${kez_icon_dir}/${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME ${KEZ_APP_ID}.png)
endforeach()
install(FILES "${kez_packaging_dir}/kez.6\${KEZ_MAN_SUFFIX}" DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${kez_packaging_source}/copyright ${kez_packaging_dir}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/kez-cards)

# --- The Debian package: cpack -G DEB ----------------------------------------------------
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kez-cards)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Kez Cards developers")
set(CPACK_PACKAGE_CONTACT "Kez Cards developers <${KEZ_SUPPORT_EMAIL}>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "shedding card game against three computer players")
# The install script must see the real prefix /usr to choose lib/kez-cards; with DESTDIR
# cpack installs into its staging folder with CPACK_INSTALL_PREFIX left as it is.
set(CPACK_SET_DESTDIR ON)
set(CPACK_INSTALL_PREFIX /usr)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${KEZ_HOMEPAGE})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt loads its platform and image plugins at run time, where dpkg-shlibdeps cannot see them.
# The X11 platform (libqxcb) and the JPEG reader (libqjpeg) are in libqt6gui6, which the
# program links and shlibdeps finds anyway; Wayland and the other platforms are in
# qt6-qpa-plugins, which nothing the program links pulls in.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
# Qt's own translations give the standard buttons the player's language; without them those
# stay English and everything else still works.
# The sound effects are played through SDL2, which the game opens at run time (so
# dpkg-shlibdeps does not see it): without it the table is silent and all else the same.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, libsdl2-2.0-0")
# The long description; cpack puts the summary line before it, indents it and marks the
# paragraph break with the " ." Debian wants.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "\
Kez Cards! is a card game for one person against three computer players.
Everyone tries to be first to empty their hand, laying cards that match the
card on the table by colour or by symbol.

The pack has 88 cards in four colours, each with a shape of its own, and
wild cards. Several cards of one symbol may be laid in one turn, draw
penalties stack as players answer them, and Skip and Reverse cards jump over
players and turn the direction of play. Rated games are played under screen
names and ranked on a scoreboard.")
include(CPack)

add_subdirectory(${PROJECT_SOURCE_DIR}/tests/install ${CMAKE_BINARY_DIR}/tests/install)
