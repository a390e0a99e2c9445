-- Logins and row-level security, as the program's role sees them.

-- A fresh connection is nobody's: no customer rows, but the control row and pricing work.
DO $$
BEGIN
  ASSERT (SELECT count(*) FROM chumon20) + (SELECT count(*) FROM chumon21) = 0, 'orders';
  ASSERT (SELECT count(*) FROM velto_er_list) + (SELECT count(*) FROM velto_er_detail)
       + (SELECT count(*) FROM velto_er_rev) = 0, 'quotations';
  ASSERT (SELECT count(*) FROM didozu.tb_cabinet) = 0, 'cabinet parts';
  ASSERT (SELECT count(*) FROM velto_calc_price_tbl) + (SELECT count(*) FROM velto_order_tbl) = 0;
  ASSERT (SELECT count(*) FROM vezoruri.m_customer) = 0, 'customer master';
  ASSERT (SELECT ec70_start FROM apcontrol LIMIT 1) = '1', 'control row';
  ASSERT strpos(velto_calcprice_pkg.veltopcalc('KPLA6-SS400-A100-B50', '', 0, 'TXT'), '作成日時') > 0;
  ASSERT velto_cst() IS NULL AND velto_is_admin() = '0';
  BEGIN
    INSERT INTO velto_calc_price_tbl (erno, idx, cst_cd, sinacd) VALUES ('CPM99-990101', 0, '10001234', 'KPLA6-SS400-A100-B50');
    RAISE EXCEPTION 'an unauthenticated connection wrote a price request';
  EXCEPTION WHEN insufficient_privilege THEN
    ASSERT SQLERRM = '価格計算にはログインが必要です', SQLERRM;
  END;
END $$;

-- assy_auth answers one row; status '0' only for the right password.
CREATE TEMP TABLE logins (login text, password text, expect text);
INSERT INTO logins VALUES
  ('orvo.demo', 'orvo-demo-1', '0'), ('ec.demo', 'ec-demo-1', '0'), ('admin.demo', 'admin-demo-1', '0'),
  ('orvo.demo', 'orvo-demo-2', '1'), ('orvo.demo', 'ORVO-DEMO-1', '1'), ('orvo.demo', '', '1'),
  ('orvo.demo', NULL, '1'), ('nobody', 'orvo-demo-1', '1'), ('', '', '1'),
  ('orvo.demo'' OR ''1''=''1', 'x'' OR ''1''=''1', '1');
DO $$
DECLARE
  l record;
  n integer;
  st text;
BEGIN
  FOR l IN SELECT * FROM logins LOOP
    SELECT count(*), max(status) INTO n, st FROM assy_auth(l.login, l.password);
    ASSERT n = 1 AND st = l.expect, format('%s / %s answered %s rows, status %s', l.login, l.password, n, st);
  END LOOP;
END $$;

-- The columns the program reads, for a customer login and for an EC login without a customer.
DO $$
DECLARE
  a record;
BEGIN
  SELECT * INTO a FROM assy_auth('ec.demo', 'ec-demo-1');
  ASSERT a.usercode = '20009876' AND a.customercode = '' AND a.ntvcustomername1 IS NULL, 'EC login';
  SELECT * INTO a FROM assy_auth('orvo.demo', 'orvo-demo-1');
  ASSERT a.status = '0' AND a.usercode = '10001234' AND a.customercode = '201563'
     AND a.ntvusername <> '' AND a.ntvdeptname <> '' AND a.tel <> '' AND a.fax <> ''
     AND a.email LIKE '%@%' AND substr(a.authoritycodes, 3, 1) = '1'
     AND a.ntvcustomername1 = '株式会社ミナセ精機' AND a.is_admin = '0', 'customer login';
  ASSERT (SELECT is_admin FROM assy_auth('admin.demo', 'admin-demo-1')) = '1', 'administrator login';
  ASSERT (SELECT status FROM assy_auth('orvo.demo', 'orvo-demo-1')) = '0';
END $$;

-- Logged in as orvo.demo: its own rows only, and nothing of another customer can be changed.
DO $$
DECLARE
  n integer;
BEGIN
  ASSERT (SELECT count(*) FROM vezoruri.m_customer WHERE customer_code = '201563') = 1;
  ASSERT (SELECT count(*) FROM vezoruri.m_customer) = 1, 'another customer''s master row';
  ASSERT (SELECT count(*) FROM chumon20) > 0 AND (SELECT count(*) FROM chumon21) > 0;
  ASSERT NOT EXISTS (SELECT FROM chumon20 WHERE tokucd <> '201563')
     AND NOT EXISTS (SELECT FROM chumon21 WHERE tokucd <> '201563'), 'orders';
  ASSERT (SELECT count(*) FROM velto_er_list) > 0
     AND NOT EXISTS (SELECT FROM velto_er_list WHERE cst_cd <> '10001234'), 'quotations';
  ASSERT NOT EXISTS (SELECT FROM velto_er_detail d
                      WHERE d.uke_no NOT IN (SELECT uke_no FROM velto_er_list)), 'quotation details';
  ASSERT NOT EXISTS (SELECT FROM didozu.tb_cabinet WHERE cst_cd <> '10001234'), 'cabinet parts';
  ASSERT NOT EXISTS (SELECT FROM didozu.tb_cabinet_drawattribute a
                      WHERE a.sessionid NOT IN (SELECT sessionid FROM didozu.tb_cabinet)), 'drawing titles';
  ASSERT (SELECT count(*) FROM velto_drawh) + (SELECT count(*) FROM erbuhin) = 0, 'maker records';

  -- changes aimed at the other customer's request find nothing to change
  UPDATE velto_er_list SET status = '9', batflg = '0' WHERE cst_cd = '10005678';
  GET DIAGNOSTICS n = ROW_COUNT;
  ASSERT n = 0, 'changed another customer''s quotation';
  UPDATE velto_er_detail SET user_memo = 'x'
   WHERE uke_no IN (SELECT uke_no FROM velto_er_list WHERE cst_cd = '10005678');
  GET DIAGNOSTICS n = ROW_COUNT;
  ASSERT n = 0;

  -- and rows written in another customer's name are refused
  BEGIN
    INSERT INTO velto_order_tbl (seq, idx, cst_cd, tokucd, sinacd, suryo)
    VALUES (nextval('velto_order_seq'), 0, '10005678', '304418', 'KPLA6-SS400-A100-B50', 1);
    RAISE EXCEPTION 'wrote an order for another customer';
  EXCEPTION WHEN insufficient_privilege THEN NULL;
  END;
  BEGIN
    INSERT INTO velto_calc_price_tbl (erno, idx, cst_cd, sinacd) VALUES ('CPM99-990102', 0, '10005678', 'KPLA6-SS400-A100-B50');
    RAISE EXCEPTION 'wrote a price request for another customer';
  EXCEPTION WHEN insufficient_privilege THEN
    ASSERT strpos(SQLERRM, 'お客様番号 10005678') > 0, SQLERRM;
  END;
  BEGIN
    UPDATE velto_er_list SET cst_cd = '10005678' WHERE cst_cd = '10001234';
    RAISE EXCEPTION 'handed a quotation to another customer';
  EXCEPTION WHEN insufficient_privilege THEN NULL;
  END;
  BEGIN
    INSERT INTO velto_er_rev (uke_no, loginid, ver, revision)
    SELECT uke_no, 'orvo.demo', 0, 'x' FROM velto_er_list LIMIT 0;   -- own: allowed (no row)
    INSERT INTO velto_auth.binding VALUES (pg_backend_pid(), now(), 'x', '10005678', '304418', true);
    RAISE EXCEPTION 'wrote a connection binding';
  EXCEPTION WHEN insufficient_privilege THEN NULL;
  END;
END $$;

-- Even on its own rows the program cannot write the maker's answers or the server's prices.
DO $$
DECLARE
  stmt text;
BEGIN
  FOREACH stmt IN ARRAY ARRAY[
    'UPDATE velto_er_detail SET r1_uri = 1',
    'UPDATE velto_er_detail SET mukou = ''0''',
    'UPDATE velto_er_list SET erkanri_key = ''X''',
    'UPDATE velto_calc_price_tbl SET uri1 = 1',
    'UPDATE roduviro.trevodraw SET uri1 = 1',
    'UPDATE roduviro.trevodraw SET nbk_flg = ''1''',
    'INSERT INTO roduviro.trevodraw (sinacd, nbk_flg) VALUES (''C1-X-00000001'', ''1'')',
    'UPDATE erbuhin SET sinacd = ''X'''] LOOP
    BEGIN
      EXECUTE stmt;
      RAISE EXCEPTION 'allowed: %', stmt;
    EXCEPTION WHEN insufficient_privilege THEN NULL;
    END;
  END LOOP;
END $$;

-- Own rows can be changed (the quotation form's cancel and discard steps), inside a transaction.
BEGIN;
DO $$
DECLARE
  uke text := (SELECT uke_no FROM velto_er_list WHERE status = '4' LIMIT 1);
  n integer;
BEGIN
  UPDATE velto_er_list SET status = '8', batflg = '0' WHERE uke_no = uke;
  GET DIAGNOSTICS n = ROW_COUNT;
  ASSERT n = 1;
  INSERT INTO velto_er_rev (uke_no, loginid, ver, revision, kousinday)
  VALUES (uke, 'orvo.demo', 0, '破棄（見送り）：値段が高い', to_char(now(), 'YYYYMMDD'));
  INSERT INTO velto_order_tbl (seq, idx, cst_cd, tokucd, sinacd, suryo, tourokuday)
  VALUES (nextval('velto_order_seq'), 0, '10001234', '201563', 'KPLA6-SS400-A100-B50', 2, '20261212');
END $$;
ROLLBACK;

-- The Trevo parts query finds this customer's parts of the last 12 days, newest first.
DO $$
DECLARE
  codes text[];
BEGIN
  SELECT array_agg(h.sinacd ORDER BY h.registrationdate DESC) INTO codes
    FROM (SELECT * FROM didozu.tb_cabinet WHERE cst_cd = '10001234'
             AND substr(sinacd, 1, 3) = 'V1-' AND registrationdate >= now() - interval '12 days') h,
         (SELECT sinacd, sinanm, scatalog FROM roduviro.trevodraw_own
           WHERE baitai_kbn = '1' AND cst_cd = '10001234' AND instr(scatalog, 'KP') = 1) d,
         didozu.tb_cabinet_drawattribute a
   WHERE h.sessionid = a.sessionid AND h.sinacd = d.sinacd;
  -- 000201 (3 days old) and 000203 (11 days) qualify; 000202 is a shaft, 000204 is 40 days old
  ASSERT array_position(codes, 'V1-' || to_char(now(), 'YY') || '000201')
       < array_position(codes, 'V1-' || to_char(now(), 'YY') || '000203'), format('newest first: %s', codes);
  ASSERT NOT codes && ARRAY['V1-' || to_char(now(), 'YY') || '000202', 'V1-' || to_char(now(), 'YY') || '000204'],
    format('recent Trevo parts: %s', codes);
END $$;

-- A refused login drops the binding at once.
DO $$
BEGIN
  ASSERT (SELECT status FROM assy_auth('orvo.demo', 'wrong')) = '1';
  ASSERT (SELECT count(*) FROM chumon20) = 0 AND velto_cst() IS NULL, 'still bound after a refused login';
END $$;

-- The check-only login answers like assy_auth but leaves the connection's binding as it was.
DO $$
DECLARE
  a record;
BEGIN
  ASSERT (SELECT status FROM assy_auth('orvo.demo', 'orvo-demo-1')) = '0';
  SELECT * INTO a FROM velto_auth.check_login('orvo.demo2', 'orvo-demo-2');
  ASSERT a.status = '0' AND a.usercode = '10005678' AND a.customercode = '304418'
     AND a.ntvcustomername1 = 'トキワ自動機工業株式会社', 'checked login';
  ASSERT (SELECT is_admin FROM velto_auth.check_login('admin.demo', 'admin-demo-1')) = '1';
  ASSERT (SELECT status FROM velto_auth.check_login('admin.demo', 'wrong')) = '1';
  ASSERT velto_cst() = '10001234' AND velto_is_admin() = '0', 'the check changed the binding';
  ASSERT (SELECT count(*) FROM chumon20 WHERE tokucd = '201563') > 0;
END $$;

-- Throttling (names that do not exist; lock_test.sh locks a real login): five refused passwords
-- lock a name, also when the transaction that tried them rolls back; the last refused password
-- tried again counts once; an empty password is not counted.
CREATE TEMP TABLE names AS SELECT 'nobody-' || md5(random()::text) AS a, 'nobody-' || md5(random()::text) AS b;
DO $$
DECLARE
  n text := (SELECT a FROM names);
  i integer;
BEGIN
  FOR i IN 1..10 LOOP
    ASSERT (SELECT status FROM assy_auth(n, 'same guess')) = '1';
    ASSERT (SELECT status FROM velto_auth.check_login(n, '')) = '1';
  END LOOP;
  FOR i IN 1..3 LOOP
    ASSERT (SELECT status FROM assy_auth(n, 'guess ' || i)) = '1', format('try %s', i);
  END LOOP;
END $$;
BEGIN;
SELECT status FROM velto_auth.check_login((SELECT a FROM names), 'guess in a rolled-back transaction') \gset
ROLLBACK;
DO $$
DECLARE
  n text := (SELECT a FROM names);
  msg text;
BEGIN
  BEGIN
    PERFORM * FROM assy_auth(n, 'guess 5');
    RAISE EXCEPTION '% is not locked', n;
  EXCEPTION WHEN SQLSTATE '28000' THEN
    msg := SQLERRM;
  END;
  ASSERT msg LIKE 'ログインに続けて失敗したため、このログインIDはしばらくご利用になれません。15分ほど%', msg;
  BEGIN
    PERFORM * FROM velto_auth.check_login(upper(n), 'guess 6');
    RAISE EXCEPTION 'the check-only login passed a locked name';
  EXCEPTION WHEN SQLSTATE '28000' THEN NULL;
  END;
  -- another name is not affected
  ASSERT (SELECT status FROM assy_auth((SELECT b FROM names), 'guess')) = '1';
END $$;

-- The EC login sees its own quotations and no orders (it has no customer code).
DO $$
BEGIN
  ASSERT (SELECT status FROM assy_auth('ec.demo', 'ec-demo-1')) = '0';
  ASSERT (SELECT count(*) FROM chumon20) + (SELECT count(*) FROM chumon21) = 0;
  ASSERT (SELECT count(*) FROM velto_er_list) > 0
     AND NOT EXISTS (SELECT FROM velto_er_list WHERE cst_cd <> '20009876');
END $$;

-- An administrator reads every customer's rows.
DO $$
BEGIN
  ASSERT (SELECT status FROM assy_auth('admin.demo', 'admin-demo-1')) = '0';
  ASSERT velto_is_admin() = '1';
  ASSERT (SELECT count(DISTINCT tokucd) FROM chumon21) >= 2, 'orders of both customers';
  ASSERT (SELECT count(DISTINCT cst_cd) FROM velto_er_list) >= 3, 'quotations of all three logins';
  ASSERT (SELECT count(DISTINCT cst_cd) FROM didozu.tb_cabinet) >= 2, 'cabinet parts';
  ASSERT (SELECT count(*) FROM vezoruri.m_customer) >= 2;
  ASSERT (SELECT count(*) FROM erbuhin) > 0 AND (SELECT count(*) FROM velto_drawh) > 0;
END $$;

-- A new connection starts unauthenticated again.
\connect
DO $$
BEGIN
  ASSERT (SELECT count(*) FROM velto_er_list) = 0 AND velto_is_admin() = '0', 'binding outlived its connection';
END $$;

-- Registrations: the program asks by customer number but cannot read members' details.
DO $$
BEGIN
  PERFORM count(*) FROM velto_userreg_tbl WHERE cst_cd = 10001234;
  BEGIN
    PERFORM email FROM velto_userreg_tbl;
    RAISE EXCEPTION 'read member details';
  EXCEPTION WHEN insufficient_privilege THEN NULL;
  END;
  BEGIN
    PERFORM * FROM velto_auth.users;
    RAISE EXCEPTION 'read the logins';
  EXCEPTION WHEN insufficient_privilege THEN NULL;
  END;
END $$;

-- Short codes: the code, its catalogue code and list bands are shared between customers; discount
-- bands, the customer's own texts and numbers are its own. An unbound connection reads the shared
-- columns but changes nothing.
DO $$
DECLARE
  n integer;
BEGIN
  ASSERT (SELECT count(*) FROM trevodraw WHERE sinacd LIKE 'C1-KLBR-%') = 1;
  UPDATE trevodraw SET send_to_draw = '1' WHERE sinacd LIKE 'C1-%';
  GET DIAGNOSTICS n = ROW_COUNT;
  ASSERT n = 0, 'an unbound connection re-sent short codes';
  ASSERT (SELECT count(*) FROM trevodraw_own) = 0, 'own rows without a login';
END $$;
DO $$
DECLARE
  c text;
  own bigint;
BEGIN
  -- the customer's rows as the maker sees them (other tests may have registered parts since)
  ASSERT (SELECT status FROM assy_auth('admin.demo', 'admin-demo-1')) = '0';
  own := (SELECT count(*) FROM trevodraw_own WHERE cst_cd = '10005678');
  ASSERT (SELECT status FROM assy_auth('orvo.demo2', 'orvo-demo-2')) = '0';
  ASSERT (SELECT count(*) FROM trevodraw WHERE substr(sinacd, 1, 3) = 'C1-'
           AND scatalog = 'KPHL9-SS400-A220-B140-P180-M8'
           AND errkbn = '0' AND delflg = '0' AND mukou = '0') = 1, 'another customer''s short code';
  ASSERT (SELECT uri1 FROM trevodraw WHERE sinacd LIKE 'C1-KLBR-%') > 0, 'list bands are shared';
  FOREACH c IN ARRAY ARRAY['*', 'nbk_flg', 'nbk_uri1', 'nbk_sitanka5', 'user_sinacd', 'user_sinanm',
                           'tokucd', 'cst_cd'] LOOP
    BEGIN
      EXECUTE format('SELECT %s FROM roduviro.trevodraw LIMIT 1', c);
      RAISE EXCEPTION 'read % of every customer''s short codes', c;
    EXCEPTION WHEN insufficient_privilege THEN NULL;
    END;
  END LOOP;
  ASSERT own >= 3 AND (SELECT count(*) FROM trevodraw_own) = own
     AND NOT EXISTS (SELECT FROM trevodraw_own WHERE cst_cd <> '10005678'), 'own short codes';
  ASSERT (SELECT user_sinanm FROM trevodraw_own WHERE sinacd LIKE 'C1-VSNM-%') = 'センサ取付板';
END $$;

-- New short codes only under the caller's own numbers, as a C1- code no other customer holds;
-- re-sending reaches every customer's row of the code, but only as a registration request.
CREATE TEMP TABLE new_codes (what text, cst text, tokucd text, kbn text, sinacd text, allowed boolean);
INSERT INTO new_codes VALUES
  ('own', '10005678', '304418', '941', 'C1-KPLA-99999999', true),
  ('own, without a customer code', '10005678', '525614', '941', 'C1-KPLA-99999998', true),
  ('another customer number', '10001234', '201563', '941', 'C1-KPLA-99999997', false),
  ('another customer code', '10005678', '201563', '941', 'C1-KPLA-99999996', false),
  ('no customer number', NULL, '304418', '941', 'C1-KPLA-99999995', false),
  ('a Trevo code', '10005678', '304418', '941', 'V1-99999994', false),
  ('a registered state of its own', '10005678', '304418', '000', 'C1-KPLA-99999993', false),
  ('another customer''s code', '10005678', '304418', '941', 'C1-KPHL-' || to_char(now(), 'YY') || '000101', false);
DO $$
DECLARE
  t record;
  ok boolean;
  n integer;
BEGIN
  FOR t IN SELECT * FROM new_codes LOOP
    BEGIN
      INSERT INTO roduviro.trevodraw (kbn, gyoumkbn, tokucd, sinacd, sinanm, scatalog, siirecd, nummin1,
        nummax1, uri1, sitanka1, nouki1, tourokuday, kousinday, delflg, mukou, send_to_draw, cst_cd, baitai_kbn)
      VALUES (t.kbn, '8', t.tokucd, t.sinacd, 'プレート（標準板厚）', 'KPLA6-SS400-A333-B50', '1201',
        1, 1, 900, 560, 3, '20261212', '20261212', '0', '0', '1', t.cst, '1');
      ok := true;
    EXCEPTION WHEN insufficient_privilege THEN ok := false;
    END;
    ASSERT ok = t.allowed, format('%s: inserted %s', t.what, ok);
  END LOOP;
  ASSERT (SELECT kbn FROM trevodraw WHERE sinacd = 'C1-KPLA-99999999') = '942', 'registered at once';
  ASSERT (SELECT nbk_flg FROM trevodraw_own WHERE sinacd = 'C1-KPLA-99999999') = '0';
  -- the refused delete rolls the whole block back, so the shared server keeps none of these rows
  DELETE FROM roduviro.trevodraw WHERE sinacd LIKE 'C1-KPLA-9999999%';
  RAISE EXCEPTION 'a short code was deleted';
EXCEPTION WHEN insufficient_privilege THEN NULL;
END $$;
BEGIN;
DO $$
DECLARE
  n integer;
BEGIN
  UPDATE trevodraw SET kousinday = to_char(now(), 'YYYYMMDD'), kbn = '941', send_to_draw = '1'
   WHERE substr(sinacd, 1, 3) = 'C1-' AND scatalog = 'KPHL9-SS400-A220-B140-P180-M8';
  GET DIAGNOSTICS n = ROW_COUNT;
  ASSERT n = 1, 're-sent another customer''s short code';
  BEGIN
    UPDATE trevodraw SET kbn = '000' WHERE sinacd LIKE 'C1-KPHL-%';
    RAISE EXCEPTION 'withdrew another customer''s short code';
  EXCEPTION WHEN insufficient_privilege THEN NULL;
  END;
END $$;
ROLLBACK;

-- An administrator reads every customer's short codes with their own columns.
DO $$
BEGIN
  ASSERT (SELECT status FROM assy_auth('admin.demo', 'admin-demo-1')) = '0';
  ASSERT (SELECT count(DISTINCT cst_cd) FROM trevodraw_own) = 2;
END $$;
