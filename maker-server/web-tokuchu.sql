-- The special-order quotation service of the web site: customers file requests on the web form,
-- the maker's administrators answer them on the administrator pages.
--
-- Customers write their own requests through plain INSERTs (the row policies of security.sql
-- keep them to their own customer number). The maker's answer is written only through
-- velto_web_answer_request, which refuses every connection not bound to an administrator, so the
-- site's role itself holds no right to change prices, answers or the maker's part tables.

\set ON_ERROR_STOP 1
SET client_min_messages = warning;
RESET ROLE;
SET ROLE velto_owner;

-- Management keys of answered requests: "ER" + six digits (the demo data uses ER007001 up).
CREATE SEQUENCE velto_erkanri_seq MINVALUE 1 MAXVALUE 999999 START 8001 CYCLE;

-- The bound visitor's own details as the login keeps them (the request header copies them).
CREATE FUNCTION velto_auth.web_profile()
RETURNS TABLE (login_id varchar, usercode varchar, tokucd varchar, company varchar,
               user_name varchar, dept_name varchar, tel varchar, fax varchar, email varchar)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = pg_catalog, public AS $$
  SELECT u.login_id::varchar, u.usercode::varchar, coalesce(u.customer_code, '')::varchar,
         coalesce((SELECT c.customer_name_native1 FROM vezoruri.m_customer c
                    WHERE c.subsidiary_code = 'HJP' AND c.customer_code = u.customer_code), '')::varchar,
         coalesce(u.user_name, '')::varchar, coalesce(u.dept_name, '')::varchar,
         coalesce(u.tel, '')::varchar, coalesce(u.fax, '')::varchar, coalesce(u.email, '')::varchar
    FROM velto_auth.users u
   WHERE u.login_id = (velto_auth.current_binding()).login_id
$$;
REVOKE ALL ON FUNCTION velto_auth.web_profile() FROM PUBLIC;

-- The maker's answer to a request that is waiting (status 1, 2 or 3).
--   p_fuka true: cannot be made; p_memo is the reason; status '7'.
--   otherwise: up to five quantity ranges with sale price, purchase price, working days to
--   shipment and remark; the request gets a management key and its order code "T1-" + key, the
--   special-order part and its registered drawing are kept (ERBUHIN, VELTO_DRAWH), status '6'.
--   p_drawing (a PDF) replaces the request's drawing; without one the request's own is kept, and
--   a request without any drawing cannot be answered with prices.
-- The answer date is the half day of now (00:00 or 12:00). Returns the order code (empty for
-- "cannot be made"). Raises an error with a plain message when refused.
CREATE FUNCTION velto_web_answer_request(p_uke_no text, p_fuka boolean, p_memo text,
                                         p_siirecd text, p_min int[], p_max int[], p_uri int[],
                                         p_sire int[], p_noki int[], p_range_memo text[],
                                         p_drawing bytea, p_drawing_name text)
RETURNS text
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = pg_catalog, public AS $$
DECLARE
  b velto_auth.binding;
  h velto_er_list;
  d velto_er_detail;
  answered timestamp;
  kanri text;
  v_sinacd text := '';
  draw bytea;
BEGIN
  b := velto_auth.current_binding();
  IF b.login_id IS NULL OR NOT b.is_admin THEN
    RAISE EXCEPTION '見積の回答は管理者だけが登録できます' USING ERRCODE = 'insufficient_privilege';
  END IF;
  SELECT * INTO h FROM velto_er_list WHERE uke_no = p_uke_no AND delflg = '0' FOR UPDATE;
  IF NOT FOUND THEN
    RAISE EXCEPTION '見積依頼がありません' USING ERRCODE = 'no_data_found';
  END IF;
  IF h.status NOT IN ('1', '2', '3') THEN
    RAISE EXCEPTION '見積依頼 % は回答待ちではありません（状況 %）', p_uke_no, h.status
      USING ERRCODE = 'check_violation';
  END IF;
  SELECT * INTO d FROM velto_er_detail WHERE uke_no = p_uke_no AND delflg = '0' FOR UPDATE;
  IF NOT FOUND THEN
    RAISE EXCEPTION '見積依頼 % の明細がありません', p_uke_no USING ERRCODE = 'no_data_found';
  END IF;

  answered := date_trunc('day', localtimestamp)
              + CASE WHEN extract(hour FROM localtimestamp) >= 12 THEN interval '12 hours' ELSE interval '0' END;

  IF p_fuka THEN
    UPDATE velto_er_detail SET mukou = '1', msm_memo = left(coalesce(p_memo, ''), 255), sinacd = '',
           r1_uri = 0, r2_uri = 0, r3_uri = 0, r4_uri = 0, r5_uri = 0
     WHERE seq = d.seq;
    UPDATE velto_er_list SET status = '7', ans_day = answered, batflg = '0' WHERE uke_no = p_uke_no;
    INSERT INTO velto_er_rev (uke_no, loginid, ver, revision, kousinday)
    VALUES (p_uke_no, b.login_id, h.ver, '製作不可回答', to_char(localtimestamp, 'YYYYMMDD'));
    RETURN '';
  END IF;

  IF coalesce(array_length(p_min, 1), 0) < 1 OR coalesce(array_length(p_min, 1), 0) > 5 THEN
    RAISE EXCEPTION '回答には1～5の数量レンジが必要です' USING ERRCODE = 'check_violation';
  END IF;
  draw := coalesce(p_drawing, d.drawdata);
  IF draw IS NULL OR length(draw) = 0 THEN
    RAISE EXCEPTION '見積依頼 % には図面がありません。回答の図面を添付してください', p_uke_no
      USING ERRCODE = 'check_violation';
  END IF;

  kanri := coalesce(nullif(h.erkanri_key, ''), 'ER' || lpad(nextval('velto_erkanri_seq')::text, 6, '0'));
  v_sinacd := 'T1-' || kanri;
  UPDATE velto_er_detail SET
    mukou = '0', sinacd = v_sinacd, siirecd = left(coalesce(p_siirecd, ''), 4),
    msm_memo = left(coalesce(p_memo, ''), 255),
    r1_min = coalesce(p_min[1], 0), r1_max = coalesce(p_max[1], 0), r1_uri = coalesce(p_uri[1], 0),
    r1_sire = coalesce(p_sire[1], 0), r1_noki = coalesce(p_noki[1], 0), r1_sday = '20000101',
    r1_memo = left(coalesce(p_range_memo[1], ''), 80),
    r2_min = coalesce(p_min[2], 0), r2_max = coalesce(p_max[2], 0), r2_uri = coalesce(p_uri[2], 0),
    r2_sire = coalesce(p_sire[2], 0), r2_noki = coalesce(p_noki[2], 0), r2_sday = '20000101',
    r2_memo = left(coalesce(p_range_memo[2], ''), 80),
    r3_min = coalesce(p_min[3], 0), r3_max = coalesce(p_max[3], 0), r3_uri = coalesce(p_uri[3], 0),
    r3_sire = coalesce(p_sire[3], 0), r3_noki = coalesce(p_noki[3], 0), r3_sday = '20000101',
    r3_memo = left(coalesce(p_range_memo[3], ''), 80),
    r4_min = coalesce(p_min[4], 0), r4_max = coalesce(p_max[4], 0), r4_uri = coalesce(p_uri[4], 0),
    r4_sire = coalesce(p_sire[4], 0), r4_noki = coalesce(p_noki[4], 0), r4_sday = '20000101',
    r4_memo = left(coalesce(p_range_memo[4], ''), 80),
    r5_min = coalesce(p_min[5], 0), r5_max = coalesce(p_max[5], 0), r5_uri = coalesce(p_uri[5], 0),
    r5_sire = coalesce(p_sire[5], 0), r5_noki = coalesce(p_noki[5], 0), r5_sday = '20000101',
    r5_memo = left(coalesce(p_range_memo[5], ''), 80),
    drawdata = draw, draw_kind = CASE WHEN p_drawing IS NULL THEN coalesce(d.draw_kind, '2') ELSE '2' END,
    drawnm = CASE WHEN p_drawing IS NULL THEN d.drawnm ELSE left(coalesce(p_drawing_name, ''), 255) END
   WHERE seq = d.seq;
  UPDATE velto_er_list SET status = '6', erkanri_key = kanri, ans_day = answered, batflg = '0'
   WHERE uke_no = p_uke_no;
  INSERT INTO erbuhin (erkanri_key, sinacd, catalogno, sinanm, delflg)
  VALUES (kanri, v_sinacd, d.catalogcode, d.sinanm, '0')
  ON CONFLICT (erkanri_key, sinacd) DO UPDATE
    SET catalogno = EXCLUDED.catalogno, sinanm = EXCLUDED.sinanm, delflg = '0';
  DELETE FROM velto_drawh x WHERE x.sinacd = v_sinacd;
  INSERT INTO velto_drawh (sinacd, draw_kind, drawdata, tourokuday)
  VALUES (v_sinacd,
          CASE WHEN p_drawing IS NULL THEN coalesce(d.draw_kind, '2') ELSE '2' END, draw,
          to_char(localtimestamp, 'YYYYMMDD'));
  INSERT INTO velto_er_rev (uke_no, loginid, ver, revision, kousinday)
  VALUES (p_uke_no, b.login_id, h.ver, '見積回答：' || v_sinacd,
          to_char(localtimestamp, 'YYYYMMDD'));
  RETURN v_sinacd;
END $$;
REVOKE ALL ON FUNCTION velto_web_answer_request(text, boolean, text, text, int[], int[], int[], int[],
                                                int[], text[], bytea, text) FROM PUBLIC;

GRANT EXECUTE ON FUNCTION velto_auth.web_profile(),
  velto_web_answer_request(text, boolean, text, text, int[], int[], int[], int[], int[], text[], bytea, text)
  TO :"web_role";
GRANT USAGE, SELECT ON SEQUENCE velto_er_list_seq, velto_er_detail_seq TO :"web_role";
-- customers file requests; what a request may say when filed is limited column by column
GRANT SELECT ON velto_er_list, velto_er_detail, velto_er_rev TO :"web_role";
GRANT INSERT (uke_no, queno, velto_ver, status, irai_day, cst_cd, mc, tokucd, tokunm, busho,
  tantoucd, tantounm, loginid, tel, fax, email, baitai_kbn, serviceid, faxflg, email2)
  ON velto_er_list TO :"web_role";
GRANT INSERT (seq, uke_no, irai_mtd, catalogcode, sinanm, r1_min, r1_max, r2_min, r2_max,
  r3_min, r3_max, r4_min, r4_max, r5_min, r5_max, bikou, drawnm, user_pdf, draw_kind, drawdata,
  draw_attribute, def_range_cnt) ON velto_er_detail TO :"web_role";
GRANT INSERT (uke_no, loginid, ver, revision, kousinday) ON velto_er_rev TO :"web_role";
-- a request filed on the web starts waiting for the maker ('1'), never answered
CREATE POLICY web_files_waiting ON velto_er_list AS RESTRICTIVE FOR INSERT TO :"web_role"
  WITH CHECK (status = '1');

RESET ROLE;
