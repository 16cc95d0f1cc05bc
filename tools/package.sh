#!/usr/bin/env bash
# Builds the Debian package of Zorlan, build-package/zorlan_VERSION_amd64.deb: the two
# programs, their manual pages and completion, the desktop entry, icons and file types, and the
# documents; and the Python module's, build-package/python3-zorlan_VERSION_amd64.deb.
# Install it with: sudo apt install ./build-package/zorlan_*_amd64.deb
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh
cmake -S . -B build-package -G Ninja -DCMAKE_BUILD_TYPE=Release -DZORLAN_GUI=ON -DZORLAN_BENCH=OFF \
  -DZORLAN_PYTHON=ON -DZORLAN_TESTS=OFF -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON >/dev/null
# Only what the package holds; the tests are not built.
cmake --build build-package -j "${JOBS:-$(nproc)}" --target zorlan zorlan-run zorlan_package_files _core zorlan_package
(cd build-package && cpack >/dev/null)
ls build-package/*.deb
