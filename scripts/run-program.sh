#!/usr/bin/env bash
# Builds one program and starts it on the default database "c:\Tarvenholm\Fac.gdb" (embedded engine):
#   run-program.sh TARGET PATH_IN_BUILD
# Installs the Debian packages first when missing; creates the database when it does not exist yet and
# prints the administrator's login code it chose. Used by run-till.sh and run-backoffice.sh.
set -euo pipefail
if [ $# -ne 2 ]; then
  echo "Uso: $0 OBJETIVO RUTA_EN_BUILD" >&2
  exit 2
fi
here=$(cd "$(dirname "$0")/.." && pwd)
bash "$here/scripts/install-deps.sh"
build="${BUILD_DIR:-$here/build}"
cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j"$(nproc)" --target "$1" tv-createdb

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

exec "$build/$2"
