#!/usr/bin/env bash
# Builds and starts the basic back office Tessaly on the default database "C:\Tarvenholm\fac.gdb"
# (embedded engine). Installs the Debian packages first when missing; creates the database when it does
# not exist yet; links the built till where "&Facturar" starts it ("C:\Tarvenholm\Solmarin\Solmarin.exe")
# when nothing is there yet.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
bash "$here/scripts/install-deps.sh"
build="${BUILD_DIR:-$here/build}"
cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j"$(nproc)" --target tessaly solmarin tv-createdb

# The folder that stands for drive C: (the programs map "C:\..." the same way, names in any case).
drives="${TARVENHOLM_DRIVES:-${XDG_DATA_HOME:-$HOME/.local/share}/tarvenholm-drives}"
folder=$(find "$drives/c" -maxdepth 1 -iname 'tarvenholm' -type d -print -quit 2>/dev/null || true)
if [ -z "$folder" ]; then
  folder="$drives/c/Tarvenholm"
  mkdir -p "$folder"
fi
existing=$(find "$folder" -maxdepth 1 -iname 'fac.gdb' -print -quit)
if [ -z "$existing" ]; then
  echo "Creando la base de datos $folder/Fac.gdb"
  BUILD_DIR="$build" bash "$here/scripts/create-database.sh" "$folder/Fac.gdb"
fi

till_folder=$(find "$folder" -maxdepth 1 -iname 'solmarin' -type d -print -quit)
if [ -z "$till_folder" ]; then
  till_folder="$folder/Solmarin"
  mkdir -p "$till_folder"
fi
till=$(find "$till_folder" -maxdepth 1 -iname 'solmarin.exe' -print -quit)
if [ -z "$till" ]; then
  ln -s "$build/pos/solmarin" "$till_folder/Solmarin.exe"
fi

exec "$build/basic/tessaly"
