-- The program's statements, in their PostgreSQL form, against the demo data: every table and
-- column they name exists with a type that takes the values they send.

DO $$ BEGIN ASSERT (SELECT status FROM assy_auth('orvo.demo', 'orvo-demo-1')) = '0'; END $$;

-- Start-up: control row; customer look-up after the login.
DO $$
DECLARE
  r record;
BEGIN
  SELECT talvo_start, ec70_start INTO r FROM apcontrol LIMIT 1;
  ASSERT r.talvo_start IN ('0', '1') AND r.ec70_start IN ('0', '1'), 'control row';
  SELECT customer_name_native1 tokuname, default_order_pic_department_native chubuka,
         default_order_pic_name_native chuname, null noubuka, null nouname INTO r
    FROM vezoruri.m_customer WHERE subsidiary_code = 'HJP' AND customer_code = '201563';
  ASSERT r.tokuname = '株式会社ミナセ精機' AND r.chubuka <> '' AND r.chuname <> '';
END $$;

-- Order history: both tables, filters on order number, code and the order-day window.
DO $$
DECLARE
  n integer;
  first record;
BEGIN
  SELECT count(*) INTO n FROM (
    SELECT kbn, gyoumkbn, tokucd, misno, ltrim(chuno) chuno, sinacd, scatalog, suryo, misday,
           kakuteinouki, updflg, daytime_idx FROM chumon20
     WHERE kbn IN ('022', '032') AND substr(sinacd, 1, 1) <> '%' AND denku = '110' AND tokucd = '201563'
       AND daytime_idx >= to_char(current_date - 366, 'YYYYMMDD') || '203501'
    UNION ALL
    SELECT kbn, gyoumkbn, tokucd, misno, ltrim(chuno) chuno, sinacd, scatalog, suryo, misday,
           kakuteinouki, updflg, daytime_idx FROM chumon21
     WHERE kbn IN ('022', '032') AND substr(sinacd, 1, 1) <> '%' AND denku = '110' AND tokucd = '201563'
       AND daytime_idx <= to_char(current_date, 'YYYYMMDD') || '203500') h;
  ASSERT n > 100, format('a year of orders: %s', n);

  -- every kind of row the window tells apart is there
  SELECT count(*) INTO n FROM (SELECT DISTINCT kbn, updflg FROM chumon20 UNION SELECT DISTINCT kbn, updflg FROM chumon21) k;
  ASSERT n >= 6, 'orders, cancellations and shipments of each state';
  ASSERT EXISTS (SELECT FROM chumon21 WHERE sinacd LIKE 'C1-%') AND EXISTS (SELECT FROM chumon21 WHERE sinacd LIKE 'V1-%')
     AND EXISTS (SELECT FROM chumon20 WHERE sinacd LIKE 'ZEZ-%') AND EXISTS (SELECT FROM chumon20 WHERE sinacd LIKE 'TREVO-%');
  ASSERT EXISTS (SELECT FROM chumon21 WHERE chuno <> ltrim(chuno)), 'order numbers with leading blanks';
  ASSERT NOT EXISTS (SELECT FROM chumon20 WHERE daytime_idx !~ '^[0-9]{14}$' OR misday !~ '^[0-9]{8}$');

  SELECT * INTO first FROM chumon21 WHERE ltrim(chuno) LIKE 'PO-%' AND sinacd LIKE 'KPLA%'
   ORDER BY misday DESC, misno DESC LIMIT 1;
  ASSERT first.misno IS NOT NULL;
END $$;

-- Quotation list: the search statement, one request read whole, its revision history.
DO $$
DECLARE
  n integer;
  uke text;
  r record;
BEGIN
  SELECT count(*), min(h.uke_no) INTO n, uke FROM (
    SELECT uke_no, erkanri_key, queno, ver, velto_ver, status,
           to_char(irai_day, 'YYYY/MM/DD HH24:MI') irai_day, to_char(ans_day, 'YYYY/MM/DD HH24:MI') ans_day,
           to_char(reqans_day, 'YYYY/MM/DD HH24:MI') reqans_day, timelimit, is_nouki,
           to_char(nouki, 'YYYY/MM/DD') nouki, cst_cd, mc, tokucd, tokunm, busho, yaku, tantoucd, tantounm,
           loginid, tel, fax, email, baitai_kbn, serviceid, faxflg, email2
      FROM velto_er_list
     WHERE status <> '0' AND delflg = '0'
       AND irai_day BETWEEN to_date(to_char(current_date - 365, 'YYYY/MM/DD'), 'YYYY/MM/DD')
                        AND to_timestamp(to_char(current_date, 'YYYY/MM/DD') || ' 235959', 'YYYY/MM/DD HH24MISS')
       AND cst_cd = '10001234' AND status IN ('1', '2', '6', '7', '8', '9')) h,
    (SELECT uke_no, seq, irai_mtd, sinacd, catalogcode, sinanm, siirecd,
            r1_min, r1_max, r1_uri, r1_sire, r1_noki, r1_sday, r1_memo,
            r5_min, r5_max, r5_uri, r5_sire, r5_noki, r5_sday, r5_memo,
            bikou, drawnm, user_pdf, draw_kind, mukou, draw_attribute, def_range_cnt
       FROM velto_er_detail WHERE delflg = '0') b
   WHERE h.uke_no = b.uke_no;
  ASSERT n >= 6, format('the default status filter lists %s requests', n);

  SELECT h.*, b.r1_limit, b.msm_memo, b.draw_kind, octet_length(d.drawdata) AS bytes INTO r
    FROM velto_er_list h JOIN velto_er_detail b ON b.uke_no = h.uke_no AND b.delflg = '0'
    JOIN velto_er_detail d ON d.seq = b.seq
   WHERE h.uke_no = uke;
  ASSERT r.draw_kind = '2' AND r.bytes > 100, 'a PDF drawing';

  SELECT count(*) INTO n FROM (
    SELECT to_char(kousintime, 'YY/MM/DD HH24:MI') kousintime, loginid, ver, revision
      FROM velto_er_rev WHERE uke_no = uke ORDER BY seq DESC) v;
  ASSERT n >= 1, 'revision history';

  -- answered requests: the maker's answer with prices; the one that cannot be made has none
  ASSERT NOT EXISTS (SELECT FROM velto_er_list l JOIN velto_er_detail d USING (uke_no)
                      WHERE l.status IN ('4', '5', '6', '8', 'A')
                        AND (d.r1_uri <= 0 OR d.r3_max <= d.r3_min OR l.erkanri_key IS NULL
                             OR l.ans_day = '2000-01-01')), 'answers carry prices, key and date';
  ASSERT EXISTS (SELECT FROM velto_er_list l JOIN velto_er_detail d USING (uke_no)
                  WHERE l.status = '6' AND d.r1_uri > 0 AND l.erkanri_key IS NOT NULL);
  ASSERT EXISTS (SELECT FROM velto_er_list l JOIN velto_er_detail d USING (uke_no)
                  WHERE l.status = '7' AND d.mukou = '1' AND d.r1_uri = 0);
END $$;

-- A new request as the request form sends it, then the customer's discard of an answer.
BEGIN;
SELECT to_char(now(), 'YYMM') || '-' || lpad(nextval('velto_er_list_seq')::text, 4, '0') AS uke_no,
       nextval('velto_er_detail_seq') AS seq \gset
INSERT INTO velto_er_list (uke_no, queno, velto_ver, status, irai_day, reqans_day, timelimit, is_nouki,
  nouki, cst_cd, tokucd, tokunm, busho, tantoucd, tantounm, loginid, tel, fax, email, baitai_kbn, email2)
VALUES (:'uke_no', '0A1B2C3D', 1520, '0', to_timestamp('20261212 101500', 'YYYYMMDD HH24MISS'),
  to_timestamp('20261215 120000', 'YYYYMMDD HH24MISS'), '1', '1', to_date('20270110', 'YYYYMMDD'),
  '10001234', '201563', '株式会社ミナセ精機', '生産技術部', '10001234', '杉浦 健太', 'orvo.demo',
  '052-555-0141', '052-555-0142', 'sugiura@minase-seiki.example', '1', '');
UPDATE velto_er_detail SET delflg = '1' WHERE uke_no = :'uke_no' AND delflg = '0';
INSERT INTO velto_er_detail (uke_no, seq, catalogcode, sinanm, r1_min, r1_max, r2_min, r2_max, r3_min,
  r3_max, r4_min, r4_max, r5_min, r5_max, bikou, drawnm, user_pdf, draw_attribute, def_range_cnt)
VALUES (:'uke_no', :seq, 'KPLT60-SS400-A500-B400', 'プレート（板厚指定）', 1, 1, 2, 9, 10, 49, 0, 0, 0, 0,
  repeat('特', 320) || chr(1) || '二行目', 'C:\tmp\SP.pdf', '0', 'a' || chr(1) || 'b', 3);
UPDATE velto_er_detail SET drawdata = '\x255044462d312e340a'::bytea, draw_kind = '2' WHERE seq = :seq;
INSERT INTO velto_er_rev (uke_no, loginid, ver, revision, kousinday)
VALUES (:'uke_no', 'orvo.demo', 0, '新規見積依頼', to_char(now(), 'YYYYMMDD'));
UPDATE velto_er_list SET status = '1', batflg = '0' WHERE uke_no = :'uke_no';
UPDATE velto_er_list SET status = '8', batflg = '0'
 WHERE uke_no = (SELECT min(uke_no) FROM velto_er_list WHERE status = '4');
UPDATE velto_er_detail SET user_memo = 'その他：' || repeat('理由', 100)
 WHERE uke_no = (SELECT min(uke_no) FROM velto_er_list WHERE status = '8') AND delflg = '0';
UPDATE velto_er_list SET status = 'A' WHERE uke_no = :'uke_no';
-- a change request, a cancel with its comment, a discarded unmakeable answer
UPDATE velto_er_list SET irai_day = now(), velto_ver = 1520, ver = ver + 1, status = '3', batflg = '0',
       ans_day = to_timestamp('20000101 000000', 'YYYYMMDD HH24MISS'), reqans_day = NULL, timelimit = '0',
       is_nouki = '0', nouki = NULL, email2 = 'x@example.com'
 WHERE uke_no = :'uke_no';
UPDATE velto_er_detail SET r1_min = 1, r1_max = 1, r2_min = 2, r2_max = 20, r3_min = 21, r3_max = 99,
       r4_min = 0, r4_max = 0, r5_min = 0, r5_max = 0, bikou = '数量変更'
 WHERE uke_no = :'uke_no' AND delflg = '0';
UPDATE velto_er_list SET delflg = '1', batflg = '0' WHERE uke_no = (SELECT min(uke_no) FROM velto_er_list WHERE status = '7');
ROLLBACK;

-- The price request update of an existing estimate, and the short-code re-send.
BEGIN;
INSERT INTO velto_calc_price_tbl (erno, idx, cst_cd, kind, sinacd, scatalog, hakkouday, torokuday, baitai_kbn)
VALUES ('CPM99-990202', 0, '10001234', '1', 'KPLA6-SS400-A100-B50', 'KPLA6-SS400-A100-B50', '20261212', '202612121015', 'C');
UPDATE velto_calc_price_tbl SET kind = '1', sinacd = 'KPLA9-SS400-A100-B50', scatalog = 'KPLA9-SS400-A100-B50',
       hakkouday = '20261213', status = '0', delflg = '0', torokuday = '202612131015', baitai_kbn = 'C'
 WHERE erno = 'CPM99-990202' AND idx = 0;
UPDATE trevodraw SET kousinday = to_char(now(), 'YYYYMMDD'), kbn = '941', send_to_draw = '1'
 WHERE substr(sinacd, 1, 3) = 'C1-' AND scatalog = 'KPHL9-SS400-A220-B140-P180-M8'
   AND errkbn = '0' AND delflg = '0' AND mukou = '0';
ROLLBACK;

-- Price requests of an estimate (order-file form), read back by estimate number.
BEGIN;
INSERT INTO velto_calc_price_tbl (erno, idx, cst_cd, mc, tokucd, tokuname, chubuka, chuname, tel, fax,
  chuno, kind, sinacd, scatalog, suryo, hakkouday, torokuday, baitai_kbn, stok_cd)
VALUES ('CPM99-990201', 0, '10001234', '', '201563', '株式会社ミナセ精機', '生産技術部', '杉浦 健太',
  '052-555-0141', '052-555-0142', repeat('9', 54), '2', 'C1-KLBR-' || to_char(now(), 'YY') || '000102',
  'KLBR3.2-SUS304-A120-B80-W60', 25, '20261212', '202612121015', 'C', '');
DO $$
DECLARE
  r record;
BEGIN
  SELECT * INTO r FROM velto_calc_price_tbl WHERE erno = upper(btrim(' cpm99-990201 ')) ORDER BY idx;
  ASSERT r.status = '2' AND r.tanka = r.uri5 AND r.sinanm = 'L形ブラケット', format('%s %s', r.status, r.errmes);
END $$;
ROLLBACK;

-- Orders for the web shop; short-code look-ups of the code checks; member registration.
BEGIN;
INSERT INTO velto_order_tbl (seq, idx, cst_cd, mc, tokucd, tokuname, chubuka, chuname, tel, fax, chuno,
  sinacd, suryo, tourokuday, kousintime, stok_cd)
SELECT o.seq, i, '10001234', '', '201563', '株式会社ミナセ精機', '生産技術部', '杉浦 健太', '052-555-0141',
       '052-555-0142', 'PO-1', 'KPLA6-SS400-A100-B50', 3, to_char(now(), 'YYYYMMDD'), now(), ''
  FROM (SELECT nextval('velto_order_seq') seq) o, generate_series(0, 2) i;
DO $$
BEGIN
  ASSERT (SELECT count(DISTINCT seq) = 1 AND count(*) = 3 FROM velto_order_tbl WHERE chuno = 'PO-1');
  ASSERT (SELECT scatalog FROM trevodraw WHERE delflg = '0' AND mukou = '0'
           AND sinacd = 'ZEZ-KBLK-0007' ORDER BY kousintime DESC LIMIT 1) = 'KBLK20-A5052-A50-B40-H30';
  ASSERT (SELECT count(*) FROM trevodraw WHERE kbn = '942' AND errkbn = '0' AND mukou = '0'
           AND sinacd = 'C1-KLBR-' || to_char(now(), 'YY') || '000102') = 1;
  ASSERT (SELECT nbk_flg FROM trevodraw_own WHERE sinacd = 'C1-KLBR-' || to_char(now(), 'YY') || '000102') = '1'
     AND (SELECT nbk_uri1 FROM trevodraw_own WHERE sinacd = 'C1-KLBR-' || to_char(now(), 'YY') || '000102') > 0,
    'a discounted short code';
END $$;
INSERT INTO velto_userreg_tbl (cst_cd, member_type, mc, tokucd, tokuname, bushoname, username, tel, fax,
  email, ans_kengen, ans_q1, ans_q2, ans_q3, ans_q4, ans_q5, ans_q6, ans_q7, ans_q8, ans_q9, ans_q10,
  ans_q11, ans_q12, ans_tokucd, tourokuday, velto_id, regver)
VALUES (10001234, '1', '', '100012', '株式会社ミナセ精機', '生産技術部', '杉浦 健太', '052-555-0141',
  '052-555-0142', 'sugiura@minase-seiki.example', '0', '2', '1', '0', '0', '0', '3', '4', '0', '0', '0',
  '0', '1', '', '20261212', 'V0012345', '1.52');
INSERT INTO velto_user_update (cst_cd, tantouid, loginid, membertype, sysver, exever)
VALUES (10001234, '10001234', 'orvo.demo', '1', '1520', '1520');
DO $$
BEGIN
  ASSERT (SELECT count(*) cnt FROM velto_userreg_tbl WHERE cst_cd = 10001234) = 1;
END $$;
ROLLBACK;
