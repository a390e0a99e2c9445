// Files of the catalogue read through the program ("ZADO_GetB64File") and the INI tables in them.
'use strict';

const Files = (() => {
  const cache = new Map();

  function bytesOf(b64) {
    const bin = atob(b64 || '');
    const bytes = new Uint8Array(bin.length);
    for (let i = 0; i < bin.length; i++) bytes[i] = bin.charCodeAt(i);
    return bytes;
  }

  // Resolves with the decoded text, or null when the program has no such file.
  async function read(path, encoding) {
    const key = path + '|' + (encoding || 'utf-8');
    if (cache.has(key)) return cache.get(key);
    const answer = await Flash.request('ZADO_GetB64File', { filepath: path });
    if (!answer || Flash.text(answer, 'status') !== '0') return null;
    const text = new TextDecoder(encoding || 'utf-8').decode(bytesOf(Flash.text(answer, 'b64file')));
    cache.set(key, text);
    return text;
  }

  // { section: [[key, value], ...] } in file order.
  function parseIni(text) {
    const out = {};
    let section = null;
    for (const raw of String(text || '').split(/\r?\n/)) {
      const line = raw.trim();
      if (!line || line.startsWith(';')) continue;
      const m = /^\[(.*)\]$/.exec(line);
      if (m) { section = m[1]; out[section] = out[section] || []; continue; }
      const at = line.indexOf('=');
      if (section === null || at < 0) continue;
      out[section].push([line.slice(0, at), line.slice(at + 1)]);
    }
    return out;
  }

  function value(ini, section, key) {
    const e = (ini[section] || []).find(p => p[0] === key);
    return e ? e[1] : '';
  }

  function columns(text) {
    return String(text || '').split(',').map(s => s.trim().replace(/^"(.*)"$/, '$1'));
  }

  async function table(name) {
    const text = await read('../veltodb/' + name, 'shift_jis');
    return text === null ? null : parseIni(text);
  }

  return { read, table, parseIni, value, columns };
})();
