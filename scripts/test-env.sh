# Sourced by test.sh right before ctest. As root, starts a throwaway PostgreSQL cluster in a temporary folder
# (run as the postgres user) and exports IDLECATS_TEST_PG for the back-end tests; an EXIT trap of the sourcing
# shell stops it and removes the folder. Without root or PostgreSQL the PostgreSQL tests skip themselves.

idlecats_pg_start() {
  local bin dir port attempt
  [ "$(id -u)" -eq 0 ] || { echo "test-env: not root, PostgreSQL tests will skip"; return 0; }
  command -v pg_config >/dev/null || { echo "test-env: no pg_config, PostgreSQL tests will skip"; return 0; }
  bin="$(pg_config --bindir)"
  [ -x "$bin/initdb" ] || { echo "test-env: no initdb in $bin, PostgreSQL tests will skip"; return 0; }
  id postgres >/dev/null 2>&1 || { echo "test-env: no postgres user, PostgreSQL tests will skip"; return 0; }
  dir="$(mktemp -d /tmp/idlecats-pg.XXXXXX)"
  chown postgres:postgres "$dir"
  chmod 700 "$dir"
  IDLECATS_PG_DIR="$dir"
  IDLECATS_PG_BIN="$bin"
  trap idlecats_pg_stop EXIT
  if ! runuser -u postgres -- "$bin/initdb" -D "$dir/data" -A trust -U postgres -E UTF8 --no-sync >"$dir/initdb.log" 2>&1; then
    echo "test-env: initdb failed, PostgreSQL tests will skip"; cat "$dir/initdb.log"; return 0
  fi
  for attempt in 1 2 3 4 5 6 7 8 9 10; do
    port=$((20000 + RANDOM % 40000))
    (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null && continue  # taken
    if runuser -u postgres -- "$bin/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 30 \
        -o "-p $port -k $dir -c listen_addresses=127.0.0.1 -c max_connections=300" start >/dev/null; then
      export IDLECATS_TEST_PG="postgresql://postgres@127.0.0.1:$port/postgres"
      echo "test-env: PostgreSQL test cluster on port $port"
      return 0
    fi
  done
  echo "test-env: PostgreSQL did not start, PostgreSQL tests will skip"; tail -5 "$dir/server.log" || true
}

idlecats_pg_stop() {
  if [ -n "${IDLECATS_PG_DIR:-}" ] && [ -d "$IDLECATS_PG_DIR/data" ]; then
    runuser -u postgres -- "$IDLECATS_PG_BIN/pg_ctl" -D "$IDLECATS_PG_DIR/data" -m immediate -w stop >/dev/null 2>&1 || true
  fi
  [ -n "${IDLECATS_PG_DIR:-}" ] && rm -rf "$IDLECATS_PG_DIR"
  return 0
}

idlecats_pg_start
