#!/usr/bin/env bash
# A private Firebird server for tests: its own root folder, security database and lock folder,
# listening on 127.0.0.1 only, so it never touches a system server or the embedded engine's locks.
#   fbserver.sh start DIR PORT   (SYSDBA password: $FBSERVER_PASSWORD, or a random one; kept in DIR/SYSDBA.password)
#   fbserver.sh stop DIR
set -euo pipefail

fb_lib=/usr/lib/x86_64-linux-gnu/firebird/3.0
server=/usr/sbin/firebird

usage() { echo "uso: $0 start DIR PORT | stop DIR" >&2; exit 2; }

stop_server() {
    local dir=$1 pid
    [ -f "$dir/firebird.pid" ] || return 0
    pid=$(cat "$dir/firebird.pid")
    if kill -0 "$pid" 2>/dev/null; then
        kill "$pid"
        for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
        kill -0 "$pid" 2>/dev/null && kill -9 "$pid"
    fi
    rm -f "$dir/firebird.pid"
}

port_open() { (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null; }

start_server() {
    local dir=$1 port=$2
    mkdir -p "$dir/lock"
    dir=$(cd "$dir" && pwd)
    stop_server "$dir"
    rm -rf "${dir:?}/lock" && mkdir -p "$dir/lock"
    # Another build's test run may hold the port for a few seconds.
    for _ in $(seq 60); do port_open "$port" || break; sleep 0.5; done
    if port_open "$port"; then
        echo "fbserver: el puerto $port ya está en uso" >&2
        exit 1
    fi

    # The root holds the configuration and messages; plugins and intl come from the installed engine.
    ln -sfn "$fb_lib/firebird.msg" "$dir/firebird.msg"
    ln -sfn "$fb_lib/plugins.conf" "$dir/plugins.conf"
    ln -sfn "$fb_lib/plugins" "$dir/plugins"
    ln -sfn "$fb_lib/intl" "$dir/intl"
    cat >"$dir/firebird.conf" <<CONF
RemoteServicePort = $port
RemoteBindAddress = 127.0.0.1
SecurityDatabase = $dir/security3.fdb
AuthServer = Srp
UserManager = Srp
ServerMode = Super
DatabaseAccess = Full
CONF
    cat >"$dir/databases.conf" <<CONF
security.db = $dir/security3.fdb
CONF

    local password=${FBSERVER_PASSWORD:-}
    if [ -z "$password" ]; then
        password=$(head -c 12 /dev/urandom | od -An -tx1 | tr -d ' \n')
    fi
    rm -f "$dir/security3.fdb"
    # The embedded engine, pointed at this root, creates the security database and its SYSDBA.
    FIREBIRD=$dir FIREBIRD_LOCK=$dir/lock isql-fb -q -user SYSDBA >"$dir/setup.log" 2>&1 <<SQL
create database '$dir/security3.fdb';
create or alter user SYSDBA password '$password' using plugin Srp;
commit;
SQL
    (umask 077; printf '%s\n' "$password" >"$dir/SYSDBA.password")

    FIREBIRD=$dir FIREBIRD_LOCK=$dir/lock setsid "$server" >"$dir/server.log" 2>&1 </dev/null &
    echo $! >"$dir/firebird.pid"
    for _ in $(seq 100); do
        if port_open "$port"; then
            echo "fbserver: escuchando en 127.0.0.1:$port (raíz $dir)"
            return 0
        fi
        kill -0 "$(cat "$dir/firebird.pid")" 2>/dev/null || break
        sleep 0.1
    done
    echo "fbserver: el servidor no arrancó; ver $dir/server.log y $dir/setup.log" >&2
    cat "$dir/setup.log" "$dir/server.log" >&2 || true
    stop_server "$dir"
    exit 1
}

case "${1:-}" in
start) [ $# -eq 3 ] || usage; start_server "$2" "$3" ;;
stop) [ $# -eq 2 ] || usage; [ -d "$2" ] && stop_server "$(cd "$2" && pwd)"; exit 0 ;;
*) usage ;;
esac
