-- Pricing in the server: price requests priced as they are written, and veltopcalc's answers.

DO $$ BEGIN ASSERT (SELECT status FROM assy_auth('orvo.demo', 'orvo-demo-1')) = '0'; END $$;

CREATE TEMP TABLE cases (idx integer, sinacd text, scatalog text, suryo integer, expect text);
INSERT INTO cases VALUES
  -- every type of the sample catalogue, in each code form the program sends
  ( 0, 'KPLA6-SS400-A100-B50', 'KPLA6-SS400-A100-B50', 1, '2'),
  ( 1, 'KPLT12-A5052-A150-B80', 'KPLT12-A5052-A150-B80', 1, '2'),
  ( 2, 'KPHL9-SS400-A120-B60-P80-M6', '', 1, '2'),
  ( 3, 'KLBR3.2-SPCC-A60-B40-W50', 'KLBR3.2-SPCC-A60-B40-W50', 1, '2'),
  ( 4, 'KSFT20-SUS304-L150', 'KSFT20-SUS304-L150', 12, '2'),
  ( 5, 'KBHD6204-SS400-A80-B60', 'KBHD6204-SS400-A80-B60', 1, '2'),
  ( 6, 'KGRB20-SCM435-N30-M2', 'KGRB20-SCM435-N30-M2', 1, '2'),
  ( 7, 'KBLK20-A5052-A50-B40', 'KBLK20-A5052-A50-B40', 1, '2'),
  ( 8, 'KSPC10-C3604-D20-L15', 'KSPC10-C3604-D20-L15', 1, '2'),
  ( 9, 'VADI-VSNM-SS400-A60-B40-X10-M4-N2-E0-(K,1)-[1,S1001]', '', 1, '2'),
  (10, 'VADI-VMTM-SS400-A80-W60-X10-V60-L30-[2,M2001]', '', 1, '2'),
  (11, 'VADI-VCYM-SS400-A80-B60-X12-M6-[3,C1001]', '', 1, '2'),
  (12, 'RILO-KPLA6-SS400-A100-B50-{A-B1}', '', 1, '2'),
  (13, 'C1-KPHL-' || to_char(now(), 'YY') || '000101', '', 1, '2'),
  (14, 'C1-KPHL-' || to_char(now(), 'YY') || '000101', 'KPHL9-SS400-A220-B140-P180-M8', 1, '2'),
  (15, 'V1-' || to_char(now(), 'YY') || '000201', 'KPLT12-A5052-A150-B80-TAP4-M5', 1, '2'),
  (16, 'KPLA6-SS400-A100-B50', 'KPLA6-SS400-A100-B50', 500, '2'),
  (17, 'VADI-VSNM3-A5052-@A60-$B40-(H,6)-[1,12,3]-{M}', '', 1, '2'),
  (18, 'VMTM9-SS400-A80-B60-X10-V60-L30', '', 1, '2'),
  -- codes the server cannot price: each fails with its reason
  (20, 'KXYZ6-SS400-A100-B50', '', 1, '型式 KXYZ は価格表にありません'),
  (21, 'KPLA6-S45C-A100-B50', '', 1, '材質 S45C'),
  (22, 'KPLA7-SS400-A100-B50', '', 1, '板厚 T=7'),
  (23, 'KPLA6-SS400-A100', '', 1, '寸法 B が指定されていません'),
  (24, 'KPLA6-SS400-A5000-B50', '', 1, '範囲'),
  (25, 'KPLA6-SS400-A100-B50-Z3', '', 1, 'パラメータ Z'),
  (26, 'KPLA6-SS400-A100-B50-A20', '', 1, '重複'),
  (27, 'KPLA6', '', 1, '材質が指定されていません'),
  (28, 'KBHD12-SS400-A80-B60', '', 1, 'ベアリング番号'),
  (29, 'T1-ER000123', '', 1, '特注見積依頼'),
  (30, 'C1-NONE-99999999', '', 1, '見つかりません'),
  (31, '', '', 1, 'コードが空です'),
  (32, 'KPLA6-SS400-AXY-B50', '', 1, 'パラメータ「AXY」');

BEGIN;
INSERT INTO velto_calc_price_tbl (erno, idx, cst_cd, kind, sinacd, scatalog, suryo, hakkouday,
                                  torokuday, baitai_kbn)
SELECT 'CPM99-990001', idx, '10001234', '1', sinacd, scatalog, suryo,
       to_char(now(), 'YYYYMMDD'), to_char(now(), 'YYYYMMDDHH24MI'), 'C'
  FROM cases;

-- The read-back right after the insert finds every row priced or carrying its error.
DO $$
DECLARE
  c record;
  p velto_calc_price_tbl;
  n integer;
  stock integer[];
BEGIN
  FOR c IN SELECT * FROM cases ORDER BY idx LOOP
    SELECT * INTO p FROM velto_calc_price_tbl WHERE erno = 'CPM99-990001' AND idx = c.idx;
    IF c.expect = '2' THEN
      ASSERT p.status = '2', format('case %s (%s): not priced: %s', c.idx, c.sinacd, p.errmes);
      ASSERT p.errmes IS NULL AND p.sinanm <> '' AND length(p.siirecd) = 4, format('case %s', c.idx);
      -- seven bands: quantities rise without gaps, unit prices never rise, days are positive
      ASSERT p.nummin1 = 1 AND p.nummin7 > p.nummin6 AND p.nummax7 >= p.nummin7, format('case %s bands', c.idx);
      ASSERT p.nummin2 = p.nummax1 + 1 AND p.nummin5 = p.nummax4 + 1, format('case %s gaps', c.idx);
      ASSERT p.uri1 > 0 AND p.uri1 >= p.uri2 AND p.uri2 >= p.uri3 AND p.uri3 >= p.uri4
             AND p.uri4 >= p.uri5 AND p.uri5 >= p.uri6 AND p.uri6 >= p.uri7, format('case %s prices', c.idx);
      ASSERT p.sitanka1 > 0 AND p.sitanka1 < p.uri1, format('case %s purchase price', c.idx);
      ASSERT p.nouki1 >= 1 AND p.nouki7 >= p.nouki1, format('case %s days', c.idx);
      ASSERT length(p.price_bikou) <= 200 AND p.mitumori_mes <> '', format('case %s remarks', c.idx);
      stock := string_to_array(p.stok_v3, ',')::integer[];
      ASSERT array_length(stock, 1) = 10, format('case %s stock values: %s', c.idx, p.stok_v3);
    ELSE
      ASSERT p.status <> '2', format('case %s (%s) was priced', c.idx, c.sinacd);
      ASSERT strpos(p.errmes, c.expect) > 0, format('case %s: %s', c.idx, p.errmes);
      ASSERT p.uri1 IS NULL AND p.tanka IS NULL, format('case %s carries a price', c.idx);
    END IF;
  END LOOP;

  -- the quantity picks its band for TANKA / NOUKI; beyond the last band there is no price
  SELECT count(*) INTO n FROM velto_calc_price_tbl
   WHERE erno = 'CPM99-990001' AND idx = 4 AND tanka = uri4 AND nouki = nouki4;
  ASSERT n = 1, 'a quantity of 12 takes the fourth band';
  SELECT count(*) INTO n FROM velto_calc_price_tbl
   WHERE erno = 'CPM99-990001' AND idx = 16 AND tanka IS NULL AND strpos(mitumori_mes, '500個') > 0;
  ASSERT n = 1, 'a quantity beyond the bands is left to a quotation';

  -- the same part in its other forms costs the same; Trevo machining costs more
  SELECT count(DISTINCT uri1) INTO n FROM velto_calc_price_tbl
   WHERE erno = 'CPM99-990001' AND idx IN (0, 12);
  ASSERT n = 1, 'a RILO- code costs what its catalogue code costs';
  SELECT count(DISTINCT uri1) INTO n FROM velto_calc_price_tbl
   WHERE erno = 'CPM99-990001' AND idx IN (10, 18);
  ASSERT n = 1, 'a VADI code costs what its standard code costs';
  ASSERT (SELECT uri1 FROM velto_calc_price_tbl WHERE erno = 'CPM99-990001' AND idx = 15)
       > (SELECT uri1 FROM velto_calc_price_tbl WHERE erno = 'CPM99-990001' AND idx = 1)
       + 800, 'Trevo machining adds its surcharge';
  ASSERT (SELECT sinanm FROM velto_calc_price_tbl WHERE erno = 'CPM99-990001' AND idx = 13)
       = '穴あきプレート', 'a short code is priced as the code it stands for';

  -- stock classes: standard plates in SS400 are class A stock, blocks have none
  stock := (SELECT string_to_array(stok_v3, ',')::integer[] FROM velto_calc_price_tbl
             WHERE erno = 'CPM99-990001' AND idx = 0);
  ASSERT stock[9] > 0 AND stock[10] > 0 AND stock[5] = 0 AND stock[6] = 0, 'class A stock';
  stock := (SELECT string_to_array(stok_v3, ',')::integer[] FROM velto_calc_price_tbl
             WHERE erno = 'CPM99-990001' AND idx = 7);
  ASSERT stock[9] = 0 AND stock[5] = 0 AND stock[6] = 0, 'no stock';
END $$;

-- The update of an existing request (STATUS back to '0') prices it again.
UPDATE velto_calc_price_tbl SET sinacd = 'KPLA9-SS400-A100-B50', scatalog = 'KPLA9-SS400-A100-B50',
       status = '0', delflg = '0'
 WHERE erno = 'CPM99-990001' AND idx = 20;
DO $$
BEGIN
  ASSERT (SELECT status = '2' AND errmes IS NULL AND uri1 > 0 FROM velto_calc_price_tbl
           WHERE erno = 'CPM99-990001' AND idx = 20), 'an updated request is priced again';
END $$;
ROLLBACK;

-- Bigger parts cost more: size, thickness and material each raise the price.
DO $$
DECLARE
  codes text[] := ARRAY['KPLA6-SS400-A100-B50', 'KPLA6-SS400-A200-B100', 'KPLA12-SS400-A200-B100',
                        'KPLA12-SUS304-A200-B100'];
  last integer := 0;
  price integer;
  i integer;
BEGIN
  FOR i IN 1 .. array_length(codes, 1) LOOP
    price := substring(velto_calcprice_pkg.veltopcalc(codes[i], codes[i], 0, 'INI')
                       FROM 'R1_URI=([0-9]+)')::integer;
    ASSERT price > last, format('%s costs %s, not more than %s', codes[i], price, last);
    last := price;
  END LOOP;
END $$;

-- veltopcalc: 'INI' key=value lines, 'TXT' a report with its creation time, errors without.
DO $$
DECLARE
  answer text;
BEGIN
  answer := velto_calcprice_pkg.veltopcalc('KSFT20-SUS304-L150', 'KSFT20-SUS304-L150', 0, 'INI');
  ASSERT answer ~ '(^|\n)R1_URI=[0-9]+\r\n' AND answer ~ '(^|\n)R1_NOUKI=[0-9]+\r\n', answer;
  ASSERT answer ~ '(^|\n)R7_URI=[0-9]+\r\n', answer;
  -- the quantity binds from any integer type
  ASSERT velto_calcprice_pkg.veltopcalc('KSFT20-SUS304-L150', 'KSFT20-SUS304-L150', 0::bigint, 'INI') = answer;

  answer := velto_calcprice_pkg.veltopcalc('KSFT20-SPCC-L150', 'KSFT20-SPCC-L150', 0, 'INI');
  ASSERT answer !~ 'R1_URI=[0-9]' AND strpos(answer, '材質 SPCC') > 0, answer;

  answer := velto_calcprice_pkg.veltopcalc('KGRB20-SCM435-N30-M2', 'KGRB20-SCM435-N30-M2', 0, 'TXT');
  ASSERT strpos(answer, '作成日時') > 0 AND strpos(answer, 'ギアブランク') > 0, answer;
  ASSERT strpos(answer, E'\r\n') > 0, 'report lines end with CR LF';

  answer := velto_calcprice_pkg.veltopcalc('KGRB20-POM-N30', 'KGRB20-POM-N30', 0, 'TXT');
  ASSERT strpos(answer, '作成日時') = 0 AND strpos(answer, '寸法 M') > 0, answer;

  answer := velto_calcprice_pkg.veltopcalc('KPLA6-SS400-A100-B50', 'KPLA6-SS400-A100-B50', 0, 'XML');
  ASSERT strpos(answer, '作成日時') = 0 AND answer !~ 'R1_URI=[0-9]', answer;
END $$;
