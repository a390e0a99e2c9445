// The configurator: product choice, the form built from the shape definition, the live code,
// weight and preview, the check state, VADI mounts, and the page functions the program calls.
'use strict';

const $ = id => document.getElementById(id);
const KIND_NAMES = { 1: 'センサ', 2: 'モータ', 3: 'シリンダ' };
const MASTER = { 1: 'TB_SENSOR_MST.ini', 2: 'TB_MOTER_MST.ini', 3: 'TB_CYLINDER_MST.ini' };
const RULE_SECTION = { SENSOR: 1, MOTOR: 2, CYLINDER: 3 };

const Z = {
  products: [],      // { type, name, group, note, series: [] }
  shape: null,
  state: null,       // { t, material, hole, values, refs }
  vadi: null,        // { kind, makers: [{name, models: [{seq, model, row}]}], seq, maker, dir, mirror, follow }
  check: '0',
  checkMessage: '',
  rilo: '',          // Rilo code that replaces the code (ValidCheck status 2)
  std: '', std2: '', // standard forms of a VADI code
  weight: '', page: '', productName: '',
  materials: [],
  seq: 0,            // increases with every edit; stale answers are dropped
  drawingTimeout: 30000, // how long the drawing tools' check may take in the program
  ready: null
};

// ---- product list -------------------------------------------------------------------------

async function loadProducts() {
  const [pages, index, rilo, info] = await Promise.all([Files.table('PARTS_PAGE_TBL.ini'),
    Files.table('PARTS_INDEX_TBL.ini'), Files.table('PARTS_RILOCODE_TBL.ini'), Files.table('TB_TYPE_INFO.ini')]);
  const byType = new Map();
  const pageInfo = new Map();
  if (pages) {
    for (const [, v] of pages.PAGE_NAME || []) {
      const c = Files.columns(v);
      if (c.length < 3) continue;
      const cls = c[1] || '';
      const top = index ? Files.columns(Files.value(index, 'BUNRUI_INDEX', cls.slice(0, 2) + '000-0'))[0] : '';
      pageInfo.set(c[0], { name: c[2], group: top || 'その他', note: [c[7], c[8]].filter(s => s).join('・') });
    }
  }
  for (const [series, v] of (rilo && rilo.RILOCODE) || []) {
    const c = Files.columns(v);
    const type = c[1];
    if (!type) continue;
    if (!byType.has(type)) {
      const p = pageInfo.get(c[0]) || {};
      byType.set(type, { type, name: c[9] || p.name || type, group: p.group || 'その他', note: p.note || '', series: [] });
    }
    byType.get(type).series.push(series);
  }
  // Types of the type table that no catalogue page lists.
  for (const [key, v] of (info && info.DATA) || []) {
    if (!/^[A-Z]+$/.test(key) || byType.has(key)) continue;
    byType.set(key, { type: key, name: Files.columns(v)[2] || key, group: 'その他', note: '', series: [] });
  }
  Z.products = [...byType.values()];
  renderProducts();
}

function renderProducts() {
  const q = $('productSearch').value.trim().toUpperCase();
  const list = $('productList');
  list.textContent = '';
  const groups = new Map();
  for (const p of Z.products) {
    const hay = (p.type + ' ' + p.name + ' ' + p.series.join(' ') + ' ' + p.note).toUpperCase();
    if (q && !hay.includes(q)) continue;
    if (!groups.has(p.group)) groups.set(p.group, []);
    groups.get(p.group).push(p);
  }
  if (!groups.size) {
    list.innerHTML = '<p class="hint">該当する商品がありません</p>';
    return;
  }
  for (const [name, items] of groups) {
    const g = document.createElement('div');
    g.className = 'group';
    g.setAttribute('role', 'group');
    const h = document.createElement('h3');
    h.textContent = name;
    g.appendChild(h);
    for (const p of items) {
      const b = document.createElement('button');
      b.type = 'button';
      b.className = 'type-item';
      b.dataset.type = p.type;
      b.setAttribute('role', 'treeitem');
      b.setAttribute('aria-selected', String(!!(Z.shape && Z.shape.letters === p.type)));
      b.innerHTML = '<span class="tcode"></span><span class="tname"></span><span class="tnote"></span>';
      b.children[0].textContent = p.type;
      b.children[1].textContent = p.name;
      b.children[2].textContent = p.note;
      b.addEventListener('click', () => chooseType(p.type));
      g.appendChild(b);
    }
    list.appendChild(g);
  }
  keepChosenInSight();
}

// Keeps the chosen product in sight inside the list, without moving the page.
function keepChosenInSight() {
  const list = $('productList');
  const chosen = list.querySelector('[aria-selected=true]');
  if (!chosen) return;
  const top = chosen.offsetTop - list.offsetTop;
  if (top < list.scrollTop || top + chosen.offsetHeight > list.scrollTop + list.clientHeight)
    list.scrollTop = Math.max(0, top - list.clientHeight / 3);
}

// ---- choosing a type and building the form --------------------------------------------------

async function loadShape(letters) {
  const text = await Files.read('../select-parts/' + letters[0] + '/' + letters + '/parts_' + letters + '.xml');
  if (text === null) throw new Error('ご指定の形状' + letters + 'は、ご利用できません。');
  return Shape.parse(text);
}

function defaultState(shape) {
  const sf = shape.seriesField;
  const t = shape.mount ? '' : (sf && (sf.def || sf.choices[0])) || '';
  const state = { t, material: (shape.materialField && (shape.materialField.def || shape.materialField.choices[0])) || '',
                  hole: '', values: {}, refs: [] };
  const series = Shape.seriesName(shape, t);
  const fields = Shape.fieldsFor(shape, series);
  for (const f of fields) state.values[f.letters] = f.def || '';
  // A type whose holes are optional starts without one unless a hole has a default.
  const hole = fields.find(f => f.role === 'hole' && f.def) || (shape.holesRequired ? fields.find(f => f.role === 'hole') : null);
  state.hole = hole ? hole.letters : '';
  return state;
}

async function chooseType(letters, state) {
  const shape = await loadShape(letters);
  Z.shape = shape;
  Z.state = state || defaultState(shape);
  Z.rilo = '';
  Z.std = Z.std2 = '';
  Z.vadi = null;
  if (shape.mount) await setUpVadi(shape);
  buildForm();
  renderProducts();
  refreshSeries(); // materials, hole kinds and type information fill in as they come
  changed(); // another part: unchecked until its own state is restored
}

function buildForm() {
  const shape = Z.shape, st = Z.state;
  $('formEmpty').hidden = true;
  $('specForm').hidden = false;
  const sf = shape.seriesField;
  const sel = $('fSeries');
  sel.textContent = '';
  $('fSeriesLabel').textContent = sf ? sf.label : '板厚';
  $('fSeriesUnit').textContent = sf ? sf.unit : '';
  const choices = shape.mount ? [sf ? sf.fixed : ''] : (sf ? sf.choices : []);
  for (const c of choices) sel.add(new Option(c, c));
  if (!shape.mount && st.t && !choices.includes(st.t)) sel.add(new Option(st.t + '（規格外）', st.t));
  sel.value = shape.mount ? choices[0] : st.t;
  sel.disabled = shape.mount;
  fillMaterials([]);
  buildFields();
}

function buildFields() {
  const shape = Z.shape, st = Z.state;
  const series = Shape.seriesName(shape, st.t);
  const fields = Shape.fieldsFor(shape, series);
  const holes = fields.filter(f => f.role === 'hole');
  const kinds = $('holeKindList');
  kinds.textContent = '';
  $('holeKinds').hidden = !holes.length;
  if (holes.length && st.hole && !holes.some(h => h.letters === st.hole)) st.hole = shape.holesRequired ? holes[0].letters : '';
  if (shape.holesRequired && holes.length && !st.hole) st.hole = holes[0].letters;
  const choices = shape.holesRequired ? holes : [{ letters: '', label: '穴なし' }].concat(holes);
  for (const h of choices) {
    const l = document.createElement('label');
    l.innerHTML = '<input type="radio" name="holeKind"><span></span><small></small>';
    l.children[0].value = h.letters;
    l.children[0].checked = h.letters === st.hole;
    l.children[0].addEventListener('change', () => { st.hole = h.letters; buildFields(); changed(); });
    l.children[1].textContent = h.letters ? h.label + '（' + h.letters + '）' : h.label;
    l.children[2].dataset.letters = h.letters;
    kinds.appendChild(l);
  }
  if (!holes.length) st.hole = '';
  const rows = $('fieldRows');
  rows.textContent = '';
  for (const f of fields) {
    if (f.role === 'hole' && f.letters !== st.hole) continue;
    // A field that goes with a hole kind is asked for only with that kind.
    const partner = f.with && fields.find(x => x.letters === f.with);
    if (partner && partner.role === 'hole' && partner.letters !== st.hole) continue;
    const row = document.createElement('div');
    row.className = 'row';
    row.dataset.letters = f.letters;
    const id = 'f-' + f.letters;
    const label = document.createElement('label');
    label.htmlFor = id;
    label.textContent = f.label + '（' + f.letters + '）';
    let input;
    if (f.choices.length) {
      input = document.createElement('select');
      if (!f.required || f.with) input.add(new Option('—', ''));
      for (const c of f.choices) input.add(new Option(c, c));
    } else {
      input = document.createElement('input');
      input.type = 'text';
      input.inputMode = 'decimal';
    }
    input.id = id;
    input.value = st.values[f.letters] ?? '';
    input.setAttribute('aria-describedby', 'err-' + f.letters + ' rng-' + f.letters);
    input.addEventListener('input', () => { st.values[f.letters] = input.value; changed(); });
    input.addEventListener('change', () => { st.values[f.letters] = input.value; changed(); });
    input.addEventListener('keydown', e => { if (e.key === 'Enter') focusNext(input); });
    const unit = document.createElement('span');
    unit.className = 'unit';
    unit.textContent = f.unit;
    const err = document.createElement('span');
    err.className = 'err';
    err.id = 'err-' + f.letters;
    err.setAttribute('aria-live', 'polite');
    const range = document.createElement('span');
    range.className = 'range';
    range.id = 'rng-' + f.letters;
    range.textContent = f.choices.length ? '' : '範囲 ' + (f.min ?? '') + '～' + (f.max ?? '') + f.unit
      + (f.step ? '（' + f.step + '刻み）' : '') + (f.with ? '・' + f.with + 'と併用' : '');
    row.append(label, input, unit, err, range);
    rows.appendChild(row);
  }
}

function focusNext(el) {
  const all = [...document.querySelectorAll('#specForm input, #specForm select, #specForm button')].filter(e => !e.disabled && e.offsetParent);
  const at = all.indexOf(el);
  if (at >= 0 && all[at + 1]) all[at + 1].focus(); else $('checkButton').focus();
}

async function refreshSeries() {
  const series = Shape.seriesName(Z.shape, Z.state.t);
  const partsId = Z.shape.mount && Z.shape.seriesField ? Z.shape.seriesField.form : series;
  const id = Z.shape.mount ? Z.shape.seriesField.form : series;
  // Each answer is shown when it comes; one that never comes holds up none of the others.
  await Promise.all([
    Flash.request('ZADO_GetMaterial_M', { partsid: partsId, codename: '' }).then(mat => fillMaterials(mat ? Flash.rows(mat) : [], mat)),
    Flash.request('ZADO_GetHoleInfo', { sinacd: id }).then(holes => showHoleInfo(holes ? Flash.rows(holes) : [])),
    Flash.request('ZADO_GetTypeInfo', { rilocd: id }).then(showTypeInfo)]);
}

function fillMaterials(rows, answer) {
  const sel = $('fMaterial');
  const mf = Z.shape && Z.shape.materialField;
  const allowed = mf ? mf.choices : [];
  sel.textContent = '';
  Z.materials = rows;
  const names = new Map(rows.map(r => [r.codename, r]));
  for (const c of allowed.length ? allowed : rows.map(r => r.codename)) {
    const r = names.get(c);
    // A material the catalogue no longer stocks as it was (withdrawn, made to order) is marked.
    const marked = r && String(r.stock || '').endsWith('(×)') ? '(×)' : '';
    sel.add(new Option((r && r.dispname ? r.dispname : c) + marked, c));
  }
  if (Z.state) sel.value = Z.state.material;
  Z.materialTitles = answer ? [Flash.text(answer, 'title3') || '表面処理', Flash.text(answer, 'title4') || '熱処理'] : ['表面処理', '熱処理'];
  showMaterialInfo();
}

function showMaterialInfo() {
  const r = Z.materials.find(m => m.codename === (Z.state && Z.state.material));
  const [t3, t4] = Z.materialTitles || ['表面処理', '熱処理'];
  $('materialInfo').textContent = r ? (r.matename + '　' + t3 + '：' + (r.surface || '—') + '　' + t4 + '：' + (r.heat || '—')
    + (r.remark ? '　' + r.remark : '')) : '';
}

function showHoleInfo(rows) {
  // Each hole kind of the series: its parameters, format and allowed values.
  for (const small of document.querySelectorAll('#holeKindList small')) {
    const r = rows.find(x => x.params.split(',').includes(small.dataset.letters));
    small.textContent = r ? (r.format.replace(/%s/g, '□') + '　' + r.values) : '';
  }
}

function showTypeInfo(answer) {
  const list = $('docList');
  list.textContent = '';
  if (!answer) { $('catalogPage').textContent = '—'; return; }
  Z.page = Flash.text(answer, 'page');
  Z.productName = Flash.text(answer, 'sinaname') || (Z.shape && Z.shape.name) || '';
  $('catalogPage').textContent = Z.page || '—';
  $('productName').textContent = Z.productName;
  for (const r of Flash.rows(answer)) {
    const li = document.createElement('li');
    li.textContent = r.label + ' ';
    const s = document.createElement('span');
    s.textContent = r.path;
    li.appendChild(s);
    list.appendChild(li);
  }
  $('docs').hidden = !list.children.length;
}

// ---- VADI mounts --------------------------------------------------------------------------

async function setUpVadi(shape) {
  const rules = await Files.table('XCONV_VADI_STD_DATA.ini');
  let kind = 0;
  const mirrors = [''];
  const follow = {};
  for (const [section, k] of Object.entries(RULE_SECTION)) {
    for (const [key, v] of (rules && rules[section]) || []) {
      const [type, mirror] = key.split('-');
      if (type !== shape.letters) continue;
      kind = k;
      if (mirror) mirrors.push(mirror);
      follow[mirror || ''] = (Files.columns(v.split('$')[0])[6] || '').split('|').filter(s => s);
    }
  }
  const vadi = { kind, mirrors, follow, makers: [], seq: '', dir: '3', mirror: '', target: null, pattern: null };
  const master = kind ? await Files.table(MASTER[kind]) : null;
  if (master) {
    const count = Number(Files.value(master, 'MAKER', 'CNT')) || 0;
    for (let i = 1; i <= count; i++) {
      const section = Files.value(master, 'MAKER', String(i));
      const models = (master[section] || []).map(([key, v]) => {
        const [model, seq] = key.split('\u0001');
        return { model, seq, text: v };
      });
      vadi.makers.push({ name: section, models });
    }
  }
  Z.vadi = vadi;
  // Carry over the mount of a loaded code.
  for (const r of Z.state.refs) {
    let m;
    if ((m = /^\[(\d+),([^,\]]+)/.exec(r))) { vadi.seq = m[2]; vadi.dir = m[1]; }
    if ((m = /^\{(.*)\}$/.exec(r))) vadi.mirror = m[1];
  }
  renderVadi();
  if (vadi.seq) await loadTarget(false);
}

function renderVadi() {
  const v = Z.vadi;
  $('vadiPanel').hidden = !v;
  if (!v) return;
  $('vadiLegend').textContent = '取付対象（' + (KIND_NAMES[v.kind] || '') + '）';
  $('vDirRow').hidden = v.kind !== 3;
  $('vDir').value = v.dir;
  const maker = $('vMaker');
  maker.textContent = '';
  maker.add(new Option('— メーカーを選択 —', ''));
  for (const m of v.makers) maker.add(new Option(m.name, m.name));
  const current = v.makers.find(m => m.models.some(x => x.seq === v.seq));
  maker.value = current ? current.name : (v.maker || '');
  v.maker = maker.value;
  fillModels();
  const mir = $('vMirror');
  mir.textContent = '';
  for (const m of v.mirrors) mir.add(new Option(m ? '形態 ' + m : '標準', m));
  mir.value = v.mirror;
}

function fillModels() {
  const v = Z.vadi;
  const sel = $('vModel');
  sel.textContent = '';
  sel.add(new Option('— 型式を選択 —', ''));
  const maker = v.makers.find(m => m.name === v.maker);
  for (const m of maker ? maker.models : []) sel.add(new Option(m.model + '（' + m.seq + '）', m.seq));
  sel.value = maker && maker.models.some(m => m.seq === v.seq) ? v.seq : '';
}

function vadiRefs() {
  const v = Z.vadi;
  if (!v) return [];
  const refs = (v.follow[v.mirror] || v.follow[''] || []).map(f => '(' + f.replace('=', ',') + ')');
  if (v.seq) refs.push('[' + (v.kind === 3 ? v.dir : String(v.kind)) + ',' + v.seq + ']');
  if (v.mirror) refs.push('{' + v.mirror + '}');
  return refs;
}

async function loadTarget(apply) {
  const v = Z.vadi;
  const kind = v.kind === 3 ? v.dir : String(v.kind);
  const answer = await Flash.request('zado_gettargetinfo', { kind, seq: v.seq, rod_def_dir: '' });
  const row = answer ? Flash.rows(answer)[0] : null;
  v.target = row || null;
  let pattern = null;
  if (row && row.mount_type) {
    const names = v.kind === 1 ? ['ZADO_GetPattern_Sensor'] : v.kind === 2 ? ['ZADO_GetPattern_Moter']
      : ['ZADO_GetPattern_Center_Cyl', 'ZADO_GetPattern_Tanmen_Cyl'];
    for (const n of names) {
      const p = await Flash.request(n, { mount_type: row.mount_type });
      pattern = p ? Flash.rows(p)[0] : null;
      if (pattern) break;
    }
  }
  v.pattern = pattern;
  $('vadiInfo').textContent = row
    ? [row.maker, row.model, row.mount_type, pattern && pattern.pattern_name, pattern && pattern.note].filter(s => s).join('　')
    : (v.seq ? '取付対象の情報が見つかりません（' + v.seq + '）' : '');
  if (apply && pattern) {
    // The plate must at least carry the pattern.
    const grow = (letters, min) => {
      const n = Number(min);
      if (!isNaN(n) && Z.shape.fields.some(f => f.letters === letters) && !(Number(Z.state.values[letters]) >= n))
        Z.state.values[letters] = String(n);
    };
    grow('A', pattern.plate_a_min);
    grow(Z.shape.fields.some(f => f.letters === 'W') ? 'W' : 'B', pattern.plate_b_min);
    buildFields();
  }
}

async function convertToStd(code, seq) {
  const a = await Flash.request('ZADO_ConvVadiToStd', { bdascode: code });
  if (seq !== Z.seq) return;
  const status = a ? Flash.text(a, 'status') : '';
  Z.std = status === '0' || status === '2' ? Flash.text(a, 'bdascode') : '';
  Z.std2 = status === '2' ? Flash.text(a, 'bdascode2') : '';
  $('stdCode').value = Z.std;
  $('stdMsg').className = 'msg' + (status === '-1' ? ' bad' : '');
  $('stdMsg').textContent = !a ? '' : status === '1' ? '標準形式に変換できる規則がありません'
    : status === '2' ? '標準形式（2通り）：' + Z.std2 : Flash.text(a, 'message');
}

async function convertToVadi() {
  const std = $('stdCode').value.trim();
  const a = await Flash.request('ZADO_ConvStdToVadi', { catalogcd: std, bdascode: currentCode() || 'VADI-' });
  const status = a ? Flash.text(a, 'status') : '';
  if (status !== '0') {
    $('stdMsg').className = 'msg bad';
    $('stdMsg').textContent = !a ? '変換できませんでした' : status === '1' ? '変換できる規則がありません' : Flash.text(a, 'message');
    return;
  }
  await loadCode(Flash.text(a, 'bdascode'));
}

// ---- the code and everything that follows it ----------------------------------------------

function currentCode() {
  if (!Z.shape) return '';
  Z.state.refs = vadiRefs();
  return Shape.buildCode(Z.shape, Z.state);
}

function setCheck(state, message) {
  Z.check = state;
  Z.checkMessage = message || '';
  const badge = $('checkBadge');
  badge.className = 'badge state-' + state;
  badge.textContent = { 0: '未チェック', 1: '規格内', 2: '規格外', 3: '追加工不可' }[state] || '未チェック';
  const m = $('checkMsg');
  m.className = 'msg' + (state === '2' ? ' bad' : state === '1' ? ' ok' : '');
  m.textContent = message || '';
}

let timer = null;
function changed(keepCheck) {
  Z.seq++;
  if (!keepCheck) { setCheck('0'); Z.rilo = ''; $('checkAction').textContent = ''; }
  const code = currentCode();
  const { faults } = Shape.validate(Z.shape, Z.state);
  for (const el of document.querySelectorAll('#specForm .err')) el.textContent = '';
  for (const el of document.querySelectorAll('#specForm .bad')) el.classList.remove('bad');
  for (const [k, msg] of Object.entries(faults)) {
    const err = $('err-' + k);
    if (err) err.textContent = msg;
    const input = $('f-' + k);
    if (input) input.classList.add('bad');
  }
  showCode(code);
  $('dropExtra').hidden = !(Z.state.extra || []).length;
  $('checkButton').disabled = false;
  showMaterialInfo();
  clearTimeout(timer);
  const seq = Z.seq;
  timer = setTimeout(() => followCode(code, seq), 200);
}

function showCode(code) {
  const shown = Z.rilo || code;
  $('orderCode').textContent = shown;
  const len = $('codeLength');
  len.textContent = shown.length + '桁';
  len.classList.toggle('over', shown.length >= 75);
  $('codeNotice').textContent = shown.length >= 75 ? '75桁以上のため、保存時にRilo短コードが発行されます' : '';
}

// The plain catalogue code of a mount (its standard form without the VADI markers), which is
// what the weight is calculated from.
async function standardFor(code, seq) {
  await convertToStd(code, seq);
  return plainCode(Z.std) || code;
}

function plainCode(std) {
  return String(std || '').replace(/^VADI-/, '').split('-')
    .filter(p => p && !/^[([{]/.test(p)).map(p => p.replace(/^[@$]/, '')).join('-');
}

async function followCode(code, seq) {
  const forStd = Z.shape.mount;
  const [w, p, m] = await Promise.all([
    // The check state goes along, so the program's buttons follow a part changed since its check.
    Flash.request('ZADO_CalcWeight', { sinacd: forStd ? await standardFor(code, seq) : code, checkstatus: Z.check }),
    Flash.request('ZADO_GetPreview', { sinacd: code }),
    Flash.request('ZADO_GetModel', { sinacd: code })]);
  if (seq !== Z.seq) return;
  Z.model = { answer: m, code };
  if (window.View3D) View3D.show(m, code);
  Z.weight = w && Flash.text(w, 'status') === '0' ? Flash.text(w, 'weight') : '';
  $('weight').textContent = Z.weight ? Number(Z.weight).toLocaleString('ja-JP') + ' g' : (w ? '—' : '…');
  $('weight').title = w && Flash.text(w, 'status') !== '0' ? Flash.text(w, 'message') : '';
  const img = $('preview');
  const status = p ? Flash.text(p, 'status') : '';
  if (status === '0' || status === '2') {
    img.src = 'data:image/svg+xml;base64,' + Flash.text(p, 'svg');
    img.hidden = false;
    img.alt = code + ' の図';
    $('previewMsg').textContent = status === '2' ? '※' + Flash.text(p, 'message') : '';
  } else {
    img.hidden = true;
    $('previewMsg').textContent = p ? Flash.text(p, 'message') : '図を表示できません';
  }
  document.body.dataset.settled = String(seq);
}

// The check: the form's own check at once, then the catalogue's quick checks and the drawing
// tools' check through the program. A fault of the form shows at once; "within the standards"
// only once the drawing tools have said so, so a part stays unchecked while the program has not
// answered.
async function runCheck() {
  const seq = Z.seq;
  const code = currentCode();
  const { faults } = Shape.validate(Z.shape, Z.state);
  const first = Object.entries(faults)[0];
  if (first) setCheck('2', checkText('2'));
  else setCheck('0', '規格チェック中です…');
  $('checkAction').textContent = '';
  const valid = await Flash.request('ZADO_ValidCheck', { sinacd: code }, 4000);
  if (seq !== Z.seq) return;
  if (valid) {
    const st = Flash.text(valid, 'status'), msg = Flash.text(valid, 'message');
    if (st === '1') {
      const next = Flash.text(valid, 'sinacd');
      setCheck('2', msg);
      offer('新しい型式で読み込む（' + next + '）', () => loadCode(next));
      return;
    }
    if (st === '2') {
      Z.rilo = msg;
      showCode(code);
      $('codeNotice').textContent = 'Riloコードに切り替えました：' + msg;
    } else if (st !== '0') {
      setCheck('2', msg);
      return;
    }
  }
  // The catalogue marks the series whose thickness is a decimal (status 1); every other series
  // takes a whole number only.
  const tval = await Flash.request('ZADO_TValCheck', { sinacd: code }, 4000);
  if (seq !== Z.seq) return;
  const series = code.split('-')[0];
  if (tval && Flash.text(tval, 'status') === '0' && !Z.shape.mount && String(Z.state.t).includes('.')) {
    setCheck('2', '型式' + series + 'の板厚Tは整数で指定してください。');
    return;
  }
  const drawn = await Flash.request('ZADO_MakeDrawing', { sinacd: code }, Z.drawingTimeout);
  if (seq !== Z.seq) return;
  if (!drawn) {
    if (!first) setCheck('0', '規格チェックの応答がありませんでした。もう一度チェックしてください。');
    return;
  }
  // The tools read the same shape definition as the form: a fault of the form stands.
  const st = Flash.text(drawn, 'status');
  if (st !== '0') setCheck('2', Flash.text(drawn, 'message') || ('規格外です（' + st + '）'));
  else if (!first) setCheck('1', '規格チェックしました。エラーはありません。');
}

function labelOf(key) {
  const f = Z.shape.fields.find(x => x.letters === key && key);
  return f ? f.label + '（' + f.letters + '）：' : '';
}

function offer(text, action) {
  const b = document.createElement('button');
  b.type = 'button';
  b.textContent = text;
  b.addEventListener('click', action);
  $('checkAction').appendChild(b);
}

// A new part: the form is emptied and the program lets go of the part it held.
function newPart() {
  Z.seq++;
  Z.shape = null; Z.state = null; Z.vadi = null;
  Z.rilo = Z.std = Z.std2 = Z.weight = Z.page = Z.productName = '';
  $('specForm').hidden = true;
  $('formEmpty').hidden = false;
  $('vadiPanel').hidden = true;
  $('productName').textContent = '商品を選んでください';
  $('orderCode').textContent = '';
  $('codeLength').textContent = '0桁';
  $('codeNotice').textContent = '';
  $('weight').textContent = '—';
  $('catalogPage').textContent = '—';
  $('preview').hidden = true;
  $('previewMsg').textContent = 'コードが決まると図が表示されます';
  Z.model = null;
  if (window.View3D) View3D.clear('コードが決まると3Dモデルが表示されます');
  $('docList').textContent = '';
  $('checkAction').textContent = '';
  $('checkButton').disabled = true;
  setCheck('0');
  renderProducts();
  Flash.request('ZADO_OwnerReset', {});
  $('productSearch').focus();
}

// ---- loading a code or a saved part --------------------------------------------------------

async function loadCode(code, restore) {
  const parts = Shape.splitCode(code);
  if (!parts.letters) throw new Error('コードを読み取れません');
  const shape = await loadShape(parts.letters);
  const state = { t: parts.t, material: parts.material, hole: '', values: {}, refs: parts.refs };
  state.extra = [];
  for (const f of parts.fields) {
    const def = shape.fields.find(x => x.letters === f.letters && (x.role === 'field' || x.role === 'hole'));
    // A field the form has no place for stays in the code, so nothing of a loaded code is lost.
    if (!def || state.values[f.letters] !== undefined) { state.extra.push(f.letters + f.value); continue; }
    state.values[f.letters] = f.value;
    if (def.role === 'hole') state.hole = f.letters;
  }
  if (restore) Object.assign(state, restore);
  await chooseType(parts.letters, state);
}

// A Rilo code ("RILO-" + type letters + markers + "-T" thickness + fields + "-{…}"), as the
// standard-code conversion gives it: the type's form with the thickness and the fields the code
// names; the markers are not fields, and a material in braces is taken when the type has it.
async function loadRiloCode(code) {
  const pieces = String(code).trim().toUpperCase().replace(/^RILO-/, '').split('-');
  const letters = pieces.shift() || '';
  if (!/^[A-Z]+$/.test(letters)) throw new Error('コードを読み取れません');
  const shape = await loadShape(letters);
  const state = defaultState(shape);
  const sf = shape.seriesField;
  for (const piece of pieces) {
    const braced = /^\{(.*)\}$/.exec(piece);
    if (braced) {
      const mf = shape.materialField;
      if (mf && mf.choices.includes(braced[1])) state.material = braced[1];
      continue;
    }
    const m = /^([A-Z]+)([0-9.]+)$/.exec(piece);
    if (!m) continue;
    if (m[1] === 'T' && sf && !shape.mount) {
      // "T6.0" is the thickness 6 of the form's choices.
      state.t = sf.choices.find(c => Number(c) === Number(m[2])) || m[2];
      continue;
    }
    const def = shape.fields.find(f => f.letters === m[1] && (f.role === 'field' || f.role === 'hole'));
    if (!def) continue;
    state.values[def.letters] = m[2];
    if (def.role === 'hole') state.hole = def.letters;
  }
  await chooseType(letters, state);
}

function encode(obj) { return new URLSearchParams(obj).toString(); }
function decode(text) { return Object.fromEntries(new URLSearchParams(text || '')); }

// ---- the page functions the program calls ---------------------------------------------------

function ZADO_SetResult(status, xml) { Flash.receive(xml); return status; }

function ZADO_FlashReset() { Flash.reset(); }

function ZADO_ForceCheckCode() { if (Z.shape) runCheck(); }

function partsAnswer() {
  const code = currentCode();
  const mount = Z.shape && Z.shape.mount;
  const catalogcd = Z.rilo || code;
  const mode = mount || Z.rilo ? '1' : '0';
  const st = Z.state || { values: {} };
  const inputparts = Z.shape ? encode(Object.assign({ TYPE: Z.shape.letters, T: st.t, MAT: st.material, HOLE: st.hole,
                                                     EXTRA: (st.extra || []).join('|') },
    Object.fromEntries(Object.entries(st.values).filter(([, v]) => v !== '')))) : '';
  const stackpanel = Z.vadi ? encode({ seq: Z.vadi.seq, maker: Z.vadi.maker, dir: Z.vadi.dir, mirror: Z.vadi.mirror }) : '';
  // The check's message is not kept: encoded it could outgrow the field, and it is told again.
  const position = encode({ check: Z.check, code: catalogcd });
  // A mount is saved, priced and ordered by its standard catalogue code (without the VADI
  // markers); its VADI code goes with it as the configurator's own code.
  return { mode, rilocode: Z.rilo.slice(0, 16), sinacd: mount ? (plainCode(Z.std) || code) : code, catalogcd,
           partsname: Z.productName || (Z.shape ? Z.shape.name : ''), page: Z.page, checkstatus: Z.check,
           inputparts, stackpanel, position, weight: Z.weight || '0' };
}

function ZADO_GetPartsInfo(typeid) {
  if (!Z.shape) {
    Flash.respond('ZADO_GetPartsInfo', { status: '-1', message: '商品が選ばれていません', typeid: String(typeid) });
    return -1;
  }
  const info = Object.assign({ status: '0', message: '',
                               typeid: String(typeid) }, partsAnswer());
  Flash.respond('ZADO_GetPartsInfo', info);
  return 0;
}

async function restorePart(sinacd, catalogcd, inputparts, stackpanel, position) {
  const code = String(catalogcd || sinacd || '').trim();
  const input = decode(inputparts), panel = decode(stackpanel), pos = decode(position);
  if (input.TYPE) {
    const state = { t: input.T || '', material: input.MAT || '', hole: input.HOLE || '', values: {}, refs: [],
                    extra: (input.EXTRA || '').split('|').filter(x => x) };
    for (const [k, v] of Object.entries(input)) if (!['TYPE', 'T', 'MAT', 'HOLE', 'EXTRA'].includes(k)) state.values[k] = v;
    if (panel.seq) state.refs = ['[' + (panel.dir || '') + ',' + panel.seq + ']'].concat(panel.mirror ? ['{' + panel.mirror + '}'] : []);
    const shape = await loadShape(input.TYPE);
    Z.shape = shape;
    await chooseType(input.TYPE, state);
    if (Z.vadi && panel.seq) {
      Object.assign(Z.vadi, { seq: panel.seq, maker: panel.maker || '', dir: panel.dir || Z.vadi.dir, mirror: panel.mirror || '' });
      renderVadi();
      changed(true);
    }
  } else if (code) {
    if (/^RILO-/i.test(code)) await loadRiloCode(code);
    else await loadCode(code);
  } else {
    throw new Error('コードがありません');
  }
  // A part whose code is the one it was checked with keeps its state.
  if (pos.check && pos.code === (Z.rilo || currentCode())) setCheck(pos.check, checkText(pos.check));
}

function checkText(state) {
  if (state === '1') return '規格チェックしました。エラーはありません。';
  if (state !== '2') return '';
  const first = Object.entries(Shape.validate(Z.shape, Z.state).faults)[0];
  return first ? labelOf(first[0]) + first[1] : '規格外です';
}

// The program holds its question open until this answer arrives and answers no request of the
// page meanwhile, so the part is accepted (or refused) at once and loaded right after.
function ZADO_CodeInput(sinacd, catalogcd, mode, inputparts, stackpanel, position) {
  const code = String(catalogcd || sinacd || '').trim();
  const input = decode(inputparts);
  const letters = input.TYPE || Shape.splitCode(code).letters;
  let refusal = '';
  if (!letters) refusal = 'コードがありません';
  else if (Z.products.length && !Z.products.some(p => p.type === letters)) refusal = 'ご指定の形状' + letters + 'は、ご利用できません。';
  Flash.respond('ZADO_CodeInput', { status: refusal ? '-1' : '0', message: refusal });
  if (refusal) return -1;
  document.body.dataset.loading = '1';
  restorePart(sinacd, catalogcd, inputparts, stackpanel, position)
    .catch(e => { $('codeEntryMsg').textContent = String(e.message || e); })
    .finally(() => { delete document.body.dataset.loading; });
  return 0;
}

// ---- start --------------------------------------------------------------------------------

function wire() {
  $('productSearch').addEventListener('input', renderProducts);
  window.addEventListener('resize', keepChosenInSight);
  $('productSearch').addEventListener('keydown', e => {
    if (e.key === 'Enter' || e.key === 'ArrowDown') { const f = $('productList').querySelector('button'); if (f) { e.preventDefault(); f.focus(); } }
  });
  $('productList').addEventListener('keydown', e => {
    const items = [...$('productList').querySelectorAll('button')];
    const at = items.indexOf(document.activeElement);
    if (at < 0) return;
    if (e.key === 'ArrowDown' && items[at + 1]) { e.preventDefault(); items[at + 1].focus(); }
    if (e.key === 'ArrowUp') { e.preventDefault(); (items[at - 1] || $('productSearch')).focus(); }
  });
  $('fSeries').addEventListener('change', async () => {
    Z.state.t = $('fSeries').value;
    for (const f of Shape.fieldsFor(Z.shape, Shape.seriesName(Z.shape, Z.state.t)))
      if (Z.state.values[f.letters] === undefined) Z.state.values[f.letters] = f.def || '';
    buildFields();
    changed();
    refreshSeries();
  });
  $('fMaterial').addEventListener('change', () => { Z.state.material = $('fMaterial').value; changed(); });
  $('checkButton').addEventListener('click', runCheck);
  $('codeEntryGo').addEventListener('click', async () => {
    $('codeEntryMsg').textContent = '';
    try { await loadCode($('codeEntry').value); } catch (e) { $('codeEntryMsg').textContent = e.message; }
  });
  $('codeEntry').addEventListener('keydown', e => { if (e.key === 'Enter') $('codeEntryGo').click(); });
  $('vMaker').addEventListener('change', () => { Z.vadi.maker = $('vMaker').value; Z.vadi.seq = ''; fillModels(); changed(); });
  $('vModel').addEventListener('change', async () => { Z.vadi.seq = $('vModel').value; await loadTarget(true); changed(); });
  $('vDir').addEventListener('change', async () => { Z.vadi.dir = $('vDir').value; if (Z.vadi.seq) await loadTarget(true); changed(); });
  $('vMirror').addEventListener('change', () => { Z.vadi.mirror = $('vMirror').value; changed(); });
  $('stdToVadi').addEventListener('click', convertToVadi);
  $('newPart').addEventListener('click', newPart);
  $('dropExtra').addEventListener('click', () => { Z.state.extra = []; changed(); });
}

async function start() {
  wire();
  setCheck('0');
  await loadProducts();
  const init = await Flash.request('ZADO_GetInitParam', {}, 3000);
  if (init && Flash.text(init, 'status') === '0') {
    const args = ['sinacd', 'catalogcd', 'inputparts', 'stackpanel', 'position'].map(n => Flash.text(init, n));
    if (args[0] || args[1] || args[2]) {
      try { await restorePart(...args); } catch (e) { $('codeEntryMsg').textContent = e.message; }
    }
  }
  document.body.dataset.ready = '1';
}

// The 3D view's module runs first: every request of the page is a navigation, and a navigation
// would cut off a module script still loading.
function afterView() {
  const script = document.getElementById('view3dScript');
  if (!script || window.View3D) return Promise.resolve();
  return new Promise(resolve => {
    script.addEventListener('load', resolve, { once: true });
    script.addEventListener('error', resolve, { once: true });
    setTimeout(resolve, 5000);
  });
}

Z.ready = afterView().then(start);
