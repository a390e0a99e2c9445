// Expressions of the shape definitions: + - * / ^, comparisons, && || ! ?:, min max sqrt abs,
// over field letters and computed values (a letter the code does not carry reads as 0).
'use strict';

const Expr = (() => {
  function tokens(src) {
    const out = [];
    const re = /\s*(\d+(?:\.\d*)?|\.\d+|[A-Za-z_][A-Za-z_0-9]*|&&|\|\||==|!=|<=|>=|[-+*/^()<>?:,!])/y;
    let m;
    re.lastIndex = 0;
    while (re.lastIndex < src.length) {
      const at = re.lastIndex;
      if (/^\s*$/.test(src.slice(at))) break;
      m = re.exec(src);
      if (!m) throw new Error('式を読めません: ' + src.slice(at));
      out.push(m[1]);
    }
    return out;
  }

  function evaluate(src, values) {
    const t = tokens(String(src));
    let i = 0;
    const peek = () => t[i];
    const take = s => { if (t[i] !== s) throw new Error('式の誤り: ' + src); i++; };
    const fns = { min: Math.min, max: Math.max, sqrt: Math.sqrt, abs: Math.abs };
    function primary() {
      const s = t[i++];
      if (s === undefined) throw new Error('式が途中で終わっています: ' + src);
      if (s === '(') { const v = ternary(); take(')'); return v; }
      if (s === '-') return -power();
      if (s === '+') return power();
      if (s === '!') return power() ? 0 : 1;
      if (/^[\d.]/.test(s)) return parseFloat(s);
      if (fns[s] && peek() === '(') {
        i++;
        const args = [ternary()];
        while (peek() === ',') { i++; args.push(ternary()); }
        take(')');
        return fns[s](...args);
      }
      const v = values[s];
      return v === undefined || v === '' || isNaN(Number(v)) ? 0 : Number(v);
    }
    function power() { const b = primary(); if (peek() === '^') { i++; return Math.pow(b, power()); } return b; }
    function product() {
      let v = power();
      while (peek() === '*' || peek() === '/') { const op = t[i++]; const r = power(); v = op === '*' ? v * r : v / r; }
      return v;
    }
    function sum() {
      let v = product();
      while (peek() === '+' || peek() === '-') { const op = t[i++]; const r = product(); v = op === '+' ? v + r : v - r; }
      return v;
    }
    function compare() {
      let v = sum();
      while (['<', '>', '<=', '>=', '==', '!='].includes(peek())) {
        const op = t[i++]; const r = sum();
        v = { '<': v < r, '>': v > r, '<=': v <= r + 1e-9, '>=': v >= r - 1e-9, '==': Math.abs(v - r) < 1e-9,
              '!=': Math.abs(v - r) >= 1e-9 }[op] ? 1 : 0;
      }
      return v;
    }
    function and() { let v = compare(); while (peek() === '&&') { i++; const r = compare(); v = v && r ? 1 : 0; } return v; }
    function or() { let v = and(); while (peek() === '||') { i++; const r = and(); v = v || r ? 1 : 0; } return v; }
    function ternary() {
      const c = or();
      if (peek() !== '?') return c;
      i++;
      const a = ternary(); take(':'); const b = ternary();
      return c ? a : b;
    }
    const v = ternary();
    if (i !== t.length) throw new Error('式の誤り: ' + src);
    return v;
  }

  return { evaluate };
})();
