-- Version 4: a superior's figures kept at write time instead of counted at
-- login. Both tables are filled by the routines (kinerja_atasan_hitung_bangun,
-- run by routine-data.sql after every load of the routines), so this file
-- only creates them. Quick on any data: two empty tables.

-- Per superior and day: the direct subordinates' unverified activities by
-- the day of input (jenis 1) and the two-level subordinates' verified,
-- unvalidated ones by the day of verification (jenis 2), as the superior
-- map (kinerja_atasan_peta) leads them. Kept by the triggers on aktivitas
-- and rebuilt whole when the map changes.
CREATE TABLE IF NOT EXISTS kinerja_atasan_tunggu (
  atasan CHAR(18)         NOT NULL,
  jenis  TINYINT UNSIGNED NOT NULL COMMENT '1 unverified by day of input, 2 unvalidated by day of verification',
  hari   DATE             NOT NULL,
  jumlah INT              NOT NULL DEFAULT 0,
  PRIMARY KEY (atasan, jenis, hari)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Per superior: how many direct and two-level subordinates the map gives,
-- rebuilt with the map.
CREATE TABLE IF NOT EXISTS kinerja_atasan_jumlah (
  atasan      CHAR(18) NOT NULL,
  langsung    INT      NOT NULL DEFAULT 0,
  dua_tingkat INT      NOT NULL DEFAULT 0,
  PRIMARY KEY (atasan)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
