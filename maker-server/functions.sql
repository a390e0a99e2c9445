-- Pricing: one function prices a code from the price master; the price-request trigger and
-- veltopcalc both use it.

\set ON_ERROR_STOP 1
SET client_min_messages = warning;

CREATE TYPE velto_calcprice_pkg.price_result AS (
  status       varchar(1),   -- '2' priced, '9' not priced (errmes says why)
  errmes       text,
  code         text,         -- the catalogue code that was priced
  sinanm       text,
  material     text,
  siirecd      text,
  nummin       integer[],
  nummax       integer[],
  uri          integer[],
  sitanka      integer[],
  nouki        integer[],
  stok_v3      text,
  price_bikou  text,
  mitumori_mes text,
  tanka        integer,      -- unit price for the asked quantity
  nouki_q      integer       -- working days for the asked quantity
);

-- Turns what the program sends (order code and internal code) into the catalogue code to price:
-- short codes and Trevo codes are looked up among the registered codes, "RILO-" and "VADI-" forms
-- are reduced to their catalogue fields. Sets trevo when the part carries Trevo machining.
CREATE FUNCTION velto_calcprice_pkg.resolve_code(p_sinacd text, p_catalog text,
                                                 OUT code text, OUT trevo boolean, OUT err text)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = pg_catalog, public, roduviro AS $$
DECLARE
  sina text := upper(btrim(coalesce(p_sinacd, '')));
  hops integer := 0;
  found_code text;
BEGIN
  code := upper(btrim(coalesce(p_catalog, '')));
  IF code = '' THEN
    code := sina;
  END IF;
  trevo := sina LIKE 'V1-%' OR sina LIKE 'TREVO-%';
  IF code = '' THEN
    err := 'コードが空です';
    RETURN;
  END IF;
  LOOP
    IF code LIKE 'T1-%' THEN
      err := '特注品（' || code || '）の価格は特注見積依頼でお問い合わせください';
      RETURN;
    ELSIF code LIKE 'C1-%' OR code LIKE 'V1-%' OR code LIKE 'TREVO-%' OR code LIKE 'ZEZ-%' THEN
      hops := hops + 1;
      trevo := trevo OR code LIKE 'V1-%' OR code LIKE 'TREVO-%';
      SELECT upper(btrim(t.scatalog)) INTO found_code
        FROM roduviro.trevodraw t
       WHERE t.sinacd = code AND t.delflg = '0' AND t.mukou = '0' AND t.errkbn = '0'
       ORDER BY t.seq DESC LIMIT 1;
      IF found_code IS NULL OR found_code = '' OR hops > 3 THEN
        err := '登録コード ' || code || ' が見つかりません';
        RETURN;
      END IF;
      code := found_code;
    ELSIF code LIKE 'RILO-%' THEN
      code := regexp_replace(substr(code, 6), '-\{.*\}$', '');
    ELSIF code LIKE 'VADI-%' THEN
      -- drop design target, mirror and follow-up groups and the fixed / semi-fixed markers
      code := substr(code, 6);
      code := regexp_replace(code, '-\[[^]]*\]', '', 'g');
      code := regexp_replace(code, '-\{[^}]*\}', '', 'g');
      code := regexp_replace(code, '-\([^)]*\)', '', 'g');
      code := regexp_replace(code, '-[@$]+', '-', 'g');
    ELSE
      RETURN;
    END IF;
  END LOOP;
END $$;

-- Bore diameter (mm) of a deep-groove ball bearing number such as 6204.
CREATE FUNCTION velto_calcprice_pkg.bearing_bore(p_number numeric) RETURNS numeric
LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE
           WHEN p_number IS NULL OR p_number <> trunc(p_number) OR p_number < 600 OR p_number > 9999
             THEN NULL
           ELSE CASE (p_number::integer % 100)
                  WHEN 0 THEN 10 WHEN 1 THEN 12 WHEN 2 THEN 15 WHEN 3 THEN 17
                  ELSE (p_number::integer % 100) * 5
                END
         END
$$;

CREATE FUNCTION velto_calcprice_pkg.yen(p_value numeric) RETURNS text
LANGUAGE sql IMMUTABLE AS $$ SELECT to_char(p_value, 'FM999,999,999,990') $$;

-- Prices one part. p_suryo chooses the band for tanka / nouki_q (0 or less counts as 1).
CREATE FUNCTION velto_calcprice_pkg.price(p_sinacd text, p_catalog text, p_suryo integer)
RETURNS velto_calcprice_pkg.price_result
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = pg_catalog, public AS $$
DECLARE
  r velto_calcprice_pkg.price_result;
  res record;
  pt velto_calcprice_pkg.price_type;
  pm velto_calcprice_pkg.price_master;
  fields text[];
  m text[];
  t_val numeric;
  t_used numeric := 0;
  t_from_field boolean := false;
  aliased text[] := '{}';
  letters text[] := '{}';
  vals numeric[] := '{}';
  i integer;
  pos integer;
  expr text;
  ident text;
  size_val numeric;
  option_sum numeric := 0;
  option_text text := '';
  opt record;
  unit numeric;
  band record;
  qty integer := greatest(coalesce(p_suryo, 1), 1);
  sitanka_rate numeric;
  stock_rate numeric;
  trevo_flat numeric := 0;
  trevo_days integer := 0;
  extra_fields integer := 0;
  stock_price integer;
  k integer[];
BEGIN
  r.status := '9';
  res := velto_calcprice_pkg.resolve_code(p_sinacd, p_catalog);
  r.code := res.code;
  IF res.err IS NOT NULL THEN
    r.errmes := res.err;
    RETURN r;
  END IF;

  fields := string_to_array(res.code, '-');
  m := regexp_match(fields[1], '^([A-Z]+)([0-9]+(\.[0-9]+)?)?$');
  IF m IS NULL THEN
    r.errmes := '型式「' || fields[1] || '」を読み取れません';
    RETURN r;
  END IF;
  SELECT * INTO pt FROM velto_calcprice_pkg.price_type WHERE type_code = m[1];
  IF NOT FOUND THEN
    r.errmes := '型式 ' || m[1] || ' は価格表にありません';
    RETURN r;
  END IF;
  r.sinanm := pt.sinanm;
  t_val := m[2]::numeric;

  IF array_length(fields, 1) < 2 OR fields[2] = '' THEN
    r.errmes := '材質が指定されていません';
    RETURN r;
  END IF;
  r.material := fields[2];
  SELECT * INTO pm FROM velto_calcprice_pkg.price_master
   WHERE type_code = pt.type_code AND material = fields[2];
  IF NOT FOUND THEN
    r.errmes := '材質 ' || fields[2] || ' は ' || pt.type_code || ' の価格表にありません';
    RETURN r;
  END IF;
  r.siirecd := pm.siirecd;

  -- letter-value fields
  FOR i IN 3 .. coalesce(array_length(fields, 1), 0) LOOP
    m := regexp_match(fields[i], '^([A-Z]+)([0-9]+(\.[0-9]+)?)$');
    IF m IS NULL THEN
      IF pt.strict_fields AND NOT res.trevo THEN
        r.errmes := 'パラメータ「' || fields[i] || '」を読み取れません';
        RETURN r;
      END IF;
      extra_fields := extra_fields + 1;
      CONTINUE;
    END IF;
    IF m[1] = ANY (letters) THEN
      r.errmes := 'パラメータ ' || m[1] || ' が重複しています';
      RETURN r;
    END IF;
    letters := letters || m[1];
    vals := vals || m[2]::numeric;
  END LOOP;

  -- the first field's value
  -- a VADI code names no thickness in its first field: a T field, else the type's default
  IF t_val IS NULL AND 'T' = ANY (letters) AND pt.size_expr !~ '\mT\M' THEN
    t_val := vals[array_position(letters, 'T')];
    t_from_field := true;
  END IF;
  t_val := coalesce(t_val, pt.t_default);
  -- letters that stand for others in some code forms (VADI W for the standard B)
  FOREACH ident IN ARRAY pt.aliases LOOP
    IF split_part(ident, '=', 1) = ANY (letters) AND NOT split_part(ident, '=', 2) = ANY (letters) THEN
      letters := letters || split_part(ident, '=', 2);
      vals := vals || vals[array_position(letters, split_part(ident, '=', 1))];
      aliased := aliased || split_part(ident, '=', 1);
    END IF;
  END LOOP;
  IF pt.t_use = 'THICK' THEN
    IF t_val IS NULL THEN
      r.errmes := '板厚（T）が指定されていません';
      RETURN r;
    ELSIF (pt.t_values IS NOT NULL AND NOT t_val = ANY (pt.t_values))
          OR t_val < pt.t_min OR t_val > pt.t_max THEN
      r.errmes := '板厚 T=' || t_val || ' は価格表にありません';
      RETURN r;
    END IF;
    t_used := t_val;
  ELSIF pt.t_use = 'BEARING' THEN
    t_used := velto_calcprice_pkg.bearing_bore(t_val);
    IF t_used IS NULL THEN
      r.errmes := 'ベアリング番号 ' || coalesce(m[2], '') || ' は価格表にありません';
      RETURN r;
    END IF;
  END IF;

  -- size measure from the type's expression; every letter in it must be given and in range
  expr := pt.size_expr;
  FOR ident IN SELECT DISTINCT x[1] FROM regexp_matches(pt.size_expr, '[A-Z]+', 'g') x
               ORDER BY 1 LOOP
    pos := array_position(letters, ident);
    IF pos IS NULL THEN
      r.errmes := '寸法 ' || ident || ' が指定されていません';
      RETURN r;
    ELSIF vals[pos] < pt.dim_min OR vals[pos] > pt.dim_max THEN
      r.errmes := '寸法 ' || ident || '=' || vals[pos] || ' は価格計算の範囲（' || pt.dim_min
                  || '～' || pt.dim_max || '）外です';
      RETURN r;
    END IF;
    expr := regexp_replace(expr, '\m' || ident || '\M', '(' || vals[pos]::text || ')', 'g');
  END LOOP;
  -- expr now holds only numbers from the master and validated numeric values
  EXECUTE 'SELECT (' || expr || ')::numeric' INTO size_val;

  -- options: every remaining letter needs a surcharge row (unless the type is lenient)
  FOR i IN 1 .. coalesce(array_length(letters, 1), 0) LOOP
    CONTINUE WHEN pt.size_expr ~ ('\m' || letters[i] || '\M');
    CONTINUE WHEN t_from_field AND letters[i] = 'T';
    CONTINUE WHEN letters[i] = ANY (aliased);
    SELECT * INTO opt FROM velto_calcprice_pkg.price_option
     WHERE type_code = pt.type_code AND letter = letters[i];
    IF FOUND THEN
      option_sum := option_sum + opt.flat + opt.per_value * vals[i];
      option_text := option_text || opt.label || letters[i] || vals[i] || ' ';
    ELSIF pt.strict_fields AND NOT res.trevo THEN
      r.errmes := 'パラメータ ' || letters[i] || ' は ' || pt.type_code || ' の価格計算に使えません';
      RETURN r;
    ELSE
      extra_fields := extra_fields + 1;
    END IF;
  END LOOP;

  SELECT value INTO sitanka_rate FROM velto_calcprice_pkg.price_setting WHERE name = 'SITANKA_RATE';
  SELECT value INTO stock_rate FROM velto_calcprice_pkg.price_setting WHERE name = 'STOCK_RATE';
  IF res.trevo THEN
    SELECT coalesce(max(value) FILTER (WHERE name = 'TREVO_FLAT'), 0)
           + coalesce(max(value) FILTER (WHERE name = 'TREVO_PER_FIELD'), 0) * extra_fields,
           coalesce(max(value) FILTER (WHERE name = 'TREVO_DAYS'), 0)
      INTO trevo_flat, trevo_days
      FROM velto_calcprice_pkg.price_setting;
  END IF;

  unit := pm.base_price + pm.size_factor * size_val + pm.thickness_factor * t_used * size_val
          + option_sum + trevo_flat;

  r.nummin := '{}'; r.nummax := '{}'; r.uri := '{}'; r.sitanka := '{}'; r.nouki := '{}';
  FOR band IN SELECT * FROM velto_calcprice_pkg.price_band WHERE band_set = pt.band_set
              ORDER BY band_no LOOP
    r.nummin := r.nummin || band.nummin;
    r.nummax := r.nummax || band.nummax;
    r.uri := r.uri || (ceil(unit * band.rate / 10) * 10)::integer;
    r.sitanka := r.sitanka || round((ceil(unit * band.rate / 10) * 10) * coalesce(sitanka_rate, 0.6))::integer;
    r.nouki := r.nouki || (band.days + pm.extra_days + trevo_days);
    IF qty BETWEEN band.nummin AND band.nummax THEN
      r.tanka := r.uri[array_length(r.uri, 1)];
      r.nouki_q := r.nouki[array_length(r.nouki, 1)];
    END IF;
  END LOOP;
  IF coalesce(array_length(r.uri, 1), 0) = 0 THEN
    r.errmes := pt.type_code || ' の数量レンジがありません';
    RETURN r;
  END IF;
  IF r.tanka IS NULL THEN
    r.mitumori_mes := qty || '個は数量レンジを超えています。価格・納期は別途お見積りとなります。';
  ELSE
    r.mitumori_mes := '本価格の有効期限は発行日より30日間です。';
  END IF;

  -- the ten stock values: k1 stock kept, k2/k3 piece limits, k4 99 = quote beyond k2,
  -- k5/k7 class B day/price, k6/k8 class C day/price, k9/k10 class A day/price
  stock_price := (ceil(r.uri[1] * coalesce(stock_rate, 0.85) / 10) * 10)::integer;
  k := ARRAY[0, 10, 9, 0, 0, 0, 0, 0, 0, 0];
  IF pm.stock_class <> 'N' AND NOT res.trevo THEN
    k[1] := 1;
    CASE pm.stock_class
      WHEN 'A' THEN k[9] := pm.stock_days; k[10] := stock_price;
      WHEN 'B' THEN k[5] := pm.stock_days; k[7] := stock_price;
      WHEN 'C' THEN k[6] := pm.stock_days; k[8] := stock_price;
    END CASE;
  END IF;
  r.stok_v3 := array_to_string(k, ',');

  r.price_bikou := left('材質：' || pm.material
                        || CASE WHEN pt.t_use = 'THICK' THEN '　板厚：' || t_val || 'mm' ELSE '' END
                        || '　基本 ' || velto_calcprice_pkg.yen(pm.base_price) || '円'
                        || CASE WHEN option_text <> '' THEN '　オプション：' || btrim(option_text) ELSE '' END
                        || CASE WHEN res.trevo THEN '　追加工Trevo加算 ' || velto_calcprice_pkg.yen(trevo_flat) || '円' ELSE '' END,
                        200);
  r.status := '2';
  RETURN r;
END $$;

-- Fills a price-request row as it is inserted or updated.
CREATE FUNCTION velto_calcprice_pkg.price_request() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, public AS $$
DECLARE
  p velto_calcprice_pkg.price_result;
BEGIN
  -- say plainly why a request would be refused by the row policy (security.sql)
  IF velto_is_admin() <> '1' THEN
    IF velto_cst() IS NULL THEN
      RAISE EXCEPTION '価格計算にはログインが必要です' USING ERRCODE = 'insufficient_privilege';
    ELSIF NEW.cst_cd IS DISTINCT FROM velto_cst() THEN
      RAISE EXCEPTION 'お客様番号 % はログインしたお客様番号 % と異なります', NEW.cst_cd, velto_cst()
        USING ERRCODE = 'insufficient_privilege';
    END IF;
  END IF;
  p := velto_calcprice_pkg.price(NEW.sinacd, NEW.scatalog, NEW.suryo);
  NEW.status := p.status;
  NEW.errmes := left(p.errmes, 400);
  NEW.sinanm := p.sinanm;
  NEW.siirecd := p.siirecd;
  NEW.nummin1 := p.nummin[1]; NEW.nummax1 := p.nummax[1]; NEW.uri1 := p.uri[1]; NEW.sitanka1 := p.sitanka[1]; NEW.nouki1 := p.nouki[1];
  NEW.nummin2 := p.nummin[2]; NEW.nummax2 := p.nummax[2]; NEW.uri2 := p.uri[2]; NEW.sitanka2 := p.sitanka[2]; NEW.nouki2 := p.nouki[2];
  NEW.nummin3 := p.nummin[3]; NEW.nummax3 := p.nummax[3]; NEW.uri3 := p.uri[3]; NEW.sitanka3 := p.sitanka[3]; NEW.nouki3 := p.nouki[3];
  NEW.nummin4 := p.nummin[4]; NEW.nummax4 := p.nummax[4]; NEW.uri4 := p.uri[4]; NEW.sitanka4 := p.sitanka[4]; NEW.nouki4 := p.nouki[4];
  NEW.nummin5 := p.nummin[5]; NEW.nummax5 := p.nummax[5]; NEW.uri5 := p.uri[5]; NEW.sitanka5 := p.sitanka[5]; NEW.nouki5 := p.nouki[5];
  NEW.nummin6 := p.nummin[6]; NEW.nummax6 := p.nummax[6]; NEW.uri6 := p.uri[6]; NEW.sitanka6 := p.sitanka[6]; NEW.nouki6 := p.nouki[6];
  NEW.nummin7 := p.nummin[7]; NEW.nummax7 := p.nummax[7]; NEW.uri7 := p.uri[7]; NEW.sitanka7 := p.sitanka[7]; NEW.nouki7 := p.nouki[7];
  NEW.stok_v3 := p.stok_v3;
  NEW.price_bikou := p.price_bikou;
  NEW.mitumori_mes := p.mitumori_mes;
  NEW.tanka := p.tanka;
  NEW.nouki := p.nouki_q;
  NEW.kousintime := now();
  RETURN NEW;
END $$;

CREATE TRIGGER velto_calc_price_tbl_price
  BEFORE INSERT OR UPDATE ON velto_calc_price_tbl
  FOR EACH ROW EXECUTE FUNCTION velto_calcprice_pkg.price_request();

-- The price question of the price window. Mode 'INI': key=value lines (R1_URI, R1_NOUKI ... per
-- band), or one ERRMES= line when the code cannot be priced. Mode 'TXT': a printable report with
-- its creation time ("作成日時"), or an error text without it. A quantity of 0 means one piece.
CREATE FUNCTION velto_calcprice_pkg.veltopcalc(p_sinacd text, p_catalog text, p_suryo numeric,
                                               p_mode text) RETURNS text
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = pg_catalog, public AS $$
DECLARE
  p velto_calcprice_pkg.price_result;
  crlf constant text := E'\r\n';
  rule constant text := repeat('-', 56);
  out text;
  i integer;
BEGIN
  IF upper(coalesce(p_mode, '')) NOT IN ('INI', 'TXT') THEN
    RETURN 'ERRMES=出力形式 ' || coalesce(p_mode, '') || ' は使えません（INI 又は TXT）';
  END IF;
  -- the quantity is taken as numeric so that any integer type binds; it chooses a band
  p := velto_calcprice_pkg.price(p_sinacd, p_catalog,
                                 least(greatest(trunc(coalesce(p_suryo, 1)), 1), 2147483647)::integer);

  IF upper(p_mode) = 'INI' THEN
    IF p.status <> '2' THEN
      RETURN 'ERRMES=' || p.errmes;
    END IF;
    out := 'STATUS=2' || crlf || 'SINANM=' || p.sinanm || crlf || 'SIIRECD=' || p.siirecd;
    FOR i IN 1 .. array_length(p.uri, 1) LOOP
      out := out || crlf || format('R%s_MIN=%s', i, p.nummin[i])
                 || crlf || format('R%s_MAX=%s', i, p.nummax[i])
                 || crlf || format('R%s_URI=%s', i, p.uri[i])
                 || crlf || format('R%s_NOUKI=%s', i, p.nouki[i]);
    END LOOP;
    RETURN out || crlf;
  END IF;

  IF p.status <> '2' THEN
    RETURN '価格計算エラー：' || p.errmes || crlf
           || '発注型式：' || coalesce(p_sinacd, '') || crlf
           || '内部コード：' || coalesce(p_catalog, '') || crlf;
  END IF;
  out := '■価格計算書' || crlf
      || '作成日時：' || to_char(now(), 'YYYY/MM/DD HH24:MI:SS') || crlf
      || '発注型式：' || coalesce(p_sinacd, '') || crlf
      || '内部コード：' || coalesce(p_catalog, '') || crlf
      || '商品名：' || p.sinanm || '　材質：' || p.material || '　仕入先：' || p.siirecd || crlf
      || rule || crlf
      || '  数量範囲              単価（円）      出荷' || crlf;
  FOR i IN 1 .. array_length(p.uri, 1) LOOP
    out := out || format('  %6s ～ %-6s  %14s      実働%s日目', p.nummin[i], p.nummax[i],
                         velto_calcprice_pkg.yen(p.uri[i]), p.nouki[i]) || crlf;
  END LOOP;
  out := out || rule || crlf
      || '価格内訳：' || p.price_bikou || crlf
      || p.mitumori_mes || crlf;
  RETURN out;
END $$;

-- A short code or Trevo part registered by the program (KBN '941', a registration request) is
-- registered at once (KBN '942'), as the maker's registration run would do; the code checks look
-- registered codes up by '942'.
CREATE FUNCTION roduviro.register_trevodraw() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
  IF NEW.kbn = '941' THEN
    NEW.kbn := '942';
  END IF;
  RETURN NEW;
END $$;

CREATE TRIGGER trevodraw_register BEFORE INSERT OR UPDATE ON roduviro.trevodraw
  FOR EACH ROW EXECUTE FUNCTION roduviro.register_trevodraw();

-- strpos under the name of the program's INSTR(text, search) statements
CREATE FUNCTION instr(p_text text, p_search text) RETURNS integer
LANGUAGE sql IMMUTABLE AS $$ SELECT strpos(p_text, p_search) $$;
