#!/usr/bin/env bash
# Builds and starts the till Solmarin on the default database, creating it when missing (run-program.sh).
set -euo pipefail
exec bash "$(dirname "$0")/run-program.sh" solmarin pos/solmarin
