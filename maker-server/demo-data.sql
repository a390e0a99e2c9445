-- Demo data: logins, customers, the price master, short codes, Trevo cabinet parts, a year of
-- order history and quotation requests. Dates are relative to the time of loading.
-- Demo passwords are listed in README.md; they exist only in this throw-away database.

\set ON_ERROR_STOP 1
SET client_min_messages = warning;

INSERT INTO apcontrol (id, talvo_start, ec70_start) VALUES (1, '1', '1');

-- ---------------------------------------------------------------------------------------------
-- Customers and logins
-- ---------------------------------------------------------------------------------------------
INSERT INTO vezoruri.m_customer (subsidiary_code, customer_code, customer_name_native1,
  default_order_pic_department_native, default_order_pic_name_native, tel, fax) VALUES
  ('HJP', '201563', '株式会社ミナセ精機', '生産技術部', '杉浦 健太', '052-555-0141', '052-555-0142'),
  ('HJP', '304418', 'トキワ自動機工業株式会社', '設計課', '早川 由紀', '06-5555-0730', '06-5555-0731');

SELECT velto_auth.set_user('orvo.demo', 'orvo-demo-1', '10001234', '杉浦 健太', '生産技術部',
  '052-555-0141', '052-555-0142', 'sugiura@minase-seiki.example', '111', '201563', false);
SELECT velto_auth.set_user('orvo.demo2', 'orvo-demo-2', '10005678', '早川 由紀', '設計課',
  '06-5555-0730', '06-5555-0731', 'hayakawa@tokiwa-jidouki.example', '101', '304418', false);
SELECT velto_auth.set_user('ec.demo', 'ec-demo-1', '20009876', '森下 直樹', '開発部',
  '045-555-0198', '', 'morishita@ec-member.example', '110', '', false);
-- a login the throttling test locks and unlocks
SELECT velto_auth.set_user('lock.demo', 'lock-demo-1', '10005678', '早川 由紀', '設計課',
  '06-5555-0730', '06-5555-0731', 'lock-test@tokiwa-jidouki.example', '101', '304418', false);
SELECT velto_auth.set_user('admin.demo', 'admin-demo-1', '90000001', '管理者', '営業技術',
  '03-5555-0100', '03-5555-0101', 'velto-admin@holven.example', '11115', '', true);

-- ---------------------------------------------------------------------------------------------
-- Price master for the sample catalogue
-- ---------------------------------------------------------------------------------------------
INSERT INTO velto_calcprice_pkg.price_setting (name, value) VALUES
  ('SITANKA_RATE', 0.62),      -- purchase price share of the selling price
  ('STOCK_RATE', 0.85),        -- stock list price share of the one-piece price
  ('TREVO_FLAT', 800),         -- Trevo machining: flat surcharge per part
  ('TREVO_PER_FIELD', 300),    -- Trevo machining: surcharge per machining field
  ('TREVO_DAYS', 2);           -- Trevo machining: extra working days

INSERT INTO velto_calcprice_pkg.price_band (band_set, band_no, nummin, nummax, rate, days) VALUES
  ('PLATE', 1,   1,   1, 1.00, 3), ('PLATE', 2,   2,   4, 0.94, 3), ('PLATE', 3,   5,   9, 0.88, 4),
  ('PLATE', 4,  10,  19, 0.82, 5), ('PLATE', 5,  20,  49, 0.76, 6), ('PLATE', 6,  50,  99, 0.71, 8),
  ('PLATE', 7, 100, 199, 0.66, 10),
  ('ROUND', 1,   1,   1, 1.00, 4), ('ROUND', 2,   2,   4, 0.93, 4), ('ROUND', 3,   5,   9, 0.86, 5),
  ('ROUND', 4,  10,  19, 0.80, 6), ('ROUND', 5,  20,  49, 0.74, 8), ('ROUND', 6,  50,  99, 0.69, 10),
  ('ROUND', 7, 100, 299, 0.64, 12),
  ('MOUNT', 1,   1,   1, 1.00, 5), ('MOUNT', 2,   2,   4, 0.95, 5), ('MOUNT', 3,   5,   9, 0.90, 6),
  ('MOUNT', 4,  10,  19, 0.85, 7), ('MOUNT', 5,  20,  49, 0.80, 8), ('MOUNT', 6,  50,  99, 0.76, 10),
  ('MOUNT', 7, 100, 199, 0.72, 12);

-- size_expr: A, B, H, L, D, W in mm; plates count cm² (mm² / 100), round parts mm of length or
-- diameter; T multiplies the size in the thickness term (bearing holders: the bearing's bore).
INSERT INTO velto_calcprice_pkg.price_type
  (type_code, sinanm, size_expr, t_use, t_values, t_min, t_max, dim_min, dim_max, strict_fields, band_set) VALUES
  ('KPLA', 'プレート（標準板厚）', 'A*B/100', 'THICK', '{3,4.5,6,9,12,16,19,22,25}', 0, 99999, 10, 1000, true, 'PLATE'),
  ('KPLT', 'プレート（板厚指定）', 'A*B/100', 'THICK', NULL, 2, 50, 10, 1000, true, 'PLATE'),
  ('KPHL', '穴あきプレート', 'A*B/100', 'THICK', '{3,4.5,6,9,12,16,19,22,25}', 0, 99999, 20, 800, true, 'PLATE'),
  ('KLBR', 'L形ブラケット', '(A+B)*W/100', 'THICK', '{1.6,2.3,3.2,4.5,6}', 0, 99999, 10, 500, true, 'PLATE'),
  ('KSFT', '丸シャフト', 'L', 'THICK', NULL, 3, 80, 10, 1500, true, 'ROUND'),
  ('KBHD', 'ベアリングホルダー', 'A*B/100', 'BEARING', NULL, 0, 99999, 20, 400, true, 'ROUND'),
  ('KGRB', 'ギアブランク', 'N*M', 'THICK', NULL, 5, 100, 0.5, 400, true, 'ROUND'),
  ('KBLK', 'ブロック', 'A*B/100', 'THICK', NULL, 5, 200, 5, 600, true, 'PLATE'),
  ('KSPC', 'カラー・スペーサー', 'D*L/10', 'THICK', NULL, 2, 100, 2, 300, true, 'ROUND'),
  ('VSNM', 'センサ取付プレート', 'A*B/100', 'THICK', NULL, 1.6, 12, 10, 400, false, 'MOUNT'),
  ('VMTM', 'モータ取付プレート', 'A*B/100', 'THICK', NULL, 3, 25, 20, 500, false, 'MOUNT'),
  ('VCYM', 'シリンダ取付プレート', 'A*B/100', 'THICK', NULL, 3, 25, 20, 500, false, 'MOUNT');
-- VADI forms name no thickness (the standard codes VSNM6, VMTM9 and VCYM12 do); VADI motor
-- mounts give the width as W where the standard code has B
UPDATE velto_calcprice_pkg.price_type SET t_default = 6 WHERE type_code = 'VSNM';
UPDATE velto_calcprice_pkg.price_type SET t_default = 9, aliases = '{W=B}' WHERE type_code = 'VMTM';
UPDATE velto_calcprice_pkg.price_type SET t_default = 12 WHERE type_code = 'VCYM';

INSERT INTO velto_calcprice_pkg.price_option (type_code, letter, label, flat, per_value) VALUES
  ('KPHL', 'P', '穴ピッチ', 0, 0.5),
  ('KPHL', 'M', '穴', 180, 12),
  ('KGRB', 'H', '穴径', 150, 4),
  ('KBHD', 'H', '高さ', 0, 6),
  ('KBLK', 'H', '高さ', 0, 9),
  ('KSFT', 'C', '面取り', 60, 20),
  ('VSNM', 'H', '取付穴', 120, 3),
  ('VMTM', 'H', '取付穴', 160, 3),
  ('VCYM', 'H', '取付穴', 160, 3);

-- Per type and material: the type sets the base and the factors, the material multiplies them
-- and brings its supplier, extra days and stock class.
WITH t (type_code, base, size_f, thick_f) AS (VALUES
  ('KPLA', 600, 1.2, 0.30), ('KPLT', 750, 1.3, 0.32), ('KPHL', 800, 1.3, 0.30),
  ('KLBR', 900, 1.6, 0.45), ('KSFT', 700, 0.8, 0.25), ('KBHD', 1800, 2.0, 0.90),
  ('KGRB', 1500, 6.0, 0.20), ('KBLK', 900, 1.8, 0.40), ('KSPC', 350, 0.9, 0.15),
  ('VSNM', 950, 1.5, 0.35), ('VMTM', 1200, 1.6, 0.38), ('VCYM', 1200, 1.6, 0.38)),
m (material, factor, extra_days, siirecd) AS (VALUES
  ('SS400', 1.00, 0, '1201'), ('SPCC', 0.95, 0, '1201'), ('SCM435', 1.60, 2, '1305'),
  ('SUS304', 1.80, 1, '1402'), ('A5052', 1.25, 0, '1510'), ('C3604', 1.70, 2, '1620'),
  ('POM', 1.10, 1, '1733'))
INSERT INTO velto_calcprice_pkg.price_master
  (type_code, material, base_price, size_factor, thickness_factor, extra_days, siirecd,
   stock_class, stock_days)
SELECT t.type_code, m.material, round(t.base * m.factor), t.size_f * m.factor, t.thick_f * m.factor,
       m.extra_days, m.siirecd,
       CASE WHEN t.type_code IN ('KPLA', 'KPHL') AND m.material = 'SS400' THEN 'A'
            WHEN t.type_code IN ('KPLA', 'KPLT', 'KSFT') AND m.material = 'A5052' THEN 'B'
            WHEN t.type_code IN ('KSFT', 'KSPC') AND m.material = 'SUS304' THEN 'C'
            ELSE 'N' END,
       CASE WHEN m.material = 'SS400' THEN 1 WHEN m.material = 'A5052' THEN 2 ELSE 3 END
  FROM t CROSS JOIN m
 WHERE NOT (m.material = 'SPCC' AND t.type_code IN ('KSFT', 'KBHD', 'KGRB', 'KBLK', 'KSPC'))
   AND NOT (m.material = 'POM' AND t.type_code = 'KLBR')
   AND NOT (m.material = 'SCM435' AND t.type_code IN ('KLBR', 'VSNM'));

-- Locating pins: a short price table of five bands (bands 6 and 7 of their price rows stay empty).
INSERT INTO velto_calcprice_pkg.price_band (band_set, band_no, nummin, nummax, rate, days) VALUES
  ('SHORT', 1, 1, 1, 1.00, 3), ('SHORT', 2, 2, 9, 0.90, 3), ('SHORT', 3, 10, 49, 0.80, 4),
  ('SHORT', 4, 50, 199, 0.70, 5), ('SHORT', 5, 200, 999, 0.60, 7);
INSERT INTO velto_calcprice_pkg.price_type
  (type_code, sinanm, size_expr, t_use, t_values, t_min, t_max, dim_min, dim_max, strict_fields, band_set) VALUES
  ('KPIN', '位置決めピン', 'L', 'THICK', NULL, 2, 20, 5, 100, true, 'SHORT');
INSERT INTO velto_calcprice_pkg.price_master
  (type_code, material, base_price, size_factor, thickness_factor, extra_days, siirecd, stock_class, stock_days)
VALUES ('KPIN', 'SS400', 180, 2.0, 0.5, 0, '1201', 'N', 0);

-- ---------------------------------------------------------------------------------------------
-- A minimal one-page PDF drawing (frame and title) for the demo quotation requests.
-- ---------------------------------------------------------------------------------------------
CREATE FUNCTION pg_temp.demo_pdf(p_title text) RETURNS bytea LANGUAGE plpgsql AS $$
DECLARE
  content text := '0.8 w 20 20 802 555 re S 20 80 m 822 80 l S BT /F1 20 Tf 40 530 Td ('
                  || regexp_replace(p_title, '[()\\]', '', 'g') || ') Tj ET '
                  || 'BT /F1 10 Tf 40 50 Td (Velto special-order drawing) Tj ET';
  objs text[] := ARRAY[
    '<< /Type /Catalog /Pages 2 0 R >>',
    '<< /Type /Pages /Kids [3 0 R] /Count 1 >>',
    '<< /Type /Page /Parent 2 0 R /MediaBox [0 0 842 595] /Contents 4 0 R '
      || '/Resources << /Font << /F1 5 0 R >> >> >>',
    '<< /Length ' || octet_length(content) || ' >>' || E'\nstream\n' || content || E'\nendstream',
    '<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>'];
  body text := E'%PDF-1.4\n';
  offsets integer[] := '{}';
  xref text;
  i integer;
BEGIN
  FOR i IN 1 .. array_length(objs, 1) LOOP
    offsets := offsets || octet_length(body);
    body := body || i || E' 0 obj\n' || objs[i] || E'\nendobj\n';
  END LOOP;
  xref := 'xref' || E'\n' || '0 6' || E'\n' || '0000000000 65535 f ' || E'\n';
  FOR i IN 1 .. array_length(offsets, 1) LOOP
    xref := xref || lpad(offsets[i]::text, 10, '0') || ' 00000 n ' || E'\n';
  END LOOP;
  body := body || xref || 'trailer << /Size 6 /Root 1 0 R >>' || E'\nstartxref\n'
          || octet_length(body) || E'\n%%EOF\n';
  RETURN convert_to(body, 'UTF8');
END $$;

-- A 16 × 16 bilevel TIFF (frame and diagonal) for the request drawn as a TIFF.
CREATE FUNCTION pg_temp.demo_tiff() RETURNS bytea LANGUAGE sql AS $$
  SELECT decode('49492a00080000000b000001030001000000100000000101030001000000100000000201030001000000'
             || '010000000301030001000000010000000601030001000000000000001101040001000000a20000001501'
             || '030001000000010000001601030001000000100000001701040001000000200000001a010500010000'
             || '00920000001b010500010000009a0000000000000048000000010000004800000001000000ffffc001'
             || 'a001900188018401820181018081804180218011800980058003ffff', 'hex')
$$;

-- ---------------------------------------------------------------------------------------------
-- Short codes (C1-, ZEZ-) and Trevo registrations (V1-, TREVO-), priced by the price master.
-- ---------------------------------------------------------------------------------------------
CREATE FUNCTION pg_temp.add_trevodraw(p_sinacd text, p_scatalog text, p_cst text, p_tokucd text,
                                      p_baitai text, p_nbk text, p_user_sinacd text,
                                      p_user_sinanm text, p_age_days integer) RETURNS void
LANGUAGE plpgsql AS $$
DECLARE
  p velto_calcprice_pkg.price_result := velto_calcprice_pkg.price(p_sinacd, p_scatalog, 1);
  day text := to_char(now() - make_interval(days => p_age_days), 'YYYYMMDD');
BEGIN
  IF p.status <> '2' THEN
    RAISE EXCEPTION 'demo code % cannot be priced: %', p_scatalog, p.errmes;
  END IF;
  INSERT INTO roduviro.trevodraw (kbn, gyoumkbn, tokucd, sinacd, sinanm, scatalog, siirecd,
    nummin1, nummax1, uri1, sitanka1, nouki1, nummin2, nummax2, uri2, sitanka2, nouki2,
    nummin3, nummax3, uri3, sitanka3, nouki3, nummin4, nummax4, uri4, sitanka4, nouki4,
    nummin5, nummax5, uri5, sitanka5, nouki5, nbk_flg,
    nbk_uri1, nbk_sitanka1, nbk_uri2, nbk_sitanka2, nbk_uri3, nbk_sitanka3,
    nbk_uri4, nbk_sitanka4, nbk_uri5, nbk_sitanka5,
    tourokuday, kousinday, send_to_draw, user_sinacd, user_sinanm, draw_kind, cst_cd, veltocd,
    baitai_kbn, kousintime)
  VALUES ('942', '8', p_tokucd, p_sinacd, p.sinanm, p_scatalog, p.siirecd,
    p.nummin[1], p.nummax[1], p.uri[1], p.sitanka[1], p.nouki[1],
    p.nummin[2], p.nummax[2], p.uri[2], p.sitanka[2], p.nouki[2],
    p.nummin[3], p.nummax[3], p.uri[3], p.sitanka[3], p.nouki[3],
    p.nummin[4], p.nummax[4], p.uri[4], p.sitanka[4], p.nouki[4],
    p.nummin[5], p.nummax[5], p.uri[5], p.sitanka[5], p.nouki[5], p_nbk,
    round(p.uri[1] * 0.9), p.sitanka[1], round(p.uri[2] * 0.9), p.sitanka[2],
    round(p.uri[3] * 0.9), p.sitanka[3], round(p.uri[4] * 0.9), p.sitanka[4],
    round(p.uri[5] * 0.9), p.sitanka[5],
    day, day, '0', p_user_sinacd, p_user_sinanm, '2', p_cst, split_part(p_scatalog, '-', 1),
    p_baitai, now() - make_interval(days => p_age_days));
END $$;

-- code ('yy' stands for the current year), catalogue code, customer number and code, medium
-- ('1' Trevo web service), discount flag, customer's part code and name, age in days
SELECT pg_temp.add_trevodraw(replace(t.sinacd, 'yy', to_char(now(), 'YY')), t.scatalog, t.cst, t.tokucd,
                             t.baitai, t.nbk, t.user_sinacd, t.user_sinanm, t.age)
  FROM (VALUES
    ('C1-KPHL-yy000101', 'KPHL9-SS400-A220-B140-P180-M8', '10001234', '201563', '0', '0', 'MS-1001', 'ベースプレート', 40),
    ('C1-KLBR-yy000102', 'KLBR3.2-SUS304-A120-B80-W60', '10001234', '201563', '0', '1', 'MS-1002', 'センサブラケット', 25),
    ('C1-VSNM-yy000103', 'VSNM3-A5052-A60-B40-H6', '10005678', '304418', '0', '0', 'TK-220', 'センサ取付板', 15),
    ('ZEZ-KBLK-0007', 'KBLK20-A5052-A50-B40-H30', '10001234', '201563', '0', '0', 'MS-0907', 'ストッパブロック', 300),
    ('V1-yy000201', 'KPLT12-A5052-A150-B80-TAP4-M5', '10001234', '201563', '1', '0', 'MS-2001', '追加工プレート', 3),
    ('V1-yy000202', 'KSFT20-SUS304-L150-KEY10', '10001234', '201563', '1', '0', 'MS-2002', '追加工シャフト', 8),
    ('V1-yy000203', 'KPLA6-SS400-A100-B50-SLT2', '10001234', '201563', '1', '0', 'MS-2003', '長穴プレート', 11),
    ('V1-yy000204', 'KBLK30-SS400-A80-B60-TAP2', '10001234', '201563', '1', '0', 'MS-2004', '旧追加工ブロック', 40),
    ('V1-yy000205', 'KPLA9-A5052-A200-B120-TAP6', '10005678', '304418', '1', '0', 'TK-310', '追加工ベース', 2),
    ('V1-yy000206', 'KBLK40-A5052-A100-B80-TAP4', '10005678', '304418', '1', '0', 'TK-118', '旧追加工ブロック', 60),
    ('TREVO-KPHL-0031', 'KPHL6-SS400-A120-B60-P80-M6-CB2', '10001234', '201563', '1', '0', 'MS-0031', '座ぐりプレート', 200)
  ) AS t (sinacd, scatalog, cst, tokucd, baitai, nbk, user_sinacd, user_sinanm, age)
 ORDER BY t.age DESC;
SELECT setval('velto_draw_seq', 500);

-- Trevo cabinet: registrations of the last 12 days and some older ones.
INSERT INTO didozu.tb_cabinet (partsid, sessionid, cst_cd, sinacd, catalogcode, registrationdate)
SELECT 'P' || lpad(row_number() OVER (ORDER BY t.seq)::text, 9, '0'),
       md5(t.sinacd), t.cst_cd, t.sinacd, t.veltocd, t.kousintime
  FROM roduviro.trevodraw t WHERE t.baitai_kbn = '1' AND t.sinacd LIKE 'V1-%';
INSERT INTO didozu.tb_cabinet_drawattribute (sessionid, memo, user_sinacd, user_sinanm,
  drawing_check, design, drafting, company_name, draw_part_no, amount)
SELECT c.sessionid, '追加工：' || t.sinanm, t.user_sinacd, t.user_sinanm, '検図 太郎', '設計 花子',
       '製図 次郎', m.customer_name_native1, 'DP-' || right(c.partsid, 4), 2 + (t.seq % 5)::integer
  FROM didozu.tb_cabinet c
  JOIN roduviro.trevodraw t ON t.sinacd = c.sinacd
  LEFT JOIN vezoruri.m_customer m ON m.customer_code = t.tokucd;

-- ---------------------------------------------------------------------------------------------
-- A year of order history for both customers: orders ('022'), shipments ('032'),
-- cancellations ('022' with UPDFLG 2/3); CHUMON20 holds the older half, CHUMON21 the newer.
-- ---------------------------------------------------------------------------------------------
CREATE TEMP TABLE demo_codes (n integer, sinacd text, scatalog text, gyoumkbn text);
INSERT INTO demo_codes VALUES
  (0, 'KPLA6-SS400-A100-B50', 'KPLA6-SS400-A100-B50', '6'),
  (1, 'KPLT12-A5052-A150-B80', 'KPLT12-A5052-A150-B80', '6'),
  (2, 'KSFT20-SUS304-L150', 'KSFT20-SUS304-L150', '8'),
  (3, 'C1-KPHL-' || to_char(now(), 'YY') || '000101', 'KPHL9-SS400-A220-B140-P180-M8', '8'),
  (4, 'ZEZ-KBLK-0007', 'KBLK20-A5052-A50-B40-H30', '6'),
  (5, 'V1-' || to_char(now(), 'YY') || '000201', 'KPLT12-A5052-A150-B80-TAP4-M5', '8'),
  (6, 'TREVO-KPHL-0031', 'KPHL6-SS400-A120-B60-P80-M6-CB2', '6'),
  (7, 'KGRB20-SCM435-N30-M2', 'KGRB20-SCM435-N30-M2', '6'),
  (8, 'KBHD6204-SS400-A80-B60', 'KBHD6204-SS400-A80-B60', '1'),
  (9, 'KSPC10-C3604-D20-L15', 'KSPC10-C3604-D20-L15', '8'),
  (10, 'KLBR3.2-SPCC-A60-B40-W50', 'KLBR3.2-SPCC-A60-B40-W50', '6');

CREATE TEMP TABLE demo_history AS
SELECT c.tokucd,
       'M' || to_char(d.day, 'YYMMDD') || lpad(d.k::text, 3, '0') AS misno,
       CASE WHEN d.k % 4 = 0 THEN '   ' ELSE '' END || 'PO-' || to_char(d.day, 'YYMMDD') || '-' || d.k AS chuno,
       dc.sinacd, dc.scatalog, dc.gyoumkbn,
       1 + (d.k * 7) % 20 AS suryo,
       d.day AS orderday,
       -- an order placed after 20:35 counts for the next day
       d.day - interval '1 day' + interval '20 hours 35 minutes' + make_interval(mins => (d.k * 53) % 1380) AS stamp,
       d.k
  FROM (VALUES ('201563', 0), ('304418', 5)) AS c (tokucd, shift)
 CROSS JOIN LATERAL (
   SELECT g::date AS day, row_number() OVER (ORDER BY g)::integer + c.shift AS k
     FROM generate_series(current_date - 365, current_date - 1, interval '3 days') g
    WHERE extract(isodow FROM g) < 6) d
  JOIN demo_codes dc ON dc.n = d.k % 11;

CREATE TEMP TABLE demo_rows AS
SELECT h.*, '022' AS kbn,
       CASE WHEN h.k % 13 = 0 THEN '2' WHEN h.k % 17 = 0 THEN '3'
            WHEN h.orderday > current_date - 10 THEN '0' WHEN h.k % 2 = 0 THEN '1' ELSE '4' END AS updflg,
       NULL::date AS shipday
  FROM demo_history h
UNION ALL
SELECT h.*, '032', CASE WHEN h.k % 2 = 0 THEN '1' ELSE '4' END,
       h.orderday + 4 + h.k % 5
  FROM demo_history h
 WHERE h.k % 13 <> 0 AND h.k % 17 <> 0 AND h.orderday <= current_date - 10;

INSERT INTO chumon21 (kbn, gyoumkbn, tokucd, misno, chuno, sinacd, scatalog, suryo, misday,
                      kakuteinouki, updflg, daytime_idx, denku)
SELECT kbn, gyoumkbn, tokucd, misno, chuno, sinacd, scatalog, suryo, to_char(orderday, 'YYYYMMDD'),
       to_char(coalesce(shipday, orderday + 5), 'YYYYMMDD'), updflg, to_char(stamp, 'YYYYMMDDHH24MISS'),
       CASE WHEN k % 19 = 0 THEN '120' ELSE '110' END
  FROM demo_rows;
WITH older AS (DELETE FROM chumon21 WHERE misday < to_char(current_date - 182, 'YYYYMMDD') RETURNING *)
INSERT INTO chumon20 SELECT * FROM older;

-- ---------------------------------------------------------------------------------------------
-- Quotation requests in every status, each with a drawing (PDF; one TIFF) and its revisions.
-- ---------------------------------------------------------------------------------------------
CREATE TEMP TABLE demo_requests (n serial, status text, cst_cd text, tokucd text, tokunm text,
  busho text, tantounm text, loginid text, tel text, fax text, email text, code text, sinanm text,
  age_days integer, answered boolean, mukou text);
INSERT INTO demo_requests (status, cst_cd, tokucd, tokunm, busho, tantounm, loginid, tel, fax, email,
                           code, sinanm, age_days, answered, mukou)
SELECT s.status, u.usercode, u.customer_code, coalesce(m.customer_name_native1, ''), u.dept_name,
       u.user_name, u.login_id, u.tel, u.fax, u.email, s.code, s.sinanm, s.age_days, s.answered, s.mukou
  FROM (VALUES
    ('0', 'orvo.demo', 'KPLT55-SS400-A300-B200', 'プレート（板厚指定）', 1, false, '0'),
    ('1', 'orvo.demo', 'KPHL9-SS400-A900-B400-P800-M8', '穴あきプレート', 2, false, '0'),
    ('2', 'orvo.demo', 'KLBR8-SS400-A200-B150-W100', 'L形ブラケット', 4, false, '0'),
    ('3', 'orvo.demo', 'KSFT90-SCM435-L1800', '丸シャフト', 9, false, '0'),
    ('4', 'orvo.demo', 'KGRB120-SCM435-N80-M3', 'ギアブランク', 15, true, '0'),
    ('5', 'orvo.demo', 'KBLK250-A5052-A700-B300', 'ブロック', 22, true, '0'),
    ('6', 'orvo.demo', 'KBHD6312-SS400-A420-B300', 'ベアリングホルダー', 30, true, '0'),
    ('7', 'orvo.demo', 'KSPC120-C3604-D400-L350', 'カラー・スペーサー', 40, true, '1'),
    ('8', 'orvo.demo', 'KPLA30-SUS304-A1200-B800', 'プレート（標準板厚）', 55, true, '0'),
    ('9', 'orvo.demo', 'VSNM14-A5052-A450-B420', 'センサ取付プレート', 70, false, '0'),
    ('A', 'orvo.demo', 'VMTM30-SS400-A600-B550', 'モータ取付プレート', 90, true, '0'),
    ('1', 'orvo.demo2', 'VCYM28-A5052-A520-B510', 'シリンダ取付プレート', 3, false, '0'),
    ('4', 'orvo.demo2', 'KPLT60-A5052-A400-B400', 'プレート（板厚指定）', 12, true, '0'),
    ('2', 'ec.demo', 'KSFT85-SUS304-L1600', '丸シャフト', 6, false, '0'),
    ('6', 'ec.demo', 'KLBR10-SUS304-A300-B300-W200', 'L形ブラケット', 33, true, '0')
  ) AS s (status, login, code, sinanm, age_days, answered, mukou)
  JOIN velto_auth.users u ON u.login_id = s.login
  LEFT JOIN vezoruri.m_customer m ON m.customer_code = u.customer_code;

CREATE TEMP TABLE demo_request_keys AS
SELECT r.*, to_char(now() - make_interval(days => r.age_days), 'YYMM') || '-'
            || lpad(nextval('velto_er_list_seq')::text, 4, '0') AS uke_no,
       nextval('velto_er_detail_seq') AS seq,
       CASE WHEN r.status IN ('4', '5', '6', '7', '8', 'A') THEN 'ER' || lpad((7000 + r.n)::text, 6, '0') END AS erkanri_key,
       upper(lpad(to_hex(3405643776 + r.n * 7919), 8, '0')) AS queno
  FROM demo_requests r ORDER BY r.n;

INSERT INTO velto_er_list (uke_no, erkanri_key, queno, ver, velto_ver, status, irai_day, ans_day,
  reqans_day, timelimit, is_nouki, nouki, cst_cd, mc, tokucd, tokunm, busho, yaku, tantoucd,
  tantounm, loginid, tel, fax, email, baitai_kbn, serviceid, faxflg, email2, delflg, batflg)
SELECT k.uke_no, k.erkanri_key, k.queno, CASE WHEN k.status = '3' THEN 1 ELSE 0 END, 1520, k.status,
       date_trunc('minute', now() - make_interval(days => k.age_days)),
       CASE WHEN k.answered THEN date_trunc('day', now() - make_interval(days => k.age_days - 2))
                                 + CASE WHEN k.n % 2 = 0 THEN interval '12 hours' ELSE interval '0' END
            ELSE timestamp '2000-01-01 00:00' END,
       CASE WHEN k.n % 3 = 0 THEN date_trunc('day', now() - make_interval(days => k.age_days - 3)) END,
       CASE WHEN k.n % 3 = 0 THEN '1' ELSE '0' END,
       CASE WHEN k.n % 4 = 0 THEN '1' ELSE '0' END,
       CASE WHEN k.n % 4 = 0 THEN (now() - make_interval(days => k.age_days - 20))::date END,
       k.cst_cd, '', k.tokucd, k.tokunm, k.busho, '', k.cst_cd, k.tantounm, k.loginid, k.tel, k.fax,
       k.email, '1', '0', '0', CASE WHEN k.n % 5 = 0 THEN 'purchase@example.com' ELSE '' END, '0', '1'
  FROM demo_request_keys k;

INSERT INTO velto_er_detail (seq, uke_no, irai_mtd, sinacd, catalogcode, sinanm, siirecd,
  r1_min, r1_max, r1_uri, r1_sire, r1_noki, r1_sday, r1_limit, r1_memo,
  r2_min, r2_max, r2_uri, r2_sire, r2_noki, r2_sday, r2_limit, r2_memo,
  r3_min, r3_max, r3_uri, r3_sire, r3_noki, r3_sday, r3_limit, r3_memo,
  r4_min, r4_max, r4_uri, r4_sire, r4_noki, r4_sday, r4_limit, r4_memo,
  r5_min, r5_max, r5_uri, r5_sire, r5_noki, r5_sday, r5_limit, r5_memo,
  bikou, msm_memo, user_memo, drawnm, user_pdf, draw_kind, drawdata, mukou, draw_attribute,
  def_range_cnt, delflg)
SELECT k.seq, k.uke_no, '1',
       CASE WHEN k.answered AND k.mukou = '0' THEN 'T1-' || k.erkanri_key ELSE '' END,
       k.code, k.sinanm, CASE WHEN k.answered THEN '1201' END,
       1, 1, a.p1, round(a.p1 * 0.62), a.d1, CASE WHEN k.n % 2 = 0 THEN to_char(now() + interval '14 days', 'YYYYMMDD') ELSE '20000101' END, '', '',
       2, 9, a.p2, round(a.p2 * 0.62), a.d1 + 2, '20000101', '', '',
       10, 49, a.p3, round(a.p3 * 0.62), a.d1 + 5, '20000101', '', '大口割引',
       0, 0, 0, 0, 0, '', '', '',
       0, 0, 0, 0, 0, '', '', '',
       '材質証明書が必要です' || chr(1) || '端面は面取りC0.5', 
       CASE WHEN k.mukou = '1' THEN '寸法が加工範囲を超えるため' || chr(1) || '製作できません'
            WHEN k.answered THEN '図面の通り製作いたします' END,
       CASE WHEN k.status = '8' THEN '値段が高い' WHEN k.status = '9' THEN '依頼取消：重複依頼' END,
       'SP_' || replace(k.uke_no, '-', '') || CASE WHEN k.status = '5' THEN '.tif' ELSE '.pdf' END,
       CASE WHEN k.n % 3 = 0 THEN '1' ELSE '0' END,
       CASE WHEN k.status = '5' THEN '4' ELSE '2' END,
       CASE WHEN k.status = '5' THEN pg_temp.demo_tiff() ELSE pg_temp.demo_pdf(k.code) END, k.mukou,
       k.sinanm || chr(1) || 'DW-' || k.n || chr(1) || k.tokunm || chr(1) || '製図' || chr(1)
         || '設計' || chr(1) || '検図' || chr(1) || (1 + k.n % 5) || chr(1) || 'B-' || k.n || chr(1) || '',
       3, '0'
  FROM demo_request_keys k
 CROSS JOIN LATERAL (SELECT CASE WHEN k.answered AND k.mukou = '0' THEN 18000 + k.n * 1370 ELSE 0 END AS p1,
                            CASE WHEN k.answered AND k.mukou = '0' THEN 15500 + k.n * 1180 ELSE 0 END AS p2,
                            CASE WHEN k.answered AND k.mukou = '0' THEN 12800 + k.n * 990 ELSE 0 END AS p3,
                            CASE WHEN k.answered THEN 10 + k.n % 6 ELSE 0 END AS d1) a;

INSERT INTO velto_er_rev (uke_no, loginid, ver, revision, kousinday, kousintime)
SELECT k.uke_no, k.loginid, 0, '新規見積依頼', to_char(now() - make_interval(days => k.age_days), 'YYYYMMDD'),
       now() - make_interval(days => k.age_days)
  FROM demo_request_keys k WHERE k.status <> '0'
UNION ALL
SELECT k.uke_no, k.loginid, 1, '見積条件変更', to_char(now() - make_interval(days => k.age_days - 1), 'YYYYMMDD'),
       now() - make_interval(days => k.age_days - 1)
  FROM demo_request_keys k WHERE k.status = '3'
UNION ALL
SELECT k.uke_no, 'admin.demo', 0, '依頼取消：重複依頼', to_char(now() - make_interval(days => k.age_days - 1), 'YYYYMMDD'),
       now() - make_interval(days => k.age_days - 1)
  FROM demo_request_keys k WHERE k.status = '9'
UNION ALL
SELECT k.uke_no, k.loginid, 0, '破棄（見送り）：値段が高い', to_char(now() - make_interval(days => k.age_days - 4), 'YYYYMMDD'),
       now() - make_interval(days => k.age_days - 4)
  FROM demo_request_keys k WHERE k.status = '8';

-- the maker's special-order parts and registered drawings of the answered requests
INSERT INTO erbuhin (erkanri_key, sinacd, catalogno, sinanm, delflg)
SELECT k.erkanri_key, 'T1-' || k.erkanri_key, k.code, k.sinanm, '0'
  FROM demo_request_keys k WHERE k.erkanri_key IS NOT NULL AND k.mukou = '0';
INSERT INTO velto_drawh (sinacd, draw_kind, drawdata, tourokuday)
SELECT 'T1-' || k.erkanri_key, '2', pg_temp.demo_pdf('T1-' || k.erkanri_key),
       to_char(now() - make_interval(days => k.age_days - 2), 'YYYYMMDD')
  FROM demo_request_keys k WHERE k.status IN ('5', '6', 'A');

SELECT setval('velto_calc_price_seq', 1200);
SELECT setval('velto_order_seq', 300);
