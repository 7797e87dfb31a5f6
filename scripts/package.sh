#!/usr/bin/env bash
# Set up, make a Release build in build-package/ and the Debian package from it; prints the
# path of the .deb. With --install, apt then installs it (or upgrades an installed one).
#
#   scripts/package.sh [--install]
set -euo pipefail
install=false
case "${1:-}" in
  --install) install=true ;;
  "") ;;
  *) echo "usage: scripts/package.sh [--install]" >&2; exit 2 ;;
esac
cd "$(dirname "$0")/.."
scripts/setup.sh
# Debian's hardening flags (stack protector, fortified functions, read-only relocations bound
# at start), which lintian looks for in a package's executables.
# Passed on the command line, not through the environment, so a second run that changes them
# reaches the existing build folder too.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cxxflags="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)"
ldflags=$(dpkg-buildflags --get LDFLAGS)
# Only the program and its files are built: the install must not wait for the tests.
cmake -S . -B build-package -G Ninja -DCMAKE_BUILD_TYPE=Release -DKEZ_BENCH=OFF \
  -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON -DCMAKE_CXX_FLAGS="$cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$ldflags"
cmake --build build-package -j "$(nproc)" --target kez kez_assets kez_packaging_files
(cd build-package && cpack -G DEB >cpack.log 2>&1) || { cat build-package/cpack.log >&2; exit 1; }
deb=$(ls "$PWD"/build-package/kez-cards_*.deb)
echo "$deb"
if $install; then
  sudo=""
  if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --reinstall "$deb"
fi
