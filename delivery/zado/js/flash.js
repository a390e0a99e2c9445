// The page's side of the "$FLASH:" protocol: requests to the program go out as navigations of
// this page (the program cancels them), answers come back through ZADO_SetResult().
'use strict';

const Flash = (() => {
  const PACKET = 2000;      // longest message sent in one piece
  const GAP_MS = 15;        // pause between two navigations so none replaces another
  const queue = [];
  const waiting = new Map(); // function name (lower case) -> list of pending requests
  let pumping = false;
  const listeners = [];

  function esc(text) {
    return String(text ?? '').replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;')
      .replace(/"/g, '&quot;').replace(/'/g, '&apos;').replace(/\r/g, '&#xD;').replace(/\n/g, '&#xA;');
  }

  function message(root, fname, params, rows) {
    let xml = '<?xml version="1.0" encoding="utf-8"?><' + root + '><fname>' + esc(fname) + '</fname>';
    for (const [k, v] of Object.entries(params || {})) xml += '<' + k + '>' + esc(v) + '</' + k + '>';
    if (rows && rows.length) {
      xml += '<data>';
      for (const row of rows) {
        xml += '<row>';
        for (const [k, v] of Object.entries(row)) xml += '<' + k + '>' + esc(v) + '</' + k + '>';
        xml += '</row>';
      }
      xml += '</data>';
    }
    return xml + '</' + root + '>';
  }

  function pump() {
    if (!queue.length) { pumping = false; return; }
    pumping = true;
    const text = queue.shift();
    // A relative address: the program sees the marker in it and cancels the navigation.
    window.location.href = encodeURIComponent(text);
    setTimeout(pump, GAP_MS);
  }

  function post(xml) {
    if (xml.length <= PACKET) {
      queue.push('$FLASH:' + xml);
    } else {
      // Pieces never split a surrogate pair (a lone half cannot be put into an address).
      const pieces = [];
      for (let at = 0; at < xml.length;) {
        let end = Math.min(at + PACKET, xml.length);
        if (end < xml.length && /[\uD800-\uDBFF]/.test(xml[end - 1])) end--;
        pieces.push(xml.slice(at, end));
        at = end;
      }
      pieces.forEach((p, i) => queue.push('$FLASH,' + (i + 1) + ',' + pieces.length + ':' + p));
    }
    if (!pumping) pump();
  }

  // Asks the program; resolves with the parsed answer document, or null when none came in time
  // (the program does not answer every request).
  function request(fname, params, timeoutMs) {
    return new Promise(resolve => {
      const key = fname.toLowerCase();
      const entry = { resolve, timer: null };
      entry.timer = setTimeout(() => {
        const list = waiting.get(key) || [];
        const at = list.indexOf(entry);
        if (at >= 0) list.splice(at, 1);
        resolve(null);
      }, timeoutMs || 6000);
      if (!waiting.has(key)) waiting.set(key, []);
      waiting.get(key).push(entry);
      post(message('request', fname, params));
    });
  }

  function respond(fname, params) { post(message('response', fname, params)); }

  function parse(xml) {
    const doc = new DOMParser().parseFromString(xml, 'application/xml');
    if (doc.getElementsByTagName('parsererror').length) return null;
    return doc.documentElement;
  }

  // An answer of the program.
  function receive(xml) {
    const root = parse(xml);
    if (!root) return false;
    const fname = text(root, 'fname').toLowerCase();
    const list = waiting.get(fname);
    if (list && list.length) {
      const entry = list.shift();
      clearTimeout(entry.timer);
      entry.resolve(root);
    }
    for (const l of listeners) l(fname, root);
    return true;
  }

  function reset() {
    queue.length = 0;
    for (const list of waiting.values())
      for (const e of list) { clearTimeout(e.timer); e.resolve(null); }
    waiting.clear();
  }

  function child(el, name) {
    if (!el) return null;
    for (const c of el.children) if (c.tagName === name) return c;
    return null;
  }
  function text(el, name) { const c = child(el, name); return c ? c.textContent : ''; }
  // The rows of a list answer as objects.
  function rows(el) {
    const data = child(el, 'data');
    if (!data) return [];
    const out = [];
    for (const r of data.children) {
      if (r.tagName !== 'row' || !r.children.length) continue;
      const o = {};
      for (const c of r.children) o[c.tagName] = c.textContent;
      out.push(o);
    }
    return out;
  }

  return { request, respond, receive, reset, text, rows, child, esc, message,
           onAnswer: f => listeners.push(f) };
})();
