// Shape definitions (select-parts/<L>/<TYPE>/parts_<TYPE>.xml) as the form sees them: the code's
// fields, the standards checks, and the code built from or read into the form's values.
'use strict';

const Shape = (() => {
  function num(v) { return v === null || v === undefined || v === '' ? null : Number(v); }

  function parse(xmlText) {
    const doc = new DOMParser().parseFromString(xmlText, 'application/xml');
    if (doc.getElementsByTagName('parsererror').length) throw new Error('形状定義を読めません');
    const root = doc.documentElement;
    const shape = {
      type: root.getAttribute('type') || '', name: root.getAttribute('name') || '',
      holesRequired: false, fields: [], checks: [], vars: []
    };
    shape.mount = shape.type.startsWith('VADI-');
    shape.letters = shape.mount ? shape.type.slice(5) : shape.type;
    for (const el of root.children) {
      if (el.tagName === 'fields') {
        shape.holesRequired = el.getAttribute('holes') === 'required';
        for (const f of el.children) {
          const a = n => f.getAttribute(n);
          shape.fields.push({
            role: f.tagName, letters: a('letters') || '', label: a('label') || '', unit: a('unit') || '',
            min: num(a('min')), max: num(a('max')), step: Number(a('step') || 0),
            choices: a('choices') ? a('choices').split(',').map(s => s.trim()).filter(s => s) : [],
            def: a('default') || '', kind: a('kind') || '',
            series: a('series') ? a('series').split(',').map(s => s.trim()) : [],
            with: a('with') || '', required: a('required') !== '0', fixed: a('fixed') || '', form: a('form') || ''
          });
        }
      } else if (el.tagName === 'checks') {
        for (const c of el.children) shape.checks.push({ test: c.getAttribute('test'), message: c.getAttribute('message') });
      } else if (el.tagName === 'geometry') {
        for (const v of el.getElementsByTagName('var')) {
          const table = {};
          for (const p of (v.getAttribute('table') || '').split(',')) {
            const at = p.indexOf(':');
            if (at > 0) table[p.slice(0, at).trim()] = p.slice(at + 1).trim();
          }
          shape.vars.push({ name: v.getAttribute('name'), value: v.getAttribute('value'), key: v.getAttribute('key'), table });
        }
      }
    }
    shape.seriesField = shape.fields.find(f => f.role === 'series') || null;
    shape.materialField = shape.fields.find(f => f.role === 'material') || null;
    return shape;
  }

  // The value fields and hole fields a series takes.
  function fieldsFor(shape, series) {
    return shape.fields.filter(f => (f.role === 'field' || f.role === 'hole') && (!f.series.length || f.series.includes(series)));
  }

  function seriesName(shape, t) {
    if (shape.mount) return shape.letters;
    return shape.letters + (t ?? '');
  }

  // state: { t, material, hole, values: {letters: text}, refs: [...] } -> the order code.
  function buildCode(shape, state) {
    const series = seriesName(shape, state.t);
    const parts = shape.mount ? ['VADI', shape.letters] : [series];
    parts.push(state.material || '');
    for (const f of fieldsFor(shape, series)) {
      if (f.role === 'hole' && f.letters !== state.hole) continue;
      if (f.with && !fieldGiven(shape, state, f.with)) continue;
      const v = (state.values[f.letters] ?? '').trim();
      if (v === '') continue;
      parts.push(f.letters + v);
    }
    for (const x of state.extra || []) parts.push(x);
    for (const r of state.refs || []) parts.push(r);
    return parts.join('-');
  }

  function fieldGiven(shape, state, letters) {
    const f = shape.fields.find(x => x.letters === letters);
    if (!f) return false;
    if (f.role === 'hole' && state.hole !== letters) return false;
    return (state.values[letters] ?? '').trim() !== '';
  }

  // Splits a code into its type letters, series value, material and letter fields. Mount codes
  // keep their references ("(K,1)", "[1,S1001]", "{R}") apart.
  function splitCode(code) {
    const text = String(code || '').trim().toUpperCase();
    const out = { mount: false, letters: '', t: '', material: '', fields: [], refs: [] };
    if (!text) return out;
    const pieces = [];
    let depth = 0, cur = '';
    for (const ch of text) {
      if ('([{'.includes(ch)) depth++;
      if (')]}'.includes(ch)) depth--;
      if (ch === '-' && depth === 0) { pieces.push(cur); cur = ''; } else cur += ch;
    }
    pieces.push(cur);
    let i = 0;
    if (pieces[0] === 'VADI') {
      out.mount = true; out.letters = pieces[1] || ''; i = 2;
    } else {
      const m = /^([A-Z]+)(.*)$/.exec(pieces[0] || '');
      out.letters = m ? m[1] : pieces[0]; out.t = m ? m[2] : ''; i = 1;
    }
    out.material = pieces[i] || '';
    for (const p of pieces.slice(i + 1)) {
      if (/^[([{]/.test(p)) { out.refs.push(p); continue; }
      const m = /^[@$]?([A-Z]+)(.*)$/.exec(p);
      if (m) out.fields.push({ letters: m[1], value: m[2] });
      else if (p) out.fields.push({ letters: '', value: p });
    }
    return out;
  }

  // The faults of the form's values, by field letters ('' for relations), and the values bound
  // for the expressions.
  function validate(shape, state) {
    const faults = {};
    const series = seriesName(shape, state.t);
    const values = {};
    const sf = shape.seriesField;
    if (sf) {
      const t = shape.mount ? sf.fixed : state.t;
      values[sf.letters || 'T'] = Number(t);
      if (!shape.mount && sf.choices.length && !sf.choices.includes(String(state.t)))
        faults[sf.letters || 'T'] = sf.label + 'を選んでください';
    }
    const mf = shape.materialField;
    if (mf && !(mf.choices.length ? mf.choices.includes(state.material) : state.material))
      faults.__material = '材質を選んでください';
    let holeCount = 0;
    for (const f of fieldsFor(shape, series)) {
      if (f.role === 'hole' && f.letters !== state.hole) continue;
      if (f.with && !fieldGiven(shape, state, f.with)) continue;
      if (f.role === 'hole') holeCount++;
      const text = (state.values[f.letters] ?? '').trim();
      const range = f.choices.length ? f.choices.join(', ')
        : (f.min !== null ? f.min : '') + '～' + (f.max !== null ? f.max : '') + f.unit;
      if (text === '') {
        // A chosen hole kind needs its value; other fields unless they are optional.
        if (f.role === 'hole' || f.required || f.with) faults[f.letters] = '入力してください';
        continue;
      }
      const v = Number(text);
      if (!/^-?\d+(\.\d+)?$/.test(text) || isNaN(v)) { faults[f.letters] = '数値を入力してください'; continue; }
      values[f.letters] = v;
      if (f.choices.length) {
        if (!f.choices.some(c => Number(c) === v)) faults[f.letters] = '選択肢から選んでください（' + range + '）';
      } else if ((f.min !== null && v < f.min) || (f.max !== null && v > f.max)) {
        faults[f.letters] = '規格範囲外です（範囲：' + range + '）';
      } else if (f.step > 0 && f.min !== null) {
        const n = (v - f.min) / f.step;
        if (Math.abs(n - Math.round(n)) > 1e-6) faults[f.letters] = f.step + f.unit + '単位で入力してください';
      }
    }
    if (shape.holesRequired && holeCount !== 1 && !faults[state.hole]) faults.__hole = '穴の種類を選んでください';
    if ((state.extra || []).length) faults.__extra = 'この商品にない項目です：' + state.extra.join('、');
    for (const v of shape.vars) {
      try {
        if (v.key) values[v.name] = Number(v.table[String(values[v.key] ?? '')] ?? 0);
        else if (v.value) values[v.name] = Expr.evaluate(v.value, values);
      } catch (e) { /* a computed value that cannot be had reads as 0 */ }
    }
    if (!Object.keys(faults).length) {
      for (const c of shape.checks) {
        let ok = false;
        try { ok = !!Expr.evaluate(c.test, values); } catch (e) { ok = false; }
        if (!ok) { faults[''] = c.message; break; }
      }
    }
    return { faults, values };
  }

  return { parse, fieldsFor, seriesName, buildCode, splitCode, validate };
})();
