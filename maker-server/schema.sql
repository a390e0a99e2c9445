-- The maker's server database: schemas, tables and sequences the program reads and writes.
-- Loaded into an empty database by scripts/maker-server (psql, as the cluster's administrator).
-- Names are unquoted, so PostgreSQL folds them to lower case; the program's statements may use
-- any case.

\set ON_ERROR_STOP 1
SET client_min_messages = warning;

-- Roles (cluster-wide, so they survive a reload): velto_owner owns every object and runs the
-- security-definer functions; the program logs in as :app_role, which owns nothing (security.sql).
SELECT 'CREATE ROLE velto_owner NOLOGIN'
 WHERE NOT EXISTS (SELECT FROM pg_roles WHERE rolname = 'velto_owner') \gexec
-- the connection binding identifies a backend by its start time, which needs the statistics role
GRANT pg_read_all_stats TO velto_owner;
SELECT format('CREATE ROLE %I LOGIN NOINHERIT', :'app_role')
 WHERE NOT EXISTS (SELECT FROM pg_roles WHERE rolname = :'app_role') \gexec
ALTER ROLE :"app_role" PASSWORD :'app_password';
SELECT format('ALTER ROLE %I IN DATABASE %I SET search_path = public, roduviro, didozu, vezoruri',
              :'app_role', current_database()) \gexec
SELECT format('GRANT CREATE ON DATABASE %I TO velto_owner', current_database()) \gexec
GRANT CREATE ON SCHEMA public TO velto_owner;
CREATE EXTENSION IF NOT EXISTS pgcrypto;
-- Refused logins are written through a connection of their own (dblink, as velto_throttle, which
-- may write nothing but that table), so that no caller's rollback takes them back.
CREATE SCHEMA velto_dblink;
CREATE EXTENSION dblink SCHEMA velto_dblink;
REVOKE ALL ON SCHEMA velto_dblink FROM PUBLIC;
REVOKE ALL ON ALL FUNCTIONS IN SCHEMA velto_dblink FROM PUBLIC;
GRANT USAGE ON SCHEMA velto_dblink TO velto_owner;
GRANT EXECUTE ON FUNCTION velto_dblink.dblink_exec(text, text) TO velto_owner;
SELECT 'CREATE ROLE velto_throttle LOGIN NOINHERIT'
 WHERE NOT EXISTS (SELECT FROM pg_roles WHERE rolname = 'velto_throttle') \gexec
SELECT encode(gen_random_bytes(24), 'hex') AS throttle_password \gset
ALTER ROLE velto_throttle PASSWORD :'throttle_password';
SET ROLE velto_owner;

CREATE SCHEMA roduviro;             -- short codes and Trevo registrations
CREATE SCHEMA didozu;               -- the Trevo web service's cabinet
CREATE SCHEMA vezoruri;             -- customer master
CREATE SCHEMA velto_calcprice_pkg;  -- pricing: price master and price functions
CREATE SCHEMA velto_auth;           -- logins and connection bindings (never granted to the program)

-- ---------------------------------------------------------------------------------------------
-- Sequences. The program formats their values:
--   velto_calc_price_seq  estimate number   'CPM' || yy || '-' || 6 digits   (CPM26-000123)
--   velto_draw_seq        short code        'C1-' || head || '-' || yy || 6 digits
--   velto_order_seq       order number      a positive 32-bit integer
--   velto_er_list_seq     request number    yymm || '-' || 4 digits          (2612-0042)
--   velto_er_detail_seq   request detail    a positive integer of at most 16 digits
-- The padded ones wrap round instead of growing a digit, so the formatted width never changes.
-- ---------------------------------------------------------------------------------------------
CREATE SEQUENCE velto_calc_price_seq MINVALUE 1 MAXVALUE 999999 CYCLE;
CREATE SEQUENCE velto_draw_seq MINVALUE 1 MAXVALUE 999999 CYCLE;
CREATE SEQUENCE velto_order_seq MINVALUE 1 MAXVALUE 2147483647;
CREATE SEQUENCE velto_er_list_seq MINVALUE 1 MAXVALUE 9999 CYCLE;
CREATE SEQUENCE velto_er_detail_seq MINVALUE 1 MAXVALUE 9999999999999999;

-- One-row table for statements written in the FROM DUAL style.
CREATE VIEW dual AS SELECT 'X'::varchar(1) AS dummy;

-- Keeps KOUSINTIME current on every change.
CREATE FUNCTION touch_kousintime() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
  NEW.kousintime := now();
  RETURN NEW;
END $$;

-- ---------------------------------------------------------------------------------------------
-- Control row read at start-up.
-- ---------------------------------------------------------------------------------------------
CREATE TABLE apcontrol (
  id          integer PRIMARY KEY DEFAULT 1 CHECK (id = 1),
  talvo_start varchar(1) NOT NULL DEFAULT '1',
  ec70_start  varchar(1) NOT NULL DEFAULT '0'
);

-- ---------------------------------------------------------------------------------------------
-- Customer master.
-- ---------------------------------------------------------------------------------------------
CREATE TABLE vezoruri.m_customer (
  subsidiary_code                     varchar(3)  NOT NULL DEFAULT 'HJP',
  customer_code                       varchar(7)  NOT NULL,
  customer_name_native1               varchar(80) NOT NULL,
  default_order_pic_department_native varchar(80),
  default_order_pic_name_native       varchar(80),
  tel                                 varchar(16),
  fax                                 varchar(16),
  PRIMARY KEY (subsidiary_code, customer_code)
);

-- ---------------------------------------------------------------------------------------------
-- Price requests: one row per part, priced by a trigger as it is written (functions.sql).
-- ---------------------------------------------------------------------------------------------
CREATE TABLE velto_calc_price_tbl (
  erno         varchar(12)  NOT NULL,
  idx          integer      NOT NULL CHECK (idx >= 0),
  cst_cd       varchar(9)   NOT NULL,
  mc           varchar(2),
  tokucd       varchar(7),
  tokuname     varchar(80),
  chubuka      varchar(80),
  chuname      varchar(80),
  tel          varchar(16),
  fax          varchar(16),
  chuno        varchar(54),
  kind         varchar(1)   NOT NULL DEFAULT '1',
  sinacd       varchar(256) NOT NULL,
  scatalog     varchar(413),
  suryo        integer      NOT NULL DEFAULT 0,
  hakkouday    varchar(8),
  torokuday    varchar(12),
  baitai_kbn   varchar(1),
  stok_cd      varchar(1),
  status       varchar(1)   NOT NULL DEFAULT '0',
  delflg       varchar(1)   NOT NULL DEFAULT '0',
  errmes       varchar(400),
  sinanm       varchar(200),
  siirecd      varchar(4),
  nummin1 integer, nummax1 integer, uri1 integer, sitanka1 integer, nouki1 integer,
  nummin2 integer, nummax2 integer, uri2 integer, sitanka2 integer, nouki2 integer,
  nummin3 integer, nummax3 integer, uri3 integer, sitanka3 integer, nouki3 integer,
  nummin4 integer, nummax4 integer, uri4 integer, sitanka4 integer, nouki4 integer,
  nummin5 integer, nummax5 integer, uri5 integer, sitanka5 integer, nouki5 integer,
  nummin6 integer, nummax6 integer, uri6 integer, sitanka6 integer, nouki6 integer,
  nummin7 integer, nummax7 integer, uri7 integer, sitanka7 integer, nouki7 integer,
  stok_v3      varchar(100),
  price_bikou  varchar(200),
  mitumori_mes varchar(400),
  tanka        integer,
  nouki        integer,
  kousintime   timestamp    NOT NULL DEFAULT now(),
  PRIMARY KEY (erno, idx)
);
CREATE INDEX velto_calc_price_tbl_cst ON velto_calc_price_tbl (cst_cd);

-- ---------------------------------------------------------------------------------------------
-- Short codes (C1-), Trevo registrations (V1-) and their price bands.
-- ---------------------------------------------------------------------------------------------
CREATE TABLE roduviro.trevodraw (
  seq          bigint GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY,
  kbn          varchar(3)   NOT NULL DEFAULT '941',
  gyoumkbn     varchar(1),
  tokucd       varchar(7),
  sinacd       varchar(256) NOT NULL,
  sinanm       varchar(200),
  scatalog     varchar(413),
  siirecd      varchar(4),
  nummin1 integer, nummax1 integer, uri1 integer, sitanka1 integer, nouki1 integer,
  nummin2 integer, nummax2 integer, uri2 integer, sitanka2 integer, nouki2 integer,
  nummin3 integer, nummax3 integer, uri3 integer, sitanka3 integer, nouki3 integer,
  nummin4 integer, nummax4 integer, uri4 integer, sitanka4 integer, nouki4 integer,
  nummin5 integer, nummax5 integer, uri5 integer, sitanka5 integer, nouki5 integer,
  nbk_flg      varchar(1)   NOT NULL DEFAULT '0',
  nbk_uri1 integer, nbk_sitanka1 integer,
  nbk_uri2 integer, nbk_sitanka2 integer,
  nbk_uri3 integer, nbk_sitanka3 integer,
  nbk_uri4 integer, nbk_sitanka4 integer,
  nbk_uri5 integer, nbk_sitanka5 integer,
  tourokuday   varchar(8),
  kousinday    varchar(8),
  delflg       varchar(1)   NOT NULL DEFAULT '0',
  mukou        varchar(1)   NOT NULL DEFAULT '0',
  errkbn       varchar(1)   NOT NULL DEFAULT '0',
  send_to_draw varchar(1)   NOT NULL DEFAULT '0',
  user_sinacd  varchar(74),
  user_sinanm  varchar(60),
  draw_kind    varchar(1),
  cst_cd       varchar(9),
  veltocd      varchar(256),
  baitai_kbn   varchar(1),
  kousintime   timestamp    NOT NULL DEFAULT now()
);
CREATE INDEX trevodraw_sinacd ON roduviro.trevodraw (sinacd);
CREATE INDEX trevodraw_scatalog ON roduviro.trevodraw (scatalog);
CREATE TRIGGER trevodraw_touch BEFORE UPDATE ON roduviro.trevodraw
  FOR EACH ROW EXECUTE FUNCTION touch_kousintime();

-- ---------------------------------------------------------------------------------------------
-- Orders handed to the web shop, and the order history (two tables of one shape).
-- ---------------------------------------------------------------------------------------------
CREATE TABLE velto_order_tbl (
  seq        bigint       NOT NULL,
  idx        integer      NOT NULL CHECK (idx >= 0),
  cst_cd     varchar(9)   NOT NULL,
  mc         varchar(2),
  tokucd     varchar(7),
  tokuname   varchar(80),
  chubuka    varchar(80),
  chuname    varchar(80),
  tel        varchar(16),
  fax        varchar(16),
  chuno      varchar(54),
  sinacd     varchar(256) NOT NULL,
  suryo      integer      NOT NULL,
  tourokuday varchar(8),
  kousintime timestamp    NOT NULL DEFAULT now(),
  stok_cd    varchar(1),
  PRIMARY KEY (seq, idx)
);

CREATE TABLE chumon20 (
  kbn          varchar(3)   NOT NULL,   -- '022' order, '032' shipment
  gyoumkbn     varchar(1)   NOT NULL,
  tokucd       varchar(7)   NOT NULL,
  misno        varchar(10)  NOT NULL,
  chuno        varchar(30),
  sinacd       varchar(256) NOT NULL,
  scatalog     varchar(413),
  suryo        integer      NOT NULL,
  misday       varchar(8)   NOT NULL,
  kakuteinouki varchar(8),
  updflg       varchar(1)   NOT NULL,
  daytime_idx  varchar(14)  NOT NULL,
  denku        varchar(3)   NOT NULL DEFAULT '110'
);
CREATE TABLE chumon21 (LIKE chumon20 INCLUDING DEFAULTS INCLUDING CONSTRAINTS);
CREATE INDEX chumon20_toku ON chumon20 (tokucd, misday);
CREATE INDEX chumon21_toku ON chumon21 (tokucd, misday);

-- ---------------------------------------------------------------------------------------------
-- Special-order quotation requests.
-- ---------------------------------------------------------------------------------------------
CREATE TABLE velto_er_list (
  uke_no      varchar(9)  PRIMARY KEY,      -- yymm-nnnn
  erkanri_key varchar(10),
  queno       varchar(8),
  ver         integer     NOT NULL DEFAULT 0,
  velto_ver   integer,
  status      varchar(1)  NOT NULL DEFAULT '0'
              CHECK (status IN ('0','1','2','3','4','5','6','7','8','9','A')),
  irai_day    timestamp   NOT NULL DEFAULT now(),
  ans_day     timestamp   NOT NULL DEFAULT '2000-01-01 00:00',
  reqans_day  timestamp,
  timelimit   varchar(1)  NOT NULL DEFAULT '0',
  is_nouki    varchar(1)  NOT NULL DEFAULT '0',
  nouki       date,
  cst_cd      varchar(9)  NOT NULL,
  mc          varchar(2),
  tokucd      varchar(7),
  tokunm      varchar(80),
  busho       varchar(80),
  yaku        varchar(40),
  tantoucd    varchar(9),
  tantounm    varchar(80),
  loginid     varchar(50),
  tel         varchar(16),
  fax         varchar(16),
  email       varchar(75),
  baitai_kbn  varchar(1),
  serviceid   varchar(1),
  faxflg      varchar(1)  NOT NULL DEFAULT '0',
  email2      varchar(75),
  delflg      varchar(1)  NOT NULL DEFAULT '0',
  batflg      varchar(1)  NOT NULL DEFAULT '0'
);
CREATE INDEX velto_er_list_cst ON velto_er_list (cst_cd, irai_day);

CREATE TABLE velto_er_detail (
  seq            bigint       PRIMARY KEY,
  uke_no         varchar(9)   NOT NULL REFERENCES velto_er_list (uke_no),
  irai_mtd       varchar(1),
  sinacd         varchar(74),
  catalogcode    varchar(255),
  sinanm         varchar(80),
  siirecd        varchar(4),
  r1_min integer, r1_max integer, r1_uri integer, r1_sire integer, r1_noki integer,
  r1_sday varchar(8), r1_limit varchar(8), r1_memo varchar(80),
  r2_min integer, r2_max integer, r2_uri integer, r2_sire integer, r2_noki integer,
  r2_sday varchar(8), r2_limit varchar(8), r2_memo varchar(80),
  r3_min integer, r3_max integer, r3_uri integer, r3_sire integer, r3_noki integer,
  r3_sday varchar(8), r3_limit varchar(8), r3_memo varchar(80),
  r4_min integer, r4_max integer, r4_uri integer, r4_sire integer, r4_noki integer,
  r4_sday varchar(8), r4_limit varchar(8), r4_memo varchar(80),
  r5_min integer, r5_max integer, r5_uri integer, r5_sire integer, r5_noki integer,
  r5_sday varchar(8), r5_limit varchar(8), r5_memo varchar(80),
  bikou          varchar(500),
  msm_memo       varchar(255),
  ans_memo       varchar(500),
  user_memo      varchar(500),
  drawnm         varchar(255),
  user_pdf       varchar(1)   NOT NULL DEFAULT '0',
  draw_kind      varchar(1),                    -- '2' PDF, '4' TIFF
  drawdata       bytea,
  mukou          varchar(1)   NOT NULL DEFAULT '0',
  draw_attribute varchar(1000),
  def_range_cnt  integer      NOT NULL DEFAULT 1,
  delflg         varchar(1)   NOT NULL DEFAULT '0'
);
CREATE INDEX velto_er_detail_uke ON velto_er_detail (uke_no);

CREATE TABLE velto_er_rev (
  seq        bigint GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY,
  uke_no     varchar(9)   NOT NULL REFERENCES velto_er_list (uke_no),
  loginid    varchar(50),
  ver        integer      NOT NULL DEFAULT 0,
  revision   varchar(400),
  kousinday  varchar(8),
  kousintime timestamp    NOT NULL DEFAULT now()
);
CREATE INDEX velto_er_rev_uke ON velto_er_rev (uke_no);

-- Registered special-order drawings and the maker's special-order parts (administrators).
CREATE TABLE velto_drawh (
  seqh       bigint GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY,
  sinacd     varchar(74)  NOT NULL,
  draw_kind  varchar(1),
  drawdata   bytea,
  changedata bytea,
  tourokuday varchar(8),
  delflg     varchar(1)   NOT NULL DEFAULT '0',
  kousintime timestamp    NOT NULL DEFAULT now()
);
CREATE TRIGGER velto_drawh_touch BEFORE UPDATE ON velto_drawh
  FOR EACH ROW EXECUTE FUNCTION touch_kousintime();

CREATE TABLE erbuhin (
  erkanri_key varchar(10)  NOT NULL,
  sinacd      varchar(74)  NOT NULL,
  catalogno   varchar(255),
  sinanm      varchar(80),
  delflg      varchar(1)   NOT NULL DEFAULT '0',
  PRIMARY KEY (erkanri_key, sinacd)
);

-- ---------------------------------------------------------------------------------------------
-- Members: registrations and update reports.
-- ---------------------------------------------------------------------------------------------
CREATE TABLE velto_userreg_tbl (
  cst_cd      bigint,
  member_type varchar(2),
  mc          varchar(2),
  tokucd      varchar(7),
  tokuname    varchar(80),
  bushoname   varchar(80),
  username    varchar(80),
  tel         varchar(16),
  fax         varchar(16),
  email       varchar(75),
  ans_kengen  varchar(2),
  ans_q1 varchar(2), ans_q2 varchar(2), ans_q3 varchar(2), ans_q4 varchar(2),
  ans_q5 varchar(2), ans_q6 varchar(2), ans_q7 varchar(2), ans_q8 varchar(2),
  ans_q9 varchar(2), ans_q10 varchar(2), ans_q11 varchar(2), ans_q12 varchar(2),
  ans_tokucd  varchar(7),
  tourokuday  varchar(8),
  velto_id    varchar(20),
  regver      varchar(10),
  kousintime  timestamp NOT NULL DEFAULT now()
);
CREATE INDEX velto_userreg_tbl_cst ON velto_userreg_tbl (cst_cd);

CREATE TABLE velto_user_update (
  cst_cd     bigint,
  tantouid   varchar(9),
  loginid    varchar(50),
  membertype varchar(2),
  sysver     varchar(10),
  exever     varchar(10),
  kousintime timestamp NOT NULL DEFAULT now()
);

-- ---------------------------------------------------------------------------------------------
-- The Trevo web service's cabinet: parts a customer registered there, with their drawing titles.
-- ---------------------------------------------------------------------------------------------
CREATE TABLE didozu.tb_cabinet (
  partsid          varchar(16)  PRIMARY KEY,
  sessionid        varchar(40)  NOT NULL UNIQUE,
  cst_cd           varchar(9)   NOT NULL,
  sinacd           varchar(75)  NOT NULL,
  catalogcode      varchar(256),
  registrationdate timestamp    NOT NULL DEFAULT now()
);
CREATE INDEX tb_cabinet_cst ON didozu.tb_cabinet (cst_cd, registrationdate);

CREATE TABLE didozu.tb_cabinet_drawattribute (
  sessionid     varchar(40)  PRIMARY KEY REFERENCES didozu.tb_cabinet (sessionid),
  memo          varchar(200),
  user_sinacd   varchar(74),
  user_sinanm   varchar(60),
  drawing_check varchar(20),
  design        varchar(20),
  drafting      varchar(20),
  company_name  varchar(40),
  draw_part_no  varchar(20),
  amount        integer      CHECK (amount BETWEEN 0 AND 65535)
);

-- ---------------------------------------------------------------------------------------------
-- Logins (read only through assy_auth) and connection bindings (security.sql).
-- ---------------------------------------------------------------------------------------------
CREATE TABLE velto_auth.users (
  login_id        varchar(50)  PRIMARY KEY,
  pw_hash         text         NOT NULL,          -- crypt() with a bcrypt salt
  usercode        varchar(9)   NOT NULL,          -- the customer number (CST_CD)
  user_name       varchar(80),
  dept_name       varchar(80),
  tel             varchar(16),
  fax             varchar(16),
  email           varchar(75),
  authority_codes varchar(10)  NOT NULL DEFAULT '000',
  customer_code   varchar(7)   NOT NULL DEFAULT '',
  is_admin        boolean      NOT NULL DEFAULT false,
  active          boolean      NOT NULL DEFAULT true
);

-- Refused logins per login name as typed (trimmed, lower case; known or not), for the throttling
-- in velto_auth.verify_login.
CREATE TABLE velto_auth.login_failure (
  login_key    text         PRIMARY KEY,
  failures     integer      NOT NULL,
  first_at     timestamptz  NOT NULL,   -- first refusal of the current window
  last_bad     text,                    -- bcrypt hash of the last refused password
  locked_until timestamptz
);

-- How velto_auth.verify_login reaches the server on a connection of its own.
CREATE TABLE velto_auth.throttle_connection (
  id       integer PRIMARY KEY DEFAULT 1 CHECK (id = 1),
  conninfo text    NOT NULL
);
INSERT INTO velto_auth.throttle_connection (conninfo)
SELECT format('host=127.0.0.1 port=%s dbname=%s user=velto_throttle password=%s',
              current_setting('port'), current_database(), :'throttle_password');
GRANT USAGE ON SCHEMA velto_auth TO velto_throttle;
GRANT SELECT, INSERT, UPDATE, DELETE ON velto_auth.login_failure TO velto_throttle;

CREATE TABLE velto_auth.binding (
  pid           integer      PRIMARY KEY,
  backend_start timestamptz  NOT NULL,
  login_id      varchar(50)  NOT NULL,
  cst_cd        varchar(9)   NOT NULL,
  tokucd        varchar(7)   NOT NULL,
  is_admin      boolean      NOT NULL
);

-- ---------------------------------------------------------------------------------------------
-- Price master (filled by demo-data.sql, read only by the price functions).
-- ---------------------------------------------------------------------------------------------
-- A catalogue type: its product name and how its code's fields make its size.
CREATE TABLE velto_calcprice_pkg.price_type (
  type_code varchar(8)  PRIMARY KEY,
  sinanm    varchar(80) NOT NULL,
  size_expr text        NOT NULL,          -- arithmetic over field letters, e.g. (A+B)*W/100
  t_use     varchar(8)  NOT NULL CHECK (t_use IN ('THICK', 'BEARING', 'NONE')),
  t_values  numeric[],                     -- the only thicknesses offered (NULL: t_min to t_max)
  t_default numeric,                       -- thickness of codes that name none (VADI forms)
  aliases   text[]      NOT NULL DEFAULT '{}', -- 'W=B': a W field stands for B when B is absent
  t_min     numeric     NOT NULL DEFAULT 0,
  t_max     numeric     NOT NULL DEFAULT 99999,
  dim_min   numeric     NOT NULL DEFAULT 1,
  dim_max   numeric     NOT NULL DEFAULT 2000,
  strict_fields boolean     NOT NULL DEFAULT true, -- fields the master does not know are refused
  band_set  varchar(8)  NOT NULL
);

-- Price of a type in one material: unit = base + size * size_factor + T * size * thickness_factor.
CREATE TABLE velto_calcprice_pkg.price_master (
  type_code        varchar(8)   NOT NULL REFERENCES velto_calcprice_pkg.price_type,
  material         varchar(10)  NOT NULL,
  base_price       numeric      NOT NULL CHECK (base_price >= 0),
  size_factor      numeric      NOT NULL CHECK (size_factor >= 0),
  thickness_factor numeric      NOT NULL CHECK (thickness_factor >= 0),
  extra_days       integer      NOT NULL DEFAULT 0,
  siirecd          varchar(4)   NOT NULL,
  stock_class      varchar(1)   NOT NULL DEFAULT 'N' CHECK (stock_class IN ('A', 'B', 'C', 'N')),
  stock_days       integer      NOT NULL DEFAULT 0,
  PRIMARY KEY (type_code, material)
);

-- Surcharge for an option field: flat + per_value * the field's value.
CREATE TABLE velto_calcprice_pkg.price_option (
  type_code varchar(8)  NOT NULL REFERENCES velto_calcprice_pkg.price_type,
  letter    varchar(8)  NOT NULL,
  label     varchar(40) NOT NULL,
  flat      numeric     NOT NULL DEFAULT 0,
  per_value numeric     NOT NULL DEFAULT 0,
  PRIMARY KEY (type_code, letter)
);

-- Quantity bands: unit price = unit * rate, shipped on working day `days` (+ the material's).
CREATE TABLE velto_calcprice_pkg.price_band (
  band_set varchar(8)   NOT NULL,
  band_no  integer      NOT NULL CHECK (band_no BETWEEN 1 AND 7),
  nummin   integer      NOT NULL CHECK (nummin >= 1),
  nummax   integer      NOT NULL,
  rate     numeric      NOT NULL CHECK (rate > 0),
  days     integer      NOT NULL CHECK (days >= 1),
  PRIMARY KEY (band_set, band_no),
  CHECK (nummax >= nummin)
);

-- Named constants of the pricing (purchase share, stock price share, Trevo surcharges).
CREATE TABLE velto_calcprice_pkg.price_setting (
  name  varchar(30) PRIMARY KEY,
  value numeric     NOT NULL
);
