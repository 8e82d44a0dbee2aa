#!/usr/bin/env bash
# Creates a new database file from database/sql:  create-database.sh PATH [ADMIN_CODE]
# Without ADMIN_CODE a random code is generated and printed. Runs the built tv-createdb (it builds nothing):
# set TV_CREATEDB to the tool, or BUILD_DIR to the build folder (default: build/ next to scripts/).
# For a server path (host:path) set ISC_USER / ISC_PASSWORD.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
if [ $# -lt 1 ] || [ $# -gt 2 ]; then
  echo "Uso: $0 RUTA [CODIGO_ADMINISTRADOR]" >&2
  exit 2
fi
tool="${TV_CREATEDB:-${BUILD_DIR:-$here/build}/database/schema/tv-createdb}"
if [ ! -x "$tool" ]; then
  echo "No se encontró tv-createdb en $tool; compile primero el proyecto (o indique TV_CREATEDB)." >&2
  exit 1
fi
export TARVENHOLM_SQL_DIR="${TARVENHOLM_SQL_DIR:-$here/database/sql}"
if [ $# -eq 2 ]; then
  if [ -z "$2" ]; then
    echo "El código del administrador no puede estar vacío." >&2
    exit 2
  fi
  # The code goes through standard input so it never shows in the process list.
  printf '%s\n' "$2" | "$tool" --code-stdin "$1"
else
  "$tool" "$1"
fi
