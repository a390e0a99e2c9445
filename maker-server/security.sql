-- Logins, connection binding, privileges of the program's role and row-level security.
--
-- A connection starts unauthenticated. assy_auth(login, password) checks the password against its
-- salted hash and, when it is right, binds the connection (its backend, identified by process id
-- and start time) to that login's customer, or to an administrator. Only assy_auth writes the
-- bindings; the row policies read them through velto_cst(), velto_tokucd() and velto_is_admin().

\set ON_ERROR_STOP 1
SET client_min_messages = warning;

-- The binding of this connection, if any.
CREATE FUNCTION velto_auth.current_binding() RETURNS velto_auth.binding
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = pg_catalog AS $$
  SELECT b.*
    FROM velto_auth.binding b
   WHERE b.pid = pg_backend_pid()
     AND b.backend_start = (SELECT a.backend_start FROM pg_stat_get_activity(pg_backend_pid()) a)
$$;

-- Customer number (CST_CD) of this connection; NULL when not logged in.
CREATE FUNCTION velto_cst() RETURNS text
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = pg_catalog AS $$
  SELECT (velto_auth.current_binding()).cst_cd
$$;

-- Customer code (TOKUCD) of this connection; NULL when not logged in or without a customer code.
CREATE FUNCTION velto_tokucd() RETURNS text
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = pg_catalog AS $$
  SELECT nullif((velto_auth.current_binding()).tokucd, '')
$$;

-- '1' when this connection logged in as an administrator, else '0' (a flag like the tables' own).
CREATE FUNCTION velto_is_admin() RETURNS varchar
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = pg_catalog AS $$
  SELECT CASE WHEN (velto_auth.current_binding()).is_admin THEN '1' ELSE '0' END::varchar
$$;

-- Login throttling: after 5 refused passwords for one login name within 15 minutes, every try
-- with that name is refused for 15 minutes, the right password too. Unknown names are counted
-- the same way, so the answer never tells whether a login exists. Trying the last refused
-- password again (the login window retries every 1.5 seconds) is not counted again; an empty
-- password is refused without being counted. Refusals are written on a connection of their own
-- and stay, whatever the caller's transaction does afterwards.
CREATE FUNCTION velto_auth.record_refusal(p_key text, p_bad_hash text) RETURNS void
LANGUAGE sql VOLATILE SECURITY DEFINER SET search_path = pg_catalog AS $$
  SELECT velto_dblink.dblink_exec((SELECT conninfo FROM velto_auth.throttle_connection), format($q$
    DELETE FROM velto_auth.login_failure
     WHERE first_at < clock_timestamp() - interval '15 minutes'
       AND coalesce(locked_until, '-infinity') < clock_timestamp() AND login_key <> %1$L;
    INSERT INTO velto_auth.login_failure AS x (login_key, failures, first_at, last_bad)
    VALUES (%1$L, 1, clock_timestamp(), %2$L)
    ON CONFLICT (login_key) DO UPDATE
      SET failures = CASE WHEN x.first_at < clock_timestamp() - interval '15 minutes' THEN 1
                          ELSE x.failures + 1 END,
          first_at = CASE WHEN x.first_at < clock_timestamp() - interval '15 minutes'
                          THEN clock_timestamp() ELSE x.first_at END,
          last_bad = EXCLUDED.last_bad,
          locked_until = CASE WHEN x.first_at >= clock_timestamp() - interval '15 minutes'
                               AND x.failures + 1 >= 5
                              THEN clock_timestamp() + interval '15 minutes' ELSE x.locked_until END
  $q$, p_key, p_bad_hash));
$$;

CREATE FUNCTION velto_auth.clear_refusals(p_key text) RETURNS void
LANGUAGE sql VOLATILE SECURITY DEFINER SET search_path = pg_catalog AS $$
  SELECT velto_dblink.dblink_exec((SELECT conninfo FROM velto_auth.throttle_connection),
    format('DELETE FROM velto_auth.login_failure WHERE login_key = %L', p_key));
$$;

-- The password check behind every login: the login's row for a right password, NULL otherwise.
-- A locked login name raises SQLSTATE 28000 (invalid authorization) with a message for the user.
CREATE FUNCTION velto_auth.verify_login(p_login text, p_password text) RETURNS velto_auth.users
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = pg_catalog, public AS $$
DECLARE
  u velto_auth.users;
  f velto_auth.login_failure;
  k text := lower(btrim(coalesce(p_login, '')));
  pw text := coalesce(p_password, '');
  ok boolean;
BEGIN
  SELECT * INTO f FROM velto_auth.login_failure x WHERE x.login_key = k;
  IF f.locked_until > clock_timestamp() THEN
    RAISE EXCEPTION 'ログインに続けて失敗したため、このログインIDはしばらくご利用になれません。%分ほどたってから、もう一度お試しください。',
      ceil(extract(epoch FROM f.locked_until - clock_timestamp()) / 60)
      USING ERRCODE = '28000';
  END IF;
  SELECT * INTO u FROM velto_auth.users x WHERE x.login_id = btrim(coalesce(p_login, '')) AND x.active;
  -- an unknown login costs as much as a wrong password, so timing tells nothing
  ok := crypt(pw, coalesce(u.pw_hash, '$2a$08$0000000000000000000000000000000000000000000000000000'))
        = coalesce(u.pw_hash, '-');
  IF ok AND pw <> '' THEN
    IF f.login_key IS NOT NULL THEN
      PERFORM velto_auth.clear_refusals(k);
    END IF;
    RETURN u;
  END IF;
  IF pw <> '' AND NOT (f.last_bad IS NOT NULL AND crypt(pw, f.last_bad) = f.last_bad
                       AND f.first_at > clock_timestamp() - interval '15 minutes') THEN
    PERFORM velto_auth.record_refusal(k, crypt(pw, gen_salt('bf', 8)));
  END IF;
  RETURN NULL;
END $$;

-- The answer row of a login check; a NULL user is a refusal (status '1').
CREATE FUNCTION velto_auth.login_answer(u velto_auth.users)
RETURNS TABLE (status varchar, usercode varchar, ntvusername varchar, ntvdeptname varchar,
               tel varchar, fax varchar, email varchar, authoritycodes varchar,
               customercode varchar, ntvcustomername1 varchar, is_admin varchar)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = pg_catalog, public AS $$
  SELECT CASE WHEN u.login_id IS NULL THEN '1' ELSE '0' END::varchar, u.usercode, u.user_name,
         u.dept_name, u.tel, u.fax, u.email, u.authority_codes, u.customer_code,
         (SELECT c.customer_name_native1 FROM vezoruri.m_customer c
           WHERE c.subsidiary_code = 'HJP' AND c.customer_code = u.customer_code),
         CASE WHEN u.is_admin THEN '1' ELSE '0' END::varchar
$$;

-- The login. Always answers one row; status '0' for a right password (and the connection is
-- bound to the login), '1' otherwise (and any earlier binding of the connection is dropped).
-- "userCode" and "usercode" of the program's column reads are one column here, as names are
-- not case-sensitive. is_admin ('1'/'0') tells the program that the login is an administrator's.
CREATE FUNCTION assy_auth(p_login text, p_password text)
RETURNS TABLE (status varchar, usercode varchar, ntvusername varchar, ntvdeptname varchar,
               tel varchar, fax varchar, email varchar, authoritycodes varchar,
               customercode varchar, ntvcustomername1 varchar, is_admin varchar)
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = pg_catalog, public AS $$
DECLARE
  u velto_auth.users := velto_auth.verify_login(p_login, p_password);
  started timestamptz;
BEGIN
  -- (rows of ended connections stay until their process id logs in again; the start time keeps
  -- them from binding a new connection, and one row per process id bounds the table)
  DELETE FROM velto_auth.binding b WHERE b.pid = pg_backend_pid();
  IF u.login_id IS NOT NULL THEN
    SELECT a.backend_start INTO started FROM pg_stat_get_activity(pg_backend_pid()) a;
    INSERT INTO velto_auth.binding (pid, backend_start, login_id, cst_cd, tokucd, is_admin)
    VALUES (pg_backend_pid(), started, u.login_id, u.usercode, u.customer_code, u.is_admin);
  END IF;
  RETURN QUERY SELECT * FROM velto_auth.login_answer(u);
END $$;

-- The same check without touching the connection's binding: for checking another login's
-- password (the login window's check-only mode, the administrator word) on a logged-in session.
CREATE FUNCTION velto_auth.check_login(p_login text, p_password text)
RETURNS TABLE (status varchar, usercode varchar, ntvusername varchar, ntvdeptname varchar,
               tel varchar, fax varchar, email varchar, authoritycodes varchar,
               customercode varchar, ntvcustomername1 varchar, is_admin varchar)
LANGUAGE sql VOLATILE SECURITY DEFINER SET search_path = pg_catalog, public AS $$
  SELECT * FROM velto_auth.login_answer(velto_auth.verify_login(p_login, p_password))
$$;

-- Adds or replaces a login (maker's administration; never granted to the program).
CREATE FUNCTION velto_auth.set_user(p_login text, p_password text, p_usercode text,
                                    p_user_name text, p_dept_name text, p_tel text, p_fax text,
                                    p_email text, p_authority_codes text, p_customer_code text,
                                    p_is_admin boolean) RETURNS void
LANGUAGE sql SECURITY DEFINER SET search_path = pg_catalog, public AS $$
  INSERT INTO velto_auth.users (login_id, pw_hash, usercode, user_name, dept_name, tel, fax, email,
                                authority_codes, customer_code, is_admin)
  VALUES (p_login, crypt(p_password, gen_salt('bf', 8)), p_usercode, p_user_name, p_dept_name,
          p_tel, p_fax, p_email, p_authority_codes, p_customer_code, p_is_admin)
  ON CONFLICT (login_id) DO UPDATE
    SET pw_hash = EXCLUDED.pw_hash, usercode = EXCLUDED.usercode, user_name = EXCLUDED.user_name,
        dept_name = EXCLUDED.dept_name, tel = EXCLUDED.tel, fax = EXCLUDED.fax,
        email = EXCLUDED.email, authority_codes = EXCLUDED.authority_codes,
        customer_code = EXCLUDED.customer_code, is_admin = EXCLUDED.is_admin
$$;

-- ---------------------------------------------------------------------------------------------
-- Privileges of the program's role.
-- ---------------------------------------------------------------------------------------------
REVOKE ALL ON SCHEMA velto_auth FROM PUBLIC;
REVOKE ALL ON ALL FUNCTIONS IN SCHEMA velto_auth FROM PUBLIC;
REVOKE ALL ON ALL FUNCTIONS IN SCHEMA velto_calcprice_pkg FROM PUBLIC;
GRANT USAGE ON SCHEMA roduviro, didozu, vezoruri, velto_calcprice_pkg TO :"app_role";
GRANT EXECUTE ON FUNCTION velto_calcprice_pkg.veltopcalc(text, text, numeric, text) TO :"app_role";
GRANT EXECUTE ON FUNCTION assy_auth(text, text), velto_cst(), velto_tokucd(), velto_is_admin()
  TO :"app_role";
-- (the schema's tables stay closed: only the check-only login is granted in it)
GRANT USAGE ON SCHEMA velto_auth TO :"app_role";
GRANT EXECUTE ON FUNCTION velto_auth.check_login(text, text) TO :"app_role";

GRANT USAGE, SELECT ON SEQUENCE velto_calc_price_seq, velto_draw_seq, velto_order_seq,
  velto_er_list_seq, velto_er_detail_seq TO :"app_role";

-- Updates are granted only on the columns the program writes: the price columns, the maker's
-- answers and the discount bands of short codes are the server's and the maker's alone.
GRANT SELECT ON dual, apcontrol TO :"app_role";
-- Short codes are shared (one per catalogue code): every connection reads the columns that make up
-- a code, its catalogue code, name, supplier and list-price bands. A customer's own columns (the
-- discount bands, its own part code and name, its customer code and number) are read only through
-- roduviro.trevodraw_own, which holds the caller's own rows.
GRANT SELECT (seq, kbn, gyoumkbn, sinacd, sinanm, scatalog, siirecd,
  nummin1, nummax1, uri1, sitanka1, nouki1, nummin2, nummax2, uri2, sitanka2, nouki2,
  nummin3, nummax3, uri3, sitanka3, nouki3, nummin4, nummax4, uri4, sitanka4, nouki4,
  nummin5, nummax5, uri5, sitanka5, nouki5, tourokuday, kousinday, delflg, mukou, errkbn,
  send_to_draw, draw_kind, veltocd, baitai_kbn, kousintime) ON roduviro.trevodraw TO :"app_role";
GRANT INSERT (kbn, gyoumkbn, tokucd, sinacd, sinanm, scatalog, siirecd,
  nummin1, nummax1, uri1, sitanka1, nouki1, nummin2, nummax2, uri2, sitanka2, nouki2,
  nummin3, nummax3, uri3, sitanka3, nouki3, nummin4, nummax4, uri4, sitanka4, nouki4,
  nummin5, nummax5, uri5, sitanka5, nouki5, tourokuday, kousinday, delflg, mukou, send_to_draw,
  user_sinacd, user_sinanm, draw_kind, cst_cd, veltocd, baitai_kbn) ON roduviro.trevodraw TO :"app_role";
GRANT UPDATE (kousinday, kbn, send_to_draw) ON roduviro.trevodraw TO :"app_role";
GRANT SELECT, INSERT ON velto_calc_price_tbl TO :"app_role";
GRANT UPDATE (kind, sinacd, scatalog, hakkouday, status, delflg, torokuday, baitai_kbn)
  ON velto_calc_price_tbl TO :"app_role";
GRANT SELECT, INSERT ON velto_order_tbl TO :"app_role";
GRANT SELECT ON chumon20, chumon21 TO :"app_role";
GRANT SELECT, INSERT ON velto_er_list, velto_er_detail, velto_er_rev TO :"app_role";
GRANT UPDATE (status, batflg, delflg, irai_day, velto_ver, ver, ans_day, reqans_day, timelimit,
  is_nouki, nouki, email2) ON velto_er_list TO :"app_role";
GRANT UPDATE (user_memo, delflg, drawdata, draw_kind, drawnm, user_pdf, bikou,
  r1_min, r1_max, r2_min, r2_max, r3_min, r3_max, r4_min, r4_max, r5_min, r5_max)
  ON velto_er_detail TO :"app_role";
GRANT SELECT ON velto_drawh, erbuhin TO :"app_role";
GRANT UPDATE (drawdata, changedata, draw_kind) ON velto_drawh TO :"app_role";
GRANT SELECT ON vezoruri.m_customer TO :"app_role";
GRANT SELECT ON didozu.tb_cabinet, didozu.tb_cabinet_drawattribute TO :"app_role";
-- registrations: the program adds rows and asks whether a customer number has one
GRANT INSERT ON velto_userreg_tbl, velto_user_update TO :"app_role";
GRANT SELECT (cst_cd) ON velto_userreg_tbl TO :"app_role";

-- ---------------------------------------------------------------------------------------------
-- Row-level security: a customer's rows for that customer's connections, everything for an
-- administrator's, nothing for an unauthenticated one. (SELECT ...) makes each check run once
-- per statement.
-- ---------------------------------------------------------------------------------------------
ALTER TABLE velto_calc_price_tbl ENABLE ROW LEVEL SECURITY;
CREATE POLICY own_customer ON velto_calc_price_tbl
  USING ((SELECT velto_is_admin()) = '1' OR cst_cd = (SELECT velto_cst()))
  WITH CHECK ((SELECT velto_is_admin()) = '1' OR cst_cd = (SELECT velto_cst()));

ALTER TABLE velto_order_tbl ENABLE ROW LEVEL SECURITY;
CREATE POLICY own_customer ON velto_order_tbl
  USING ((SELECT velto_is_admin()) = '1' OR cst_cd = (SELECT velto_cst()))
  WITH CHECK ((SELECT velto_is_admin()) = '1' OR cst_cd = (SELECT velto_cst()));

ALTER TABLE chumon20 ENABLE ROW LEVEL SECURITY;
CREATE POLICY own_customer ON chumon20
  USING ((SELECT velto_is_admin()) = '1' OR tokucd = (SELECT velto_tokucd()));
ALTER TABLE chumon21 ENABLE ROW LEVEL SECURITY;
CREATE POLICY own_customer ON chumon21
  USING ((SELECT velto_is_admin()) = '1' OR tokucd = (SELECT velto_tokucd()));

ALTER TABLE velto_er_list ENABLE ROW LEVEL SECURITY;
CREATE POLICY own_customer ON velto_er_list
  USING ((SELECT velto_is_admin()) = '1' OR cst_cd = (SELECT velto_cst()))
  WITH CHECK ((SELECT velto_is_admin()) = '1' OR cst_cd = (SELECT velto_cst()));

-- detail and revision rows follow their request (the subquery sees only visible requests)
ALTER TABLE velto_er_detail ENABLE ROW LEVEL SECURITY;
CREATE POLICY own_request ON velto_er_detail
  USING (EXISTS (SELECT FROM velto_er_list l WHERE l.uke_no = velto_er_detail.uke_no))
  WITH CHECK (EXISTS (SELECT FROM velto_er_list l WHERE l.uke_no = velto_er_detail.uke_no));
ALTER TABLE velto_er_rev ENABLE ROW LEVEL SECURITY;
CREATE POLICY own_request ON velto_er_rev
  USING (EXISTS (SELECT FROM velto_er_list l WHERE l.uke_no = velto_er_rev.uke_no))
  WITH CHECK (EXISTS (SELECT FROM velto_er_list l WHERE l.uke_no = velto_er_rev.uke_no));

-- the maker's own special-order records: administrators only
ALTER TABLE velto_drawh ENABLE ROW LEVEL SECURITY;
CREATE POLICY administrators ON velto_drawh USING ((SELECT velto_is_admin()) = '1');
ALTER TABLE erbuhin ENABLE ROW LEVEL SECURITY;
CREATE POLICY administrators ON erbuhin USING ((SELECT velto_is_admin()) = '1');

ALTER TABLE didozu.tb_cabinet ENABLE ROW LEVEL SECURITY;
CREATE POLICY own_customer ON didozu.tb_cabinet
  USING ((SELECT velto_is_admin()) = '1' OR cst_cd = (SELECT velto_cst()));
ALTER TABLE didozu.tb_cabinet_drawattribute ENABLE ROW LEVEL SECURITY;
CREATE POLICY own_part ON didozu.tb_cabinet_drawattribute
  USING (EXISTS (SELECT FROM didozu.tb_cabinet c
                  WHERE c.sessionid = tb_cabinet_drawattribute.sessionid));

-- customer master: a customer's own row (read right after login), all rows for administrators
ALTER TABLE vezoruri.m_customer ENABLE ROW LEVEL SECURITY;
CREATE POLICY own_customer ON vezoruri.m_customer
  USING ((SELECT velto_is_admin()) = '1' OR customer_code = (SELECT velto_tokucd()));

-- Short codes: the shared columns of every row (see the column grants above); new rows only under
-- the caller's own customer number and customer code (or the default one of customers without a
-- code), only as a registration request of a C1- short code that no other customer holds; re-sending
-- (KOUSINDAY, KBN, SEND_TO_DRAW) by any login, since a code found for a catalogue code is shared.
ALTER TABLE roduviro.trevodraw ENABLE ROW LEVEL SECURITY;
CREATE FUNCTION roduviro.short_code_is_free(p_sinacd text, p_cst text) RETURNS boolean
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = pg_catalog AS $$
  SELECT NOT EXISTS (SELECT FROM roduviro.trevodraw t
                      WHERE t.sinacd = p_sinacd AND t.cst_cd IS DISTINCT FROM p_cst)
$$;
REVOKE ALL ON FUNCTION roduviro.short_code_is_free(text, text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION roduviro.short_code_is_free(text, text) TO :"app_role";
CREATE POLICY shared_codes ON roduviro.trevodraw FOR SELECT USING (true);
CREATE POLICY own_new_codes ON roduviro.trevodraw FOR INSERT
  WITH CHECK ((SELECT velto_is_admin()) = '1'
              OR (cst_cd = (SELECT velto_cst())
                  AND tokucd IN ((SELECT velto_tokucd()), '525614')
                  AND kbn IN ('941', '942') AND sinacd LIKE 'C1-%'
                  AND roduviro.short_code_is_free(sinacd, cst_cd)));
CREATE POLICY resend_codes ON roduviro.trevodraw FOR UPDATE
  USING ((SELECT velto_is_admin()) = '1' OR (SELECT velto_cst()) IS NOT NULL)
  WITH CHECK ((SELECT velto_is_admin()) = '1' OR kbn IN ('941', '942'));

-- The caller's own short codes and Trevo registrations with every column (administrators: all).
CREATE VIEW roduviro.trevodraw_own WITH (security_barrier) AS
  SELECT t.* FROM roduviro.trevodraw t
   WHERE (SELECT velto_is_admin()) = '1' OR t.cst_cd = (SELECT velto_cst());
GRANT SELECT ON roduviro.trevodraw_own TO :"app_role";
