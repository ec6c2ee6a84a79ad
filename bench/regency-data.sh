# The regency's data on its private server, shared by bench/regency.sh and
# bench/recap.sh (sourced after DIR, PORT, SCHEMA, ACCOUNT, pns, aktivitas
# and sql() are set): with REGENCY_KEEP=1 and the same figures the data of
# an earlier run is started and brought up to this release, otherwise it is
# generated anew. The server stops when the calling script exits.
regency_data() {
    if [ "${REGENCY_KEEP:-0}" = 1 ] && [ "$(cat "$DIR/generated" 2>/dev/null)" = "$pns $aktivitas" ]; then
        say "Starting the benchmark server on the data generated before"
        bash "$ROOT/scripts/dbserver.sh" start "$DIR" "$PORT"
        trap 'bash "$ROOT/scripts/dbserver.sh" stop "$DIR"' EXIT
        bash "$ROOT/scripts/dbload.sh" "$DIR/s" "$SCHEMA" upgrade "$ACCOUNT"
    else
        say "Starting the benchmark server"
        bash "$ROOT/scripts/dbserver.sh" fresh "$DIR" "$PORT"
        trap 'bash "$ROOT/scripts/dbserver.sh" stop "$DIR"' EXIT
        bash "$ROOT/scripts/dbload.sh" "$DIR/s" "$SCHEMA" fresh "$ACCOUNT"
        sql <"$ROOT/bench/regency.sql"
        say "Generating $pns servants and $aktivitas activities"
        # The triggers on aktivitas fill in names and mark changes, which a
        # generated year needs neither of; the routines' reload puts them back.
        sql -N -e "SELECT TRIGGER_NAME FROM information_schema.TRIGGERS
                    WHERE TRIGGER_SCHEMA = DATABASE() AND EVENT_OBJECT_TABLE = 'aktivitas'" |
            while read -r t; do sql -e "DROP TRIGGER \`$t\`"; done
        start=$(date +%s.%N)
        sql -e "CALL kinerja_skala_kabupaten($pns, $aktivitas)"
        end=$(date +%s.%N)
        awk -v a="$aktivitas" -v s="$start" -v e="$end" \
            'BEGIN { printf "generated in %.1f s: %.0f activities/s\n", e - s, a / (e - s) }'
        # The generator runs as root; the routines' check wants none such left.
        # Without its triggers the kept list of work waiting for validation
        # missed the year: emptied, the reload fills it again.
        sql -e "DROP PROCEDURE kinerja_skala_kabupaten;
                DELETE FROM kinerja_validasi_tunggu; DELETE FROM kinerja_validasi_tunggu_sejak"
        bash "$ROOT/scripts/dbload.sh" "$DIR/s" "$SCHEMA" routines "$ACCOUNT"
        sql -e "ANALYZE TABLE aktivitas, cache_pns, jabatan, plt, delegasi" >/dev/null
        echo "$pns $aktivitas" >"$DIR/generated"
    fi
}
