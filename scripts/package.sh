#!/usr/bin/env bash
# Set up, make a Release build in build-package/ and the Debian package from it; prints the
# path of the .deb.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
# Debian's hardening flags (stack protector, fortified functions, read-only relocations),
# which lintian looks for in a package's executables.
export CXXFLAGS="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)"
export LDFLAGS="$(dpkg-buildflags --get LDFLAGS)"
# Only the program and its files are built: the install must not wait for the tests.
cmake -S . -B build-package -G Ninja -DCMAKE_BUILD_TYPE=Release -DKEZ_BENCH=OFF \
  -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON
cmake --build build-package -j "$(nproc)" --target kez kez_assets kez_packaging_files
(cd build-package && cpack -G DEB >cpack.log) || { cat build-package/cpack.log >&2; exit 1; }
ls "$PWD"/build-package/kez-cards_*.deb
