# `make package`: the Debian package of the whole suite (CPack's DEB
# generator), installed under /usr. Its dependencies come from the shared
# libraries the programs link (dpkg-shlibdeps) plus the soundfont of the
# music, SDL2 and SDL2_mixer (opened by the game when music plays) and the
# Japanese font.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME plimo)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_CONTACT "plimo developers <plimo@users.noreply.github.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "jumping game with a stage editor")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
  "timgm6mb-soundfont, libsdl2-2.0-0, libsdl2-mixer-2.0-0, fonts-ipafont-gothic")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The synopsis is the summary above; CPack indents these lines under it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Plimo is a side-view jumping game: run, slide, crouch, crawl, charge jumps
and steer in the air through the stages of a stage set, and take every
banana of a stage to clear it. Clearing whole sets earns hidden options.
.
The package also holds the stage editor plimoMaker, the save-data remover
plimoKiller, and the command-line tools plimo-stage (reads, checks and
writes stage files) and plimo-sim (runs the game's engine without a window).
All texts of the programs are Japanese.")
include(CPack)
