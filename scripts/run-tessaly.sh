#!/usr/bin/env bash
# Builds and starts the basic back office Tessaly on the default database, creating it when missing
# (run-program.sh). Its "&Facturar" starts the till at "C:\Tarvenholm\Solmarin\Solmarin.exe": the built
# till is linked there when nothing is there yet.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
bash "$here/scripts/install-deps.sh"
build="${BUILD_DIR:-$here/build}"
cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j"$(nproc)" --target solmarin

drives="${TARVENHOLM_DRIVES:-${XDG_DATA_HOME:-$HOME/.local/share}/tarvenholm-drives}"
till_folder="$drives/c/Tarvenholm/Solmarin"
mkdir -p "$till_folder"
if [ -z "$(find "$till_folder" -maxdepth 1 -iname 'solmarin.exe' -print -quit)" ]; then
  ln -s "$build/pos/solmarin" "$till_folder/Solmarin.exe"
fi
exec bash "$here/scripts/run-program.sh" tessaly basic/tessaly
