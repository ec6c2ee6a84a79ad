-- The printable monthly activity report of one civil servant, as the
-- regional offices file it. The percentages come from kinerja_progress_get,
-- as on the dashboard; this procedure gives everything else.
SET NAMES utf8mb4;

DELIMITER $$

-- Two results for a servant and a period ("yyyymm"):
-- 1. one header row: the regency, agency, unit, name, NIP, rank, position,
--    the period in words, the direct superior (name, NIP, position) as the
--    signature block names them, the counts of the month's activities per
--    type, and the minutes of the hourly progress figures (target,
--    recognised in all and per type; NULL while none are computed);
-- 2. the month's activities by day, oldest first, with their status words.
-- Only the servant and the direct superior may print it: the superior two
-- levels up validates, but files no report for someone else's staff.
DROP PROCEDURE IF EXISTS kinerja_laporan_bulanan $$
CREATE PROCEDURE kinerja_laporan_bulanan(IN var_nip VARCHAR(40), IN var_periode VARCHAR(10))
    READS SQL DATA
BEGIN
    DECLARE v_pemanggil VARCHAR(18) DEFAULT kinerja_fn_pemanggil_nip();
    DECLARE v_nip VARCHAR(40) DEFAULT TRIM(COALESCE(var_nip, ''));
    DECLARE v_atasan CHAR(18) DEFAULT NULL;
    DECLARE v_awal DATETIME;
    DECLARE v_akhir DATETIME;
    IF v_pemanggil IS NULL THEN
        CALL kinerja_wajib_login();
    END IF;
    IF v_pemanggil <> v_nip THEN
        CALL kinerja_wajib_atasan(v_nip, 1);
    END IF;
    IF var_periode IS NULL OR var_periode NOT REGEXP '^[0-9]{4}(0[1-9]|1[0-2])$' THEN
        CALL kinerja_tolak('Periode tidak valid');
    END IF;
    IF NOT EXISTS (SELECT 1 FROM cache_pns WHERE nip = v_nip) THEN
        CALL kinerja_tolak('PNS tidak dikenal');
    END IF;
    SET v_atasan = kinerja_fn_atasan_kini(v_nip);
    SET v_awal = STR_TO_DATE(CONCAT(var_periode, '01'), '%Y%m%d');
    SET v_akhir = v_awal + INTERVAL 1 MONTH;
    -- by the server's clock, whatever the client's says
    IF v_awal > CURDATE() THEN
        CALL kinerja_tolak('Periode belum berjalan');
    END IF;

    SELECT COALESCE(NULLIF(TRIM(kinerja_fn_setting('nama_pemerintah_daerah')), ''),
                    'Pemerintah Kabupaten Kelordan') AS nama_pemda,
           COALESCE(NULLIF(TRIM(kinerja_fn_setting('tempat_laporan')), ''), 'Kelordan') AS tempat,
           CONCAT(DAY(CURDATE()), ' ', ELT(MONTH(CURDATE()), 'Januari', 'Februari', 'Maret', 'April', 'Mei', 'Juni',
                                           'Juli', 'Agustus', 'September', 'Oktober', 'November', 'Desember'),
                  ' ', YEAR(CURDATE())) AS tanggal_cetak,
           TRIM(p.nama_induk) AS nama_induk, p.nama_unit, p.nama_lengkap, p.nip,
           COALESCE(CONCAT(g.pangkat, ' (', g.golongan, ')'), '-') AS pangkat,
           p.nama_jabatan,
           var_periode AS periode,
           CONCAT(ELT(MONTH(v_awal), 'Januari', 'Februari', 'Maret', 'April', 'Mei', 'Juni', 'Juli', 'Agustus',
                      'September', 'Oktober', 'November', 'Desember'), ' ', YEAR(v_awal)) AS periode_x,
           COALESCE(a.nama_lengkap, '') AS nama_atasan, COALESCE(a.nip, '') AS nip_atasan,
           COALESCE(a.nama_jabatan, '') AS jabatan_atasan,
           CAST(n.utama AS CHAR) AS jumlah_utama, CAST(n.tambahan AS CHAR) AS jumlah_tambahan,
           CAST(n.lainnya AS CHAR) AS jumlah_lainnya, CAST(n.semua AS CHAR) AS jumlah_aktivitas,
           -- minutes as plain numbers (480, not 480.00)
           CAST(k.target_menit AS CHAR) AS target_menit,
           TRIM(TRAILING '.' FROM TRIM(TRAILING '0' FROM k.menit_diakui)) AS menit_diakui,
           TRIM(TRAILING '.' FROM TRIM(TRAILING '0' FROM k.menit_all)) AS menit_all,
           TRIM(TRAILING '.' FROM TRIM(TRAILING '0' FROM k.menit_utama)) AS menit_utama,
           TRIM(TRAILING '.' FROM TRIM(TRAILING '0' FROM k.menit_tambahan)) AS menit_tambahan,
           TRIM(TRAILING '.' FROM TRIM(TRAILING '0' FROM k.menit_lainnya)) AS menit_lainnya,
           DATE_FORMAT(k.tanggal_progress, '%Y-%m-%d %H:%i:%s') AS tanggal_progress
      FROM cache_pns p
      LEFT JOIN golongan g ON g.id = p.golongan_id
      LEFT JOIN cache_pns a ON a.nip = v_atasan
      LEFT JOIN kinerja_progress k ON k.nip = p.nip AND k.periode = var_periode
      -- the servant's month: one range of the primary key
      CROSS JOIN (SELECT COALESCE(SUM(jenis_jabatan = 'Utama'), 0) AS utama,
                         COALESCE(SUM(jenis_jabatan = 'Tambahan'), 0) AS tambahan,
                         COALESCE(SUM(jenis_jabatan = 'Lainnya'), 0) AS lainnya,
                         COUNT(*) AS semua
                    FROM aktivitas
                   WHERE nip = v_nip AND tanggal_aktivitas >= v_awal AND tanggal_aktivitas < v_akhir) n
     WHERE p.nip = v_nip;

    SELECT DATE_FORMAT(a.tanggal_aktivitas, '%Y-%m-%d') AS tanggal_aktivitas, a.jenis_jabatan, a.rincian_tugas,
           a.deskripsi, CAST(a.volume AS CHAR) AS volume, a.satuan, CAST(a.bobot_skr AS CHAR) AS bobot_skr,
           COALESCE(s.status_deskripsi, a.status) AS status_deskripsi
      FROM aktivitas a
      LEFT JOIN aktivitas_status s ON s.kode = a.status
     WHERE a.nip = v_nip AND a.tanggal_aktivitas >= v_awal AND a.tanggal_aktivitas < v_akhir
     ORDER BY a.tanggal_aktivitas, a.id;
END $$

-- The agencies whose monthly recap the caller may ask for: every agency for
-- an Admin System, the own one for an Admin SKPD or Admin Sektira, none for
-- anybody else (a head asks for the own subordinates, var_induk '').
DROP PROCEDURE IF EXISTS kinerja_rekap_unit_skpd $$
CREATE PROCEDURE kinerja_rekap_unit_skpd()
    READS SQL DATA
BEGIN
    DECLARE v_level VARCHAR(40) DEFAULT kinerja_fn_pemanggil_level();
    DECLARE v_induk VARCHAR(20) DEFAULT NULL;
    IF v_level IS NULL THEN
        CALL kinerja_wajib_login();
    END IF;
    SELECT induk_id INTO v_induk FROM cache_pns WHERE nip = kinerja_fn_pemanggil_nip();
    SELECT u.id AS induk_id, TRIM(u.nama_unit) AS nama_induk
      FROM unit u
     WHERE u.induk_id IS NULL
       AND (v_level = BINARY 'Admin System'
            OR (FIND_IN_SET(BINARY v_level, BINARY 'Admin SKPD,Admin Sektira') > 0 AND u.id = v_induk))
     ORDER BY TRIM(u.nama_unit), u.id;
END $$

-- "Rekap Bulanan Unit": every serving servant of a scope for a month
-- ("yyyymm"), with the kept progress figures, the quality grades, the
-- month's activities by status, the unverified ones and the age in days of
-- the oldest of them, and whether the superior has graded the month.
-- The scope follows the bound caller: var_induk names an agency, which an
-- Admin System may ask for any of, an Admin SKPD or Admin Sektira only for
-- the own; an empty var_induk asks for everybody below the caller (the
-- superior map followed down to the end). Three results:
-- 1. one row per servant, by name;
-- 2. one row of totals (averages over the servants with kept figures);
-- 3. the progress bands of the recognised share, always all six, in order.
DROP PROCEDURE IF EXISTS kinerja_rekap_unit $$
CREATE PROCEDURE kinerja_rekap_unit(IN var_periode VARCHAR(10), IN var_induk VARCHAR(40))
    MODIFIES SQL DATA
BEGIN
    DECLARE v_pemanggil VARCHAR(18) DEFAULT kinerja_fn_pemanggil_nip();
    DECLARE v_level VARCHAR(40) DEFAULT kinerja_fn_pemanggil_level();
    DECLARE v_induk VARCHAR(40) DEFAULT TRIM(COALESCE(var_induk, ''));
    DECLARE v_induk_sendiri VARCHAR(20) DEFAULT NULL;
    DECLARE v_awal DATETIME;
    DECLARE v_akhir DATETIME;
    IF v_pemanggil IS NULL OR v_level IS NULL THEN
        CALL kinerja_wajib_login();
    END IF;
    IF var_periode IS NULL OR var_periode NOT REGEXP '^[0-9]{4}(0[1-9]|1[0-2])$' THEN
        CALL kinerja_tolak('Periode tidak valid');
    END IF;
    SET v_awal = STR_TO_DATE(CONCAT(var_periode, '01'), '%Y%m%d');
    SET v_akhir = v_awal + INTERVAL 1 MONTH;
    IF v_awal > CURDATE() THEN
        CALL kinerja_tolak('Periode belum berjalan');
    END IF;

    DROP TEMPORARY TABLE IF EXISTS tmp_rekap_nip;
    CREATE TEMPORARY TABLE tmp_rekap_nip (nip CHAR(18) NOT NULL PRIMARY KEY) ENGINE = MEMORY;
    IF v_induk <> '' THEN
        SELECT induk_id INTO v_induk_sendiri FROM cache_pns WHERE nip = v_pemanggil;
        IF NOT (v_level = BINARY 'Admin System'
                OR FIND_IN_SET(BINARY v_level, BINARY 'Admin SKPD,Admin Sektira') > 0) THEN
            CALL kinerja_tolak('Hak akses tidak cukup');
        END IF;
        IF NOT EXISTS (SELECT 1 FROM unit WHERE id = v_induk AND induk_id IS NULL) THEN
            CALL kinerja_tolak('SKPD tidak dikenal');
        END IF;
        IF v_level <> BINARY 'Admin System' AND NOT (v_induk_sendiri <=> v_induk) THEN
            CALL kinerja_tolak('Bukan SKPD pengguna ini');
        END IF;
        INSERT INTO tmp_rekap_nip (nip)
        SELECT nip FROM cache_pns WHERE induk_id = v_induk AND status_pns = 'aktif';
    ELSE
        CALL kinerja_atasan_peta_pastikan();
        -- UNION (not ALL) ends the walk at a servant met before, should the
        -- map ever hold a circle.
        INSERT INTO tmp_rekap_nip (nip)
        WITH RECURSIVE b (nip) AS (
            SELECT m.nip FROM kinerja_atasan_peta m WHERE m.atasan = v_pemanggil AND m.nip <> v_pemanggil
            UNION
            SELECT m.nip FROM kinerja_atasan_peta m JOIN b ON m.atasan = b.nip WHERE m.nip <> v_pemanggil)
        SELECT b.nip FROM b JOIN cache_pns p ON p.nip = b.nip AND p.status_pns = 'aktif';
        IF NOT EXISTS (SELECT 1 FROM tmp_rekap_nip) THEN
            CALL kinerja_tolak('Tidak ada bawahan untuk direkap');
        END IF;
    END IF;

    -- The month of each servant: one range of the primary key (nip, day).
    DROP TEMPORARY TABLE IF EXISTS tmp_rekap_akt;
    CREATE TEMPORARY TABLE tmp_rekap_akt (
        nip CHAR(18) NOT NULL PRIMARY KEY, belum INT NOT NULL, setuju INT NOT NULL, sistem INT NOT NULL,
        tolak INT NOT NULL, semua INT NOT NULL, tertua DATETIME NULL) ENGINE = MEMORY;
    INSERT INTO tmp_rekap_akt (nip, belum, setuju, sistem, tolak, semua, tertua)
    SELECT a.nip, SUM(a.status = '0'), SUM(a.status IN ('accepted', 'accepted_by_spv')),
           SUM(a.status = 'accepted_by_system'), SUM(a.status IN ('rejected', 'rejected_by_spv')), COUNT(*),
           MIN(IF(a.status = '0', a.tanggal_input, NULL))
      FROM tmp_rekap_nip t
      STRAIGHT_JOIN aktivitas a ON a.nip = t.nip AND a.tanggal_aktivitas >= v_awal AND a.tanggal_aktivitas < v_akhir
     GROUP BY a.nip;

    DROP TEMPORARY TABLE IF EXISTS tmp_rekap;
    CREATE TEMPORARY TABLE tmp_rekap (
        nip CHAR(18) NOT NULL PRIMARY KEY, nama_lengkap VARCHAR(150) NOT NULL, nama_jabatan VARCHAR(200) NOT NULL,
        nama_unit VARCHAR(200) NOT NULL, diakui DECIMAL(9,2) NULL, semua DECIMAL(9,2) NULL,
        utama DECIMAL(9,2) NULL, tambahan DECIMAL(9,2) NULL, lainnya DECIMAL(9,2) NULL, ah2 DECIMAL(9,2) NULL,
        ketepatan INT NULL, kecepatan INT NULL, n_belum INT NOT NULL, n_setuju INT NOT NULL,
        n_sistem INT NOT NULL, n_tolak INT NOT NULL, n_semua INT NOT NULL, tertua INT NULL,
        pita TINYINT NOT NULL) ENGINE = MEMORY;
    INSERT INTO tmp_rekap
    SELECT p.nip, p.nama_lengkap, p.nama_jabatan, p.nama_unit, g.persen_diakui, g.persen_all, g.persen_utama,
           g.persen_tambahan, g.persen_lainnya, h.ah2, k.ketepatan, k.kecepatan,
           COALESCE(n.belum, 0), COALESCE(n.setuju, 0), COALESCE(n.sistem, 0), COALESCE(n.tolak, 0),
           COALESCE(n.semua, 0), DATEDIFF(CURDATE(), n.tertua),
           CASE WHEN g.nip IS NULL THEN 6 WHEN g.persen_diakui < 25 THEN 1 WHEN g.persen_diakui < 50 THEN 2
                WHEN g.persen_diakui < 75 THEN 3 WHEN g.persen_diakui < 100 THEN 4 ELSE 5 END
      FROM tmp_rekap_nip t
      JOIN cache_pns p ON p.nip = t.nip
      LEFT JOIN kinerja_progress g ON g.nip = t.nip AND g.periode = var_periode
      LEFT JOIN kinerja_progress_ah2 h ON h.nip = t.nip AND h.periode = var_periode
      LEFT JOIN kualitas_mutu k ON k.nip = t.nip AND k.periode = var_periode
      LEFT JOIN tmp_rekap_akt n ON n.nip = t.nip;

    SELECT nip, nama_lengkap, nama_jabatan, nama_unit,
           COALESCE(CAST(diakui AS CHAR), '') AS persen_diakui, COALESCE(CAST(semua AS CHAR), '') AS persen_all,
           COALESCE(CAST(utama AS CHAR), '') AS persen_utama,
           COALESCE(CAST(tambahan AS CHAR), '') AS persen_tambahan,
           COALESCE(CAST(lainnya AS CHAR), '') AS persen_lainnya, COALESCE(CAST(ah2 AS CHAR), '') AS ah2,
           COALESCE(CAST(ketepatan AS CHAR), '') AS ketepatan, COALESCE(CAST(kecepatan AS CHAR), '') AS kecepatan,
           CAST(n_belum AS CHAR) AS jumlah_belum, CAST(n_setuju AS CHAR) AS jumlah_disetujui,
           CAST(n_sistem AS CHAR) AS jumlah_sistem, CAST(n_tolak AS CHAR) AS jumlah_ditolak,
           CAST(n_semua AS CHAR) AS jumlah_aktivitas, COALESCE(CAST(tertua AS CHAR), '') AS tertua_hari,
           IF(ketepatan IS NULL, 'Belum', 'Sudah') AS dinilai
      FROM tmp_rekap
     ORDER BY nama_lengkap, nip;

    SELECT CAST(COUNT(*) AS CHAR) AS jumlah_pns,
           CAST(COUNT(diakui) AS CHAR) AS jumlah_berprogress,
           COALESCE(CAST(ROUND(AVG(diakui), 2) AS CHAR), '') AS rata_diakui,
           COALESCE(CAST(ROUND(AVG(semua), 2) AS CHAR), '') AS rata_all,
           COALESCE(CAST(ROUND(AVG(ah2), 2) AS CHAR), '') AS rata_ah2,
           CAST(COALESCE(SUM(n_belum), 0) AS CHAR) AS jumlah_belum,
           CAST(COALESCE(SUM(n_setuju), 0) AS CHAR) AS jumlah_disetujui,
           CAST(COALESCE(SUM(n_sistem), 0) AS CHAR) AS jumlah_sistem,
           CAST(COALESCE(SUM(n_tolak), 0) AS CHAR) AS jumlah_ditolak,
           CAST(COALESCE(SUM(n_semua), 0) AS CHAR) AS jumlah_aktivitas,
           COALESCE(CAST(MAX(tertua) AS CHAR), '') AS tertua_hari,
           CAST(COUNT(ketepatan) AS CHAR) AS jumlah_dinilai
      FROM tmp_rekap;

    SELECT CAST(b.pita AS CHAR) AS pita, b.label, CAST(COUNT(r.nip) AS CHAR) AS jumlah
      FROM (SELECT 1 AS pita, '< 25 %' AS label UNION ALL SELECT 2, '25 - < 50 %' UNION ALL SELECT 3, '50 - < 75 %'
            UNION ALL SELECT 4, '75 - < 100 %' UNION ALL SELECT 5, '>= 100 %' UNION ALL SELECT 6, 'Belum dihitung') b
      LEFT JOIN tmp_rekap r ON r.pita = b.pita
     GROUP BY b.pita, b.label
     ORDER BY b.pita;
END $$

DELIMITER ;
