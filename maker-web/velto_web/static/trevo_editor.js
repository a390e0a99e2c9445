// The machining page: the rows of added features, the live picture of the part, and the server's
// check of every edit. The server checks again on saving; this script only shows.
(function () {
  "use strict";
  const model = JSON.parse(document.getElementById("trevo-model").textContent);
  const o = model.outline, T = model.tables;
  const form = document.getElementById("trevo-form");
  const tbody = document.getElementById("trevo-rows");
  const svg = document.getElementById("trevo-svg");
  const problemList = document.getElementById("trevo-problems");
  const SVGNS = "http://www.w3.org/2000/svg";
  const rows = model.features.map((f) => Object.assign({}, f));
  let bad = new Set();

  const fmt = (v) => String(Math.round(v * 100) / 100);
  const tapDrill = (m) => T.tapDrill[String(m)];
  const cbore = (m) => T.cboreDims[String(m)];
  function reach(f) {
    if (f.kind === "tap") return f.size / 2;
    if (f.kind === "cbore") return cbore(f.size)[1] / 2;
    return f.size / 2;
  }
  function sizesOf(kind) {
    return { drill: T.drill, tap: T.tap, cbore: T.cbore, slot: T.slot, chamfer: T.chamfer }[kind];
  }
  function sizeLabel(kind, s) {
    if (kind === "tap" || kind === "cbore") return "M" + s;
    if (kind === "chamfer") return "C" + fmt(s);
    return (kind === "slot" ? "幅" : "φ") + fmt(s);
  }

  function el(tag, attrs, text) {
    const e = document.createElement(tag);
    for (const [k, v] of Object.entries(attrs || {})) e.setAttribute(k, v);
    if (text !== undefined) e.textContent = text;
    return e;
  }
  function select(name, options, value) {
    const s = el("select", { name: name });
    for (const [v, label] of options) {
      const opt = el("option", { value: String(v) }, label);
      if (Number(v) === Number(value) || String(v) === String(value)) opt.selected = true;
      s.appendChild(opt);
    }
    return s;
  }
  function number(name, value, label) {
    return el("input", { name: name, value: fmt(value), inputmode: "decimal", "aria-label": label, size: "6" });
  }

  function renderRows() {
    tbody.textContent = "";
    rows.forEach((f, i) => {
      const tr = el("tr", { "data-row": String(i) });
      if (bad.has(i)) tr.className = "bad";
      tr.appendChild(el("td", {}, "(" + (i + 1) + ")"));
      const kindCell = el("td", {}, T.kinds[f.kind]);
      kindCell.appendChild(el("input", { type: "hidden", name: "f" + i + "_kind", value: f.kind }));
      tr.appendChild(kindCell);
      const sizeCell = el("td");
      sizeCell.appendChild(select("f" + i + "_size", sizesOf(f.kind).map((s) => [s, sizeLabel(f.kind, s)]), f.size));
      tr.appendChild(sizeCell);
      const xCell = el("td"), yCell = el("td"), extra = el("td");
      if (f.kind !== "chamfer") {
        xCell.appendChild(number("f" + i + "_x", f.x, "X"));
        yCell.appendChild(number("f" + i + "_y", f.y, "Y"));
      }
      if (f.kind === "slot") {
        extra.appendChild(number("f" + i + "_len", f.length, "長さ"));
        extra.appendChild(select("f" + i + "_dir", [["x", "横"], ["y", "縦"]], f.direction));
      } else if (f.kind === "chamfer") {
        extra.appendChild(select("f" + i + "_corner", Object.entries(T.corners), f.corner));
      }
      tr.append(xCell, yCell, extra);
      const del = el("button", { type: "button", class: "secondary", "data-delete": String(i), "aria-label": "削除" }, "削除");
      const delCell = el("td");
      delCell.appendChild(del);
      tr.appendChild(delCell);
      tbody.appendChild(tr);
    });
  }

  function readRows() {
    rows.forEach((f, i) => {
      const v = (n) => form.elements["f" + i + "_" + n];
      f.size = Number(v("size").value);
      if (v("x")) f.x = Number(v("x").value);
      if (v("y")) f.y = Number(v("y").value);
      if (v("len")) f.length = Number(v("len").value);
      if (v("dir")) f.direction = v("dir").value;
      if (v("corner")) f.corner = v("corner").value;
    });
  }

  // --- the picture (millimetres; y upwards from the lower left corner) ---
  function s(tag, attrs, text) {
    const e = document.createElementNS(SVGNS, tag);
    for (const [k, v] of Object.entries(attrs)) e.setAttribute(k, String(v));
    if (text !== undefined) e.textContent = text;
    return e;
  }
  function renderSvg() {
    const W = o.width, H = o.height, m = Math.max(W, H) * 0.08 + 10;
    svg.setAttribute("viewBox", [-m, -m * 0.6, W + 2 * m * 0.8, H + m * 1.6].join(" "));
    svg.textContent = "";
    const Y = (y) => H - y;
    const ch = {};
    rows.forEach((f) => { if (f.kind === "chamfer" && !(f.corner in ch)) ch[f.corner] = f.size; });
    const c = (k) => ch[k] || 0;
    const pts = [];
    const corner = (k, x, y, a, b) => { if (c(k)) pts.push(a, b); else pts.push([x, y]); };
    corner("LB", 0, 0, [0, c("LB")], [c("LB"), 0]);
    corner("RB", W, 0, [W - c("RB"), 0], [W, c("RB")]);
    corner("RT", W, H, [W, H - c("RT")], [W - c("RT"), H]);
    corner("LT", 0, H, [c("LT"), H], [0, H - c("LT")]);
    svg.appendChild(s("polygon", { class: "part", points: pts.map(([x, y]) => x + "," + Y(y)).join(" ") }));

    // overall dimensions
    const d = Math.max(4, m * 0.35);
    svg.appendChild(s("line", { class: "dim", x1: 0, y1: H + d, x2: W, y2: H + d }));
    svg.appendChild(s("text", { x: W / 2, y: H + d - 1, "text-anchor": "middle" }, fmt(W)));
    svg.appendChild(s("line", { class: "dim", x1: -d, y1: 0, x2: -d, y2: H }));
    svg.appendChild(s("text", { x: -d - 1, y: H / 2, "text-anchor": "end" }, fmt(H)));

    for (const h of o.holes) {
      if (h.kind === "slotted") {
        svg.appendChild(s("rect", { class: "base-hole", x: h.x - h.length / 2 - h.d / 2, y: Y(h.y) - h.d / 2,
          width: h.length + h.d, height: h.d, rx: h.d / 2 }));
      } else {
        svg.appendChild(s("circle", { class: "base-hole", cx: h.x, cy: Y(h.y), r: h.d / 2 }));
        if (h.d2) svg.appendChild(s("circle", { class: "base-hole", cx: h.x, cy: Y(h.y), r: h.d2 / 2 }));
      }
    }
    rows.forEach((f, i) => {
      if (f.kind === "chamfer" || !isFinite(f.x) || !isFinite(f.y)) return;
      const cls = "feature" + (bad.has(i) ? " bad" : "");
      const g = s("g", { "data-feature": i });
      const cx = f.x, cy = Y(f.y), r = reach(f);
      if (f.kind === "drill") g.appendChild(s("circle", { class: cls, cx, cy, r: f.size / 2 }));
      if (f.kind === "tap") {
        g.appendChild(s("circle", { class: cls, cx, cy, r: tapDrill(f.size) / 2 }));
        g.appendChild(s("path", { class: cls + " thread", d: `M ${cx + f.size / 2} ${cy} A ${f.size / 2} ${f.size / 2} 0 1 0 ${cx} ${cy + f.size / 2}` }));
      }
      if (f.kind === "cbore") {
        g.appendChild(s("circle", { class: cls, cx, cy, r: cbore(f.size)[1] / 2 }));
        g.appendChild(s("circle", { class: cls, cx, cy, r: cbore(f.size)[0] / 2 }));
      }
      let ext = r;
      if (f.kind === "slot") {
        const w = f.size, L = f.length || 0;
        ext = r + L / 2;
        g.appendChild(f.direction === "y"
          ? s("rect", { class: cls, x: cx - w / 2, y: cy - L / 2 - w / 2, width: w, height: L + w, rx: w / 2 })
          : s("rect", { class: cls, x: cx - L / 2 - w / 2, y: cy - w / 2, width: L + w, height: w, rx: w / 2 }));
      }
      g.appendChild(s("line", { class: "centre", x1: cx - ext - 1.5, y1: cy, x2: cx + ext + 1.5, y2: cy }));
      g.appendChild(s("line", { class: "centre", x1: cx, y1: cy - ext - 1.5, x2: cx, y2: cy + ext + 1.5 }));
      g.appendChild(s("text", { class: "no" + (bad.has(i) ? " bad-no" : ""), x: cx + r + 0.8, y: cy - r - 0.6 }, "(" + (i + 1) + ")"));
      svg.appendChild(g);
    });
  }

  // --- the server's check, shortly after each edit ---
  let timer = null, asked = 0;
  function scheduleCheck() {
    clearTimeout(timer);
    timer = setTimeout(runCheck, 250);
  }
  async function runCheck() {
    const mine = ++asked;
    const body = new FormData(form);
    body.delete("action");
    document.body.dataset.checked = "";
    try {
      const resp = await fetch(form.dataset.check, { method: "POST", body: body, credentials: "same-origin" });
      const answer = await resp.json();
      if (mine !== asked) return;
      bad = new Set(answer.problems.map((p) => p.index).filter((i) => i !== null));
      problemList.textContent = "";
      for (const p of answer.problems) problemList.appendChild(el("li", {}, p.message));
      tbody.querySelectorAll("tr").forEach((tr) => tr.classList.toggle("bad", bad.has(Number(tr.dataset.row))));
      renderSvg();
      document.body.dataset.checked = answer.ok ? "ok" : "ng";
    } catch (e) {
      document.body.dataset.checked = "error";
    }
  }

  function add(kind, values) {
    if (rows.length >= T.maxFeatures) return null;
    const f = { kind: kind, size: 0, x: Math.round(o.width / 2), y: Math.round(o.height / 2), length: 0, direction: "x", corner: "" };
    f.size = { drill: 6.6, tap: 5, cbore: 5, slot: 5.5, chamfer: 2 }[kind];
    if (kind === "slot") f.length = 10;
    if (kind === "chamfer") {
      const used = new Set(rows.filter((r) => r.kind === "chamfer").map((r) => r.corner));
      f.corner = Object.keys(T.corners).find((k) => !used.has(k)) || "LB";
    }
    Object.assign(f, values || {});
    rows.push(f);
    changed(true);
    return rows.length - 1;
  }

  function changed(structure) {
    if (structure) renderRows(); else readRows();
    renderSvg();
    scheduleCheck();
  }

  form.dataset.check = form.dataset.check || "/trevo/check";
  form.addEventListener("click", (ev) => {
    const t = ev.target.closest("button");
    if (!t) return;
    if (t.dataset.add) add(t.dataset.add);
    if (t.dataset.delete !== undefined) {
      readRows();
      rows.splice(Number(t.dataset.delete), 1);
      bad = new Set();
      changed(true);
    }
  });
  form.addEventListener("input", () => changed(false));
  form.addEventListener("change", () => changed(false));

  window.trevoEditor = { rows: rows, add: add, check: runCheck };
  renderRows();
  renderSvg();
  if (rows.length) runCheck();
  document.body.dataset.ready = "1";
})();
