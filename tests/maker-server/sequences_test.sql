-- The sequences behind the program's numbers: usable by its role, and never longer than the
-- number formats allow (the padded ones wrap round instead of growing a digit).

CREATE TEMP TABLE formats (seq text, max_value bigint, cycles boolean, example text, pattern text);
INSERT INTO formats VALUES
  ('velto_calc_price_seq', 999999, true, 'CPM' || to_char(now(), 'YY') || '-%s', '^CPM[0-9]{2}-[0-9]{6}$'),
  ('velto_draw_seq', 999999, true, 'C1-KPHL-' || to_char(now(), 'YY') || '%s', '^C1-KPHL-[0-9]{8}$'),
  ('velto_er_list_seq', 9999, true, to_char(now(), 'YYMM') || '-%s', '^[0-9]{4}-[0-9]{4}$'),
  ('velto_order_seq', 2147483647, false, '%s', '^[0-9]{1,10}$'),
  ('velto_er_detail_seq', 9999999999999999, false, '%s', '^[0-9]{1,16}$');

DO $$
DECLARE
  f record;
  v bigint;
  width integer;
  s record;
BEGIN
  FOR f IN SELECT * FROM formats LOOP
    SELECT * INTO s FROM pg_sequences WHERE sequencename = f.seq;
    ASSERT s.max_value = f.max_value AND s.cycle = f.cycles AND s.min_value = 1,
      format('%s: max %s, cycle %s', f.seq, s.max_value, s.cycle);
    EXECUTE 'SELECT nextval FROM nextval($1) CROSS JOIN dual' INTO v USING f.seq;
    ASSERT v >= 1;
    width := CASE f.seq WHEN 'velto_er_list_seq' THEN 4 WHEN 'velto_calc_price_seq' THEN 6
                        WHEN 'velto_draw_seq' THEN 6 ELSE 1 END;
    -- the largest value the sequence can give still fits the format
    ASSERT format(f.example, lpad(s.max_value::text, width, '0')) ~ f.pattern, f.seq;
    ASSERT format(f.example, lpad(v::text, width, '0')) ~ f.pattern, f.seq;
  END LOOP;
END $$;

-- The demo requests carry numbers of that form.
DO $$
BEGIN
  ASSERT (SELECT status FROM assy_auth('admin.demo', 'admin-demo-1')) = '0';
  ASSERT (SELECT count(*) FROM velto_er_list) > 0
     AND NOT EXISTS (SELECT FROM velto_er_list WHERE uke_no !~ '^[0-9]{4}-[0-9]{4}$');
END $$;
