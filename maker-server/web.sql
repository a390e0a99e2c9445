-- The maker's web site (maker-web/): its own database role and what its pages may do.
--
-- The site connects as :web_role. A visitor's password is checked by assy_auth (which binds the
-- connection, as for the program); on later requests the site binds each new connection to the
-- visitor's login with velto_auth.web_bind, which only the site's role may call. The row policies
-- of security.sql then keep customers apart on the site exactly as in the program.

\set ON_ERROR_STOP 1
SET client_min_messages = warning;

RESET ROLE;
SELECT format('CREATE ROLE %I LOGIN NOINHERIT', :'web_role')
 WHERE NOT EXISTS (SELECT FROM pg_roles WHERE rolname = :'web_role') \gexec
ALTER ROLE :"web_role" PASSWORD :'web_password';
SELECT format('GRANT CONNECT ON DATABASE %I TO %I', current_database(), :'web_role') \gexec
SELECT format('ALTER ROLE %I IN DATABASE %I SET search_path = public, roduviro, didozu, vezoruri',
              :'web_role', current_database()) \gexec
SET ROLE velto_owner;

-- Binds this connection to an active login whose password the site checked earlier in the
-- visitor's session. true when bound; false (and no binding) for an unknown or inactive login.
CREATE FUNCTION velto_auth.web_bind(p_login text) RETURNS boolean
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = pg_catalog, public AS $$
DECLARE
  u velto_auth.users;
  started timestamptz;
BEGIN
  DELETE FROM velto_auth.binding b WHERE b.pid = pg_backend_pid();
  SELECT * INTO u FROM velto_auth.users x WHERE x.login_id = p_login AND x.active;
  IF NOT FOUND THEN
    RETURN false;
  END IF;
  SELECT a.backend_start INTO started FROM pg_stat_activity a WHERE a.pid = pg_backend_pid();
  INSERT INTO velto_auth.binding (pid, backend_start, login_id, cst_cd, tokucd, is_admin)
  VALUES (pg_backend_pid(), started, u.login_id, u.usercode, u.customer_code, u.is_admin);
  RETURN true;
END $$;
REVOKE ALL ON FUNCTION velto_auth.web_bind(text) FROM PUBLIC;

GRANT USAGE ON SCHEMA velto_auth, roduviro, didozu, vezoruri, velto_calcprice_pkg TO :"web_role";
GRANT EXECUTE ON FUNCTION velto_auth.web_bind(text) TO :"web_role";
GRANT EXECUTE ON FUNCTION assy_auth(text, text), velto_cst(), velto_tokucd(), velto_is_admin()
  TO :"web_role";
GRANT EXECUTE ON FUNCTION velto_calcprice_pkg.veltopcalc(text, text, numeric, text) TO :"web_role";
GRANT SELECT ON dual, apcontrol TO :"web_role";
