#!/usr/bin/env bash
# Builds and starts the till Solmarin on the default database "c:\Tarvenholm\Fac.gdb" (embedded engine).
# Installs the Debian packages first when missing; creates the database when it does not exist yet and
# prints the administrator's login code it chose.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
bash "$here/scripts/install-deps.sh"
build="${BUILD_DIR:-$here/build}"
cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j"$(nproc)" --target solmarin tv-createdb

# The folder that stands for drive C: (the programs map "C:\..." the same way).
drives="${TARVENHOLM_DRIVES:-${XDG_DATA_HOME:-$HOME/.local/share}/tarvenholm-drives}"
folder="$drives/c/Tarvenholm"
mkdir -p "$folder"
existing=$(find "$folder" -maxdepth 1 -iname 'fac.gdb' -print -quit)
if [ -z "$existing" ]; then
  echo "Creando la base de datos $folder/Fac.gdb"
  BUILD_DIR="$build" bash "$here/scripts/create-database.sh" "$folder/Fac.gdb"
  echo "Ingrese como ADMINISTRADOR con el código mostrado arriba."
fi

exec "$build/pos/solmarin"
