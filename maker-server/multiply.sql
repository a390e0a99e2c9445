-- Multiplies the demo data for load and scale measurements (scripts/maker-server multiply):
-- :customers generated customers (customer codes 5nnnnn, customer numbers 3nnnnnnn) with
-- :orders rows of order history spread over the last two years (CHUMON20 the older half,
-- CHUMON21 the newer), ten quotation requests each with their detail rows, and logins
-- load.00001 ... for the first :logins customers (password load-demo-1).
-- Run once on a freshly loaded database; a reload (reset) takes it back.

\set ON_ERROR_STOP 1
SET client_min_messages = warning;
SET ROLE velto_owner;

INSERT INTO vezoruri.m_customer (subsidiary_code, customer_code, customer_name_native1,
  default_order_pic_department_native, default_order_pic_name_native, tel, fax)
SELECT 'HJP', (500000 + i)::text, '負荷試験株式会社' || i, '設計部', '担当 ' || i,
       '03-5555-' || lpad((i % 10000)::text, 4, '0'), NULL
  FROM generate_series(1, :customers) i;

SELECT velto_auth.set_user('load.' || lpad(i::text, 5, '0'), 'load-demo-1', (30000000 + i)::text,
                           '担当 ' || i, '設計部', '03-5555-0000', '', 'load' || i || '@load.example',
                           '111', (500000 + i)::text, false)
  FROM generate_series(1, least(:logins, :customers)) i;

-- Order history: order n belongs to customer n % customers, on a day of the last two years.
CREATE TEMP TABLE gen_orders AS
SELECT (500000 + 1 + n % :customers)::text AS tokucd,
       now()::date - (n % 730) AS day,
       n
  FROM generate_series(0, :orders - 1) n;
INSERT INTO chumon20 (kbn, gyoumkbn, tokucd, misno, chuno, sinacd, scatalog, suryo, misday,
                      kakuteinouki, updflg, daytime_idx)
SELECT CASE WHEN n % 3 = 2 THEN '032' ELSE '022' END, '6', tokucd, 'M' || lpad(n::text, 9, '0'),
       'PO-' || n, 'KPLA6-SS400-A' || (50 + n % 200) || '-B50', NULL, 1 + n % 20,
       to_char(day, 'YYYYMMDD'), to_char(day + 5, 'YYYYMMDD'), CASE WHEN n % 17 = 0 THEN '2' ELSE '1' END,
       to_char(day, 'YYYYMMDD') || '101500'
  FROM gen_orders WHERE day < now()::date - 365;
INSERT INTO chumon21 (kbn, gyoumkbn, tokucd, misno, chuno, sinacd, scatalog, suryo, misday,
                      kakuteinouki, updflg, daytime_idx)
SELECT CASE WHEN n % 3 = 2 THEN '032' ELSE '022' END, '6', tokucd, 'M' || lpad(n::text, 9, '0'),
       'PO-' || n, 'KPLA6-SS400-A' || (50 + n % 200) || '-B50', NULL, 1 + n % 20,
       to_char(day, 'YYYYMMDD'), to_char(day + 5, 'YYYYMMDD'), CASE WHEN n % 17 = 0 THEN '2' ELSE '1' END,
       to_char(day, 'YYYYMMDD') || '101500'
  FROM gen_orders WHERE day >= now()::date - 365;
DROP TABLE gen_orders;

-- Quotation requests: ten per customer over the last two years, request numbers from 5000 up in
-- their month (the demo's own stay below).
CREATE TEMP TABLE gen_requests AS
SELECT r.*, to_char(r.irai_day, 'YYMM') || '-'
            || lpad((5000 + row_number() OVER (PARTITION BY to_char(r.irai_day, 'YYMM') ORDER BY r.n))::text, 4, '0')
            AS uke_no
  FROM (SELECT n, 1 + n % :customers AS c,
               date_trunc('day', now()) - make_interval(days => (n * 7) % 700) + interval '10 hours' AS irai_day
          FROM generate_series(0, :customers * 10 - 1) n) r;
INSERT INTO velto_er_list (uke_no, erkanri_key, queno, status, irai_day, cst_cd, tokucd, tokunm, loginid)
SELECT uke_no, 'K' || lpad(n::text, 9, '0'), 'Q' || lpad((n % 10000000)::text, 7, '0'),
       (ARRAY['1','2','3','5','6','7','8','9'])[1 + n % 8], irai_day, (30000000 + c)::text,
       (500000 + c)::text, '負荷試験株式会社' || c, 'load.' || lpad(c::text, 5, '0')
  FROM gen_requests;
INSERT INTO velto_er_detail (seq, uke_no, irai_mtd, sinacd, catalogcode, sinanm, draw_kind)
SELECT nextval('velto_er_detail_seq'), uke_no, '1', 'KPLA6-SS400-A' || (100 + n % 300) || '-B50',
       'KPLA6-SS400-A' || (100 + n % 300) || '-B50', 'プレート', '2'
  FROM gen_requests;
DROP TABLE gen_requests;

ANALYZE vezoruri.m_customer;
ANALYZE chumon20;
ANALYZE chumon21;
ANALYZE velto_er_list;
ANALYZE velto_er_detail;
