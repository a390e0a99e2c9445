-- The member pages of the web site: applications for a login ID of the ordering service, and
-- password reminders.
--
-- An application is kept until the maker's staff issue the login (velto_auth.set_user); only
-- administrators read applications. A reminder request is queued for the maker's mail batch by
-- velto_auth.web_password_reminder, which does the same work whether or not the address belongs
-- to a login, so that neither the site's answer nor its timing tells the two apart.

\set ON_ERROR_STOP 1
SET client_min_messages = warning;
RESET ROLE;
SET ROLE velto_owner;

CREATE TABLE web_member_entry (
  entry_no    bigint GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
  company     varchar(80)  NOT NULL,
  busho       varchar(80)  NOT NULL DEFAULT '',
  username    varchar(80)  NOT NULL,
  user_kana   varchar(80)  NOT NULL DEFAULT '',
  email       varchar(75)  NOT NULL,
  tel         varchar(16)  NOT NULL,
  fax         varchar(16)  NOT NULL DEFAULT '',
  zip         varchar(8)   NOT NULL DEFAULT '',
  address     varchar(200) NOT NULL DEFAULT '',
  tokucd      varchar(7)   NOT NULL DEFAULT '',
  want_news   varchar(1)   NOT NULL DEFAULT '1' CHECK (want_news IN ('0', '1')),
  status      varchar(1)   NOT NULL DEFAULT '0' CHECK (status IN ('0', '1', '9')),  -- new, issued, refused
  entry_time  timestamp    NOT NULL DEFAULT now()
);
ALTER TABLE web_member_entry ENABLE ROW LEVEL SECURITY;
CREATE POLICY administrators ON web_member_entry FOR SELECT USING ((SELECT velto_is_admin()) = '1');
CREATE POLICY anyone_applies ON web_member_entry FOR INSERT WITH CHECK (status = '0');

CREATE TABLE velto_auth.pw_reminder_outbox (
  seq          bigint GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
  address      varchar(75)  NOT NULL,
  login_id     varchar(50),                 -- NULL: no login has that address (nothing is sent)
  requested_at timestamp    NOT NULL DEFAULT now(),
  sent         varchar(1)   NOT NULL DEFAULT '0'
);
CREATE INDEX pw_reminder_outbox_address ON velto_auth.pw_reminder_outbox (lower(address), requested_at);

-- Queues a reminder for the login whose e-mail address (or login ID) is p_address. At most three
-- requests per address and hour are queued; further ones are answered alike and dropped.
CREATE FUNCTION velto_auth.web_password_reminder(p_address text) RETURNS void
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = pg_catalog, public AS $$
DECLARE
  addr text := left(btrim(coalesce(p_address, '')), 75);
  who text;
  recent int;
BEGIN
  SELECT u.login_id INTO who FROM velto_auth.users u
   WHERE u.active AND (lower(u.email) = lower(addr) OR u.login_id = addr)
   ORDER BY u.login_id LIMIT 1;
  SELECT count(*) INTO recent FROM velto_auth.pw_reminder_outbox o
   WHERE lower(o.address) = lower(addr) AND o.requested_at > now() - interval '1 hour';
  IF recent < 3 THEN
    INSERT INTO velto_auth.pw_reminder_outbox (address, login_id) VALUES (addr, who);
  END IF;
END $$;
REVOKE ALL ON FUNCTION velto_auth.web_password_reminder(text) FROM PUBLIC;

GRANT EXECUTE ON FUNCTION velto_auth.web_password_reminder(text) TO :"web_role";
GRANT SELECT ON web_member_entry TO :"web_role";
GRANT INSERT (company, busho, username, user_kana, email, tel, fax, zip, address, tokucd, want_news)
  ON web_member_entry TO :"web_role";

RESET ROLE;
