#!/usr/bin/env bash
# scripts/create-database.sh: a generated code is printed, a given one is stored protected, an existing
# file is refused.  create_database_test.sh SCRIPT TOOL WORKDIR
set -euo pipefail
script=$1 tool=$2 work=$3
rm -rf "$work" && mkdir -p "$work"
export TV_CREATEDB=$tool

out=$(bash "$script" "$work/generated.fdb")
echo "$out"
echo "$out" | grep -Eq 'Código del administrador: [0-9]{8}$'

given=$(bash "$script" "$work/given.fdb" 'Secreto-1')
if echo "$given" | grep -q 'Secreto-1'; then echo "given code printed" >&2; exit 1; fi
stored=$(echo "SELECT CODIGO FROM CAJEROS WHERE ID = 1;" | isql-fb -q -user SYSDBA "$work/given.fdb")
echo "$stored" | grep -q '\$argon2id\$'
if echo "$stored" | grep -q 'Secreto-1'; then echo "code stored in clear" >&2; exit 1; fi

if bash "$script" "$work/given.fdb" 'Otro' 2>/dev/null; then echo "existing file overwritten" >&2; exit 1; fi
rm -rf "$work"
