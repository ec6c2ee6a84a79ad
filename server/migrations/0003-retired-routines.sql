-- Version 3: routines that earlier releases loaded and this one no longer
-- has. The routine files create only what exists, so what is gone is
-- dropped here, once. Quick on any data: no table is touched.
DROP FUNCTION IF EXISTS kinerja_fn_server;
DROP FUNCTION IF EXISTS kinerja_fn_server_mulai;
DROP FUNCTION IF EXISTS kinerja_fn_pemanggil_sesi;
DROP FUNCTION IF EXISTS kinerja_fn_registrasi_koneksi;
DROP FUNCTION IF EXISTS kinerja_fn_maintenance;
DROP FUNCTION IF EXISTS kinerja_fn_pemegang_jabatan;
DROP FUNCTION IF EXISTS kinerja_fn_jabatan_atasan;
DROP FUNCTION IF EXISTS kinerja_fn_menit_hari;
DROP FUNCTION IF EXISTS kinerja_fn_boleh_verifikasi;
DROP FUNCTION IF EXISTS kinerja_fn_boleh_validasi;
DROP PROCEDURE IF EXISTS kinerja_plt_cek_bentrok;
DROP PROCEDURE IF EXISTS kinerja_aktivitas_tinjau;
DROP TRIGGER IF EXISTS kinerja_aktivitas_progress_insert;
DROP TRIGGER IF EXISTS kinerja_aktivitas_progress_update;
DROP TRIGGER IF EXISTS kinerja_aktivitas_progress_delete;
DROP TRIGGER IF EXISTS kinerja_aktivitas_tunggu_insert;
DROP TRIGGER IF EXISTS kinerja_aktivitas_tunggu_update;
DROP TRIGGER IF EXISTS kinerja_aktivitas_tunggu_delete;
