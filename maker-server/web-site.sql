-- The maker's web site: its settings, news, quiz, error reports and the shop cart's orders.
--
-- Loaded after demo-data.sql with the psql variable web_role. Every table is owned by
-- velto_owner; the site's role gets only what its pages need, column by column where it writes,
-- and the row policies bind what it reads and writes to the visitor's login as for the program.

\set ON_ERROR_STOP 1
SET client_min_messages = warning;
SET ROLE velto_owner;

-- ---------------------------------------------------------------------------------------------
-- Site settings: name → value. Administrators change them on the site's settings page.
--   announce_update  '1': the version file announces the next version and its download
--   version_notice   the notice line of the version file (scrolls in the program's main window)
-- ---------------------------------------------------------------------------------------------
CREATE TABLE web_setting (
  name       varchar(40)  PRIMARY KEY,
  value      varchar(400) NOT NULL DEFAULT '',
  changed_by varchar(50),
  changed_at timestamptz  NOT NULL DEFAULT now()
);
INSERT INTO web_setting (name, value) VALUES
  ('announce_update', '0'),
  ('version_notice', 'ホルベン加工部品サイトに接続しました。新着情報をご覧ください。');

ALTER TABLE web_setting ENABLE ROW LEVEL SECURITY;
CREATE POLICY read_all ON web_setting FOR SELECT USING (true);
CREATE POLICY administrators ON web_setting FOR UPDATE
  USING ((SELECT velto_is_admin()) = '1') WITH CHECK ((SELECT velto_is_admin()) = '1');

-- ---------------------------------------------------------------------------------------------
-- News (新着情報) and the design quiz.
-- ---------------------------------------------------------------------------------------------
CREATE TABLE web_news (
  id        integer GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
  posted_on date          NOT NULL,
  category  varchar(20)   NOT NULL,
  title     varchar(200)  NOT NULL,
  body      varchar(2000) NOT NULL DEFAULT '',
  link      varchar(200)
);
CREATE INDEX web_news_posted ON web_news (posted_on DESC);

INSERT INTO web_news (posted_on, category, title, body, link) VALUES
  (current_date - 2, '製品', 'ベアリングホルダ（KBHD）に SUS304 を追加しました',
   '錆を嫌う装置向けに、ベアリングホルダの材質に SUS304 を加えました。価格・納期は「価格を確認」でご確認ください。', NULL),
  (current_date - 9, 'サービス', '追加工サービス Trevo のタップ加工が 1 日短納期になりました',
   'M3～M8 のタップ追加工の納期を 1 日短縮しました。すでにご登録の Trevo 部品にも適用されます。', NULL),
  (current_date - 16, 'カタログ', 'PDFカタログ 2026年版を公開しました',
   '総合カタログ・加工部品カタログ・規格品カタログの 3 冊を更新しました。', '/veltow/pdf_catalog/'),
  (current_date - 30, 'お知らせ', '年末年始の出荷について',
   '12月29日～1月4日のご注文は、1月5日以降の順次出荷となります。', NULL),
  (current_date - 45, 'Velto', 'Velto の新しいバージョンを公開しました',
   '起動時に自動で更新のご案内が表示されます。「ヘルプ」メニューの「最新版の確認」からも更新できます。', NULL),
  (current_date - 60, '製品', 'L形ブラケット（KLBR）の板厚 4.5mm を追加しました',
   'SS400・SUS304 の L形ブラケットで板厚 4.5mm をお選びいただけます。', NULL);

CREATE TABLE web_quiz (
  id          integer GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
  question    varchar(200) NOT NULL,
  answer      varchar(200) NOT NULL,
  explanation varchar(1000) NOT NULL
);
INSERT INTO web_quiz (question, answer, explanation) VALUES
  ('M6 のタップ穴の下穴径は何 mm が標準でしょうか？', '5.0 mm',
   'メートル並目ねじの下穴径は、呼び径からピッチを引いた値が目安です。M6（ピッチ 1.0）なら 6 − 1.0 = 5.0 mm です。'),
  ('SS400 と SUS304、比重が大きいのはどちらでしょうか？', 'SUS304（約 7.93）',
   'SS400 の比重は約 7.85、SUS304 は約 7.93 です。同じ寸法なら SUS304 の部品がわずかに重くなります。'),
  ('A5052 の板を曲げるとき、割れにくいのは圧延方向に対してどちら向きの曲げでしょうか？', '圧延方向と直角に曲げる',
   '曲げ線を圧延方向と直角にすると割れにくくなります。平行に曲げる場合は曲げ半径を大きくとります。'),
  ('ベアリング 6204 の内径は何 mm でしょうか？', '20 mm',
   '呼び番号の下 2 桁が 04 以上なら、その数 × 5 が内径です。6204 は 4 × 5 = 20 mm です。');

-- ---------------------------------------------------------------------------------------------
-- Error reports sent from the program's "エラーを報告" buttons; read by administrators only.
-- ---------------------------------------------------------------------------------------------
CREATE TABLE web_error_report (
  id           integer GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
  page         varchar(4)    NOT NULL DEFAULT '',
  catalogcode  varchar(256)  NOT NULL DEFAULT '',
  name         varchar(80)   NOT NULL DEFAULT '',
  company      varchar(80)   NOT NULL DEFAULT '',
  email        varchar(254)  NOT NULL DEFAULT '',
  body         varchar(4000) NOT NULL,
  login_id     varchar(50),
  received_at  timestamptz   NOT NULL DEFAULT now()
);
ALTER TABLE web_error_report ENABLE ROW LEVEL SECURITY;
CREATE POLICY anyone_sends ON web_error_report FOR INSERT WITH CHECK (true);
CREATE POLICY administrators_read ON web_error_report FOR SELECT USING ((SELECT velto_is_admin()) = '1');

INSERT INTO web_error_report (page, catalogcode, name, company, email, body, login_id, received_at) VALUES
  ('3', 'KPLA6-SS400-A100-B50', '杉浦 健太', '株式会社ミナセ精機', 'sugiura@minase-seiki.example',
   '穴位置の入力欄で P に 0 を入れると図面の寸法線が重なります。', 'orvo.demo', now() - interval '3 days');

-- ---------------------------------------------------------------------------------------------
-- The shop cart's confirmations. A cart (an order number SEQ of velto_order_tbl) is ordered at
-- most once: its row here is written first, in the same transaction as its order-history rows,
-- and the key refuses a second one (a racing second confirmation waits for the first and then
-- finds the key taken).
-- ---------------------------------------------------------------------------------------------
CREATE TABLE web_cart_order (
  seq        bigint      PRIMARY KEY,
  cst_cd     varchar(9)  NOT NULL,
  tokucd     varchar(7)  NOT NULL,
  login_id   varchar(50) NOT NULL,
  ordered_at timestamptz NOT NULL DEFAULT now()
);
CREATE TABLE web_cart_line (
  seq          bigint      NOT NULL REFERENCES web_cart_order,
  idx          integer     NOT NULL,
  misno        varchar(10) NOT NULL UNIQUE,
  tanka        integer     NOT NULL,
  nouki        integer     NOT NULL,
  kakuteinouki varchar(8)  NOT NULL,
  PRIMARY KEY (seq, idx)
);
-- maker order numbers of the web shop: "W" + 9 digits
CREATE SEQUENCE web_misno_seq MAXVALUE 999999999 CYCLE;

ALTER TABLE web_cart_order ENABLE ROW LEVEL SECURITY;
CREATE POLICY own_customer ON web_cart_order
  USING ((SELECT velto_is_admin()) = '1' OR cst_cd = (SELECT velto_cst()))
  WITH CHECK (cst_cd = (SELECT velto_cst()) AND tokucd = (SELECT velto_tokucd()));
ALTER TABLE web_cart_line ENABLE ROW LEVEL SECURITY;
CREATE POLICY own_cart ON web_cart_line
  USING (EXISTS (SELECT FROM web_cart_order o WHERE o.seq = web_cart_line.seq))
  WITH CHECK (EXISTS (SELECT FROM web_cart_order o WHERE o.seq = web_cart_line.seq));

-- ---------------------------------------------------------------------------------------------
-- What the site's role may do.
-- ---------------------------------------------------------------------------------------------
GRANT SELECT ON web_setting, web_news, web_quiz TO :"web_role";
GRANT UPDATE (value, changed_by, changed_at) ON web_setting TO :"web_role";
GRANT INSERT (page, catalogcode, name, company, email, body, login_id) ON web_error_report TO :"web_role";
GRANT SELECT ON web_error_report TO :"web_role";

-- the cart: read the customer's order rows and price requests, write the confirmation and
-- the order-history rows (the row policies keep both to the visitor's own customer)
GRANT SELECT ON velto_order_tbl, velto_calc_price_tbl TO :"web_role";
GRANT SELECT, INSERT (seq, cst_cd, tokucd, login_id) ON web_cart_order TO :"web_role";
GRANT SELECT, INSERT (seq, idx, misno, tanka, nouki, kakuteinouki) ON web_cart_line TO :"web_role";
GRANT USAGE ON SEQUENCE web_misno_seq TO :"web_role";
GRANT INSERT (kbn, gyoumkbn, tokucd, misno, chuno, sinacd, scatalog, suryo, misday, kakuteinouki,
              updflg, daytime_idx, denku) ON chumon21 TO :"web_role";
GRANT SELECT ON chumon21 TO :"web_role";

-- the PDF catalogues are made from the price master's types and materials
GRANT SELECT ON velto_calcprice_pkg.price_type, velto_calcprice_pkg.price_master,
  velto_calcprice_pkg.price_band TO :"web_role";

RESET ROLE;
