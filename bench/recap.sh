#!/usr/bin/env bash
# "Rekap Bulanan Unit" of the largest agency at a regency's scale, beside a
# bare SELECT of the same figures from the same run (bench_recap.cpp).
#   bash bench/recap.sh [PNS] [ACTIVITIES] [RUNS]
#   defaults: 10000 servants, 10500000 activities, 5 runs
# The data is bench/regency.sh's: with REGENCY_KEEP=1 and the same figures
# it reuses what regency.sh (or an earlier run of this script) generated in
# build/regency-db, otherwise it generates it the same way. Its private
# server listens on 127.0.0.1:30347, or on REGENCY_PORT.
source "$(dirname "${BASH_SOURCE[0]}")/../scripts/common.sh"

pns="${1:-10000}"
aktivitas="${2:-10500000}"
runs="${3:-5}"
install_missing
configure
cmake --build "$BUILD" --target bench_recap -j "$(nproc)"

DIR="$BUILD/regency-db"
PORT="${REGENCY_PORT:-30347}"
SCHEMA=tarvesa_regency
export TARVESA_DB_BUFFER_POOL="${TARVESA_DB_BUFFER_POOL:-6G}" TARVESA_DB_LOG_FILE="${TARVESA_DB_LOG_FILE:-1G}"
ACCOUNT="$BUILD/server/app-account.sql"
PASSWORD="$(sed -n 's/^TARVESA_DB_PASSWORD:STRING=//p' "$BUILD/CMakeCache.txt")"
sql() { mariadb --no-defaults --default-character-set=utf8mb4 -uroot --socket="$DIR/s" "$SCHEMA" "$@"; }

source "$ROOT/bench/regency-data.sh"
regency_data

period=$(date -d "$(date +%Y-%m-01) -1 month" +%Y%m)
agency=$(sql -N -e "SELECT induk_id FROM cache_pns WHERE status_pns = 'aktif'
                     GROUP BY induk_id ORDER BY COUNT(*) DESC, induk_id LIMIT 1")
say "Kept figures of $period, and an Admin SKPD of $agency with a session"
sql -e "CALL kinerja_progress_hitung('$period')" >/dev/null
# A tenth of the agency graded, so the grades' join has rows to find.
sql -e "INSERT IGNORE INTO kualitas_mutu (nip, nip_penilai, periode, ketepatan, kecepatan, tanggal_input)
        SELECT p.nip, p.nip, '$period', 80, 85, NOW() FROM cache_pns p
         WHERE p.induk_id = '$agency' AND CAST(RIGHT(p.nip, 4) AS UNSIGNED) % 10 = 0"
admin=$(sql -N -e "SELECT nip FROM cache_pns WHERE induk_id = '$agency' ORDER BY nip LIMIT 1")
sql -e "INSERT INTO kinerja_user (nip, pass, level) VALUES ('$admin', MD5('rekap'), '3')
          ON DUPLICATE KEY UPDATE level = '3';
        INSERT INTO kinerja_sesi (token_sha2, nip, access_level, tanggal_terbit, tanggal_pakai) VALUES
          (SHA2('regency-recap', 256), '$admin', '3', NOW(), NOW() + INTERVAL 1 DAY)
        ON DUPLICATE KEY UPDATE tanggal_pakai = NOW() + INTERVAL 1 DAY, tanggal_cabut = NULL"

say "Recap of $agency, $period ($runs runs each, interleaved)"
"$BUILD/bench/bench_recap" "$PORT" "$SCHEMA" "$PASSWORD" "$runs" "$period" "$agency" regency-recap
