-- The additional-machining service (Trevo) of the web site: a customer adds holes, slots and
-- chamfers to a catalogue plate and registers the machined part under a new "V1-" code.
--
-- A registration writes what the program's GetTrevoParts reads: the Trevo code in TREVODRAW
-- (BAITAI_KBN '1', priced like any Trevo code), the cabinet row and its drawing attributes. It goes
-- only through didozu.trevo_register, which takes the customer from the connection's binding, so
-- the site's role holds no right to write TREVODRAW itself. The drawing (PDF) and the machining
-- of each registration are kept beside the cabinet row, under the same row policy.

\set ON_ERROR_STOP 1
SET client_min_messages = warning;
RESET ROLE;
SET ROLE velto_owner;

-- Trevo codes: "V1-" + year (2 digits) + six digits; the demo data uses 000201 up.
CREATE SEQUENCE didozu.trevo_code_seq MINVALUE 1 MAXVALUE 999999 START 1001 CYCLE;
-- Cabinet part numbers: "P" + nine digits; the demo data uses the first few.
CREATE SEQUENCE didozu.cabinet_parts_seq MINVALUE 1 MAXVALUE 999999999 START 1001;

-- The drawings and the machining of a part registered on the service.
CREATE TABLE didozu.tb_cabinet_drawing (
  sessionid  varchar(40) PRIMARY KEY REFERENCES didozu.tb_cabinet (sessionid),
  outline    jsonb       NOT NULL,   -- the base part: code, width, height, thickness, its own holes
  machining  jsonb       NOT NULL,   -- the features added, as checked by the site
  pdf        bytea       NOT NULL CHECK (substr(pdf, 1, 5) = '\x255044462d'::bytea),  -- "%PDF-"
  dxf        bytea,                  -- the same drawing for CAD programs (DXF, Shift-JIS texts)
  created    timestamp   NOT NULL DEFAULT now()
);
ALTER TABLE didozu.tb_cabinet_drawing ENABLE ROW LEVEL SECURITY;
CREATE POLICY own_part ON didozu.tb_cabinet_drawing
  USING (EXISTS (SELECT FROM didozu.tb_cabinet c WHERE c.sessionid = tb_cabinet_drawing.sessionid))
  WITH CHECK (EXISTS (SELECT FROM didozu.tb_cabinet c
                       WHERE c.sessionid = tb_cabinet_drawing.sessionid
                         AND c.cst_cd = (SELECT velto_cst())));

-- Registers a machined part for the bound customer and returns its codes. p_catalog is the
-- catalogue code of the base part (TREVODRAW.SCATALOG, so that GetTrevoParts finds the part by
-- the code the program handed over); the title texts go to the drawing attributes. Raises an
-- error with a plain message when refused.
CREATE FUNCTION didozu.trevo_register(p_catalog text, p_user_sinacd text, p_user_sinanm text,
                                      p_memo text, p_amount integer, p_designer text,
                                      OUT partsid text, OUT sessionid text, OUT sinacd text,
                                      OUT sinanm text)
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = pg_catalog, public AS $$
DECLARE
  b velto_auth.binding := velto_auth.current_binding();
  p velto_calcprice_pkg.price_result;
  company text;
  day text := to_char(now(), 'YYYYMMDD');
BEGIN
  IF b.login_id IS NULL OR coalesce(b.cst_cd, '') = '' THEN
    RAISE EXCEPTION 'ログインしてください' USING ERRCODE = 'insufficient_privilege';
  END IF;
  IF coalesce(btrim(p_catalog), '') = '' OR p_catalog ~ '^(V1|TREVO|C1|ZEZ|T1)-' THEN
    RAISE EXCEPTION '追加工できない型式です：%', p_catalog;
  END IF;
  IF p_amount IS NULL OR p_amount NOT BETWEEN 0 AND 65535 THEN
    RAISE EXCEPTION '数量は0～65535で指定してください';
  END IF;
  sinacd := 'V1-' || to_char(now(), 'YY') || lpad(nextval('didozu.trevo_code_seq')::text, 6, '0');
  p := velto_calcprice_pkg.price(sinacd, p_catalog, 1);
  IF p.status <> '2' THEN
    RAISE EXCEPTION '価格を求められない型式です：%', coalesce(p.errmes, p_catalog);
  END IF;
  sinanm := left(coalesce(p.sinanm, '') || '（追加工）', 200);
  SELECT c.customer_name_native1 INTO company FROM vezoruri.m_customer c
   WHERE c.customer_code = b.tokucd ORDER BY c.subsidiary_code = 'HJP' DESC LIMIT 1;

  INSERT INTO roduviro.trevodraw (kbn, gyoumkbn, tokucd, sinacd, sinanm, scatalog, siirecd,
    nummin1, nummax1, uri1, sitanka1, nouki1, nummin2, nummax2, uri2, sitanka2, nouki2,
    nummin3, nummax3, uri3, sitanka3, nouki3, nummin4, nummax4, uri4, sitanka4, nouki4,
    nummin5, nummax5, uri5, sitanka5, nouki5,
    tourokuday, kousinday, send_to_draw, user_sinacd, user_sinanm, draw_kind, cst_cd, veltocd,
    baitai_kbn)
  VALUES ('942', '8', b.tokucd, sinacd, sinanm, p_catalog, p.siirecd,
    p.nummin[1], p.nummax[1], p.uri[1], p.sitanka[1], p.nouki[1],
    p.nummin[2], p.nummax[2], p.uri[2], p.sitanka[2], p.nouki[2],
    p.nummin[3], p.nummax[3], p.uri[3], p.sitanka[3], p.nouki[3],
    p.nummin[4], p.nummax[4], p.uri[4], p.sitanka[4], p.nouki[4],
    p.nummin[5], p.nummax[5], p.uri[5], p.sitanka[5], p.nouki[5],
    day, day, '0', left(p_user_sinacd, 74), left(p_user_sinanm, 60), '2', b.cst_cd, p_catalog, '1');

  partsid := 'P' || lpad(nextval('didozu.cabinet_parts_seq')::text, 9, '0');
  sessionid := encode(gen_random_bytes(16), 'hex');
  INSERT INTO didozu.tb_cabinet (partsid, sessionid, cst_cd, sinacd, catalogcode)
  VALUES (partsid, sessionid, b.cst_cd, sinacd, p_catalog);
  INSERT INTO didozu.tb_cabinet_drawattribute (sessionid, memo, user_sinacd, user_sinanm,
    drawing_check, design, drafting, company_name, draw_part_no, amount)
  VALUES (sessionid, left(p_memo, 200), left(p_user_sinacd, 74), left(p_user_sinanm, 60), '',
    left(coalesce(p_designer, ''), 20), left(coalesce(p_designer, ''), 20), left(coalesce(company, ''), 40),
    '', p_amount);
END $$;
REVOKE ALL ON FUNCTION didozu.trevo_register(text, text, text, text, integer, text) FROM PUBLIC;

GRANT EXECUTE ON FUNCTION didozu.trevo_register(text, text, text, text, integer, text) TO :"web_role";
GRANT SELECT ON didozu.tb_cabinet, didozu.tb_cabinet_drawattribute TO :"web_role";
GRANT SELECT, INSERT ON didozu.tb_cabinet_drawing TO :"web_role";
-- The program fetches a registered part with its drawing (the row policy keeps it to its own).
GRANT SELECT ON didozu.tb_cabinet_drawing TO :"app_role";
-- TREVODRAW has no row policy (short codes are looked up across customers): the site reads only
-- the columns its pages show and filters by the customer itself.
GRANT SELECT (sinacd, sinanm, scatalog, cst_cd, baitai_kbn, delflg, mukou, uri1, nouki1)
  ON roduviro.trevodraw TO :"web_role";
