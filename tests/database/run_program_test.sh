#!/usr/bin/env bash
# scripts/run-program.sh: the first start creates the default database and shows the code, a later one
# keeps it; the program is started in the end.  run_program_test.sh SCRIPT TOOL WORKDIR
# cmake is replaced by a stand-in (the build is the test's own) and the program by one that reports.
set -euo pipefail
script=$1 tool=$2 work=$3
rm -rf "$work" && mkdir -p "$work/bin" "$work/build/database/schema" "$work/build/backoffice"
printf '#!/bin/sh\nexit 0\n' >"$work/bin/cmake"
printf '#!/bin/sh\necho "programa iniciado"\n' >"$work/build/backoffice/dravik"
chmod +x "$work/bin/cmake" "$work/build/backoffice/dravik"
ln -s "$tool" "$work/build/database/schema/tv-createdb"
export PATH="$work/bin:$PATH" BUILD_DIR="$work/build" TARVENHOLM_DRIVES="$work/drives"

first=$(bash "$script" dravik backoffice/dravik)
echo "$first"
# Here-strings, not pipes: grep -q leaving early must not fail the pipeline.
grep -Eq 'Código del administrador: [0-9]{8}$' <<<"$first"
[ "$(tail -1 <<<"$first")" = 'programa iniciado' ]
db="$work/drives/c/Tarvenholm/Fac.gdb"
admin=$(echo "SELECT NOMBRE FROM CAJEROS WHERE ID = 1;" | isql-fb -q -user SYSDBA "$db")
grep -q ADMINISTRADOR <<<"$admin"

before=$(stat -c %Y "$db")
second=$(bash "$script" dravik backoffice/dravik)
if grep -q 'Creando' <<<"$second"; then echo "existing database created again" >&2; exit 1; fi
[ "$(stat -c %Y "$db")" = "$before" ]
[ "$second" = 'programa iniciado' ]
rm -rf "$work"
