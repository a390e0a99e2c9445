// The 3D view of the part: the mesh of the current code's solid, as the program answers it
// (ZADO_GetModel), drawn with three.js. Drag to turn the part, the wheel zooms, a right drag (or a
// drag with Shift) pans; "全体表示" brings the whole part back into view.
import * as THREE from './three/three.module.js';

const box = document.getElementById('view3d');
const msg = document.getElementById('view3dMsg');
const VIEW_DIR = new THREE.Vector3(0.9, 0.7, 1.4).normalize(); // from the front, above and right

let renderer = null;
try {
  renderer = new THREE.WebGLRenderer({ antialias: true, preserveDrawingBuffer: true });
} catch (e) {
  renderer = null;
}

const state = { code: '', triangles: 0, size: [0, 0, 0], renders: 0 };
let scene, camera, part = null;
const target = new THREE.Vector3(); // the point the camera turns around and looks at

function render() {
  if (!renderer) return;
  renderer.render(scene, camera);
  state.renders++;
}

function resize() {
  if (!renderer) return;
  const w = Math.max(1, box.clientWidth), h = Math.max(1, box.clientHeight);
  renderer.setSize(w, h, false);
  camera.aspect = w / h;
  camera.updateProjectionMatrix();
  render();
}

if (renderer) {
  renderer.setPixelRatio(window.devicePixelRatio || 1);
  renderer.domElement.setAttribute('aria-label', '部品の3D表示');
  box.prepend(renderer.domElement);
  scene = new THREE.Scene();
  scene.background = new THREE.Color(0xffffff);
  camera = new THREE.PerspectiveCamera(30, 1, 0.1, 100000);
  camera.position.set(0, 0, 100);
  scene.add(camera);
  scene.add(new THREE.HemisphereLight(0xffffff, 0x8090a0, 1.4));
  const light = new THREE.DirectionalLight(0xffffff, 1.6);
  light.position.set(1, 2, 3);
  camera.add(light); // lit from the viewer's side, however the part is turned
  listen(renderer.domElement);
  new ResizeObserver(resize).observe(box);
}

// Turning, zooming and panning with the mouse (or a pen or a finger).
function listen(canvas) {
  let drag = null;
  canvas.addEventListener('contextmenu', e => e.preventDefault());
  canvas.addEventListener('pointerdown', e => {
    if (!part) return;
    drag = { x: e.clientX, y: e.clientY, pan: e.button === 2 || e.shiftKey };
    canvas.setPointerCapture(e.pointerId);
  });
  canvas.addEventListener('pointermove', e => {
    if (!drag) return;
    const dx = e.clientX - drag.x, dy = e.clientY - drag.y;
    drag.x = e.clientX;
    drag.y = e.clientY;
    if (drag.pan) pan(dx, dy); else turn(dx, dy);
  });
  const end = e => {
    drag = null;
    if (canvas.hasPointerCapture(e.pointerId)) canvas.releasePointerCapture(e.pointerId);
  };
  canvas.addEventListener('pointerup', end);
  canvas.addEventListener('pointercancel', end);
  canvas.addEventListener('wheel', e => {
    if (!part) return;
    e.preventDefault();
    zoom(Math.pow(1.1, Math.sign(e.deltaY) * Math.min(5, Math.abs(e.deltaY) / 50 || 1)));
  }, { passive: false });
}

function turn(dx, dy) {
  const offset = camera.position.clone().sub(target);
  const s = new THREE.Spherical().setFromVector3(offset);
  s.theta -= dx * 0.01;
  s.phi = Math.min(Math.PI - 0.01, Math.max(0.01, s.phi - dy * 0.01));
  camera.position.copy(target).add(offset.setFromSpherical(s));
  look();
}

function pan(dx, dy) {
  const distance = camera.position.distanceTo(target);
  const perPixel = 2 * distance * Math.tan(THREE.MathUtils.degToRad(camera.fov / 2)) / Math.max(1, box.clientHeight);
  const right = new THREE.Vector3().setFromMatrixColumn(camera.matrix, 0);
  const up = new THREE.Vector3().setFromMatrixColumn(camera.matrix, 1);
  const move = right.multiplyScalar(-dx * perPixel).add(up.multiplyScalar(dy * perPixel));
  camera.position.add(move);
  target.add(move);
  look();
}

function zoom(factor) {
  const offset = camera.position.clone().sub(target).multiplyScalar(factor);
  camera.position.copy(target).add(offset);
  look();
}

function look() {
  camera.lookAt(target);
  camera.updateMatrixWorld();
  render();
}

function decode(b64, Type) {
  const bin = atob(b64);
  const bytes = new Uint8Array(bin.length);
  for (let i = 0; i < bin.length; i++) bytes[i] = bin.charCodeAt(i);
  return new Type(bytes.buffer);
}

// Frames the part; `keepDirection` keeps the angle the user turned it to.
function fit(keepDirection) {
  if (!renderer || !part) return;
  const sphere = new THREE.Box3().setFromObject(part).getBoundingSphere(new THREE.Sphere());
  const dir = keepDirection ? camera.position.clone().sub(target).normalize() : VIEW_DIR.clone();
  const distance = sphere.radius / Math.sin(THREE.MathUtils.degToRad(camera.fov / 2)) * 1.15;
  target.copy(sphere.center);
  camera.position.copy(sphere.center).addScaledVector(dir, distance);
  camera.near = Math.max(0.01, distance / 100);
  camera.far = distance * 100;
  camera.updateProjectionMatrix();
  look();
}

function drop() {
  if (!part) return;
  scene.remove(part);
  part.traverse(o => { if (o.geometry) o.geometry.dispose(); if (o.material) o.material.dispose(); });
  part = null;
}

// Shows the program's answer for `code`; anything but a drawn status empties the view with the
// answer's reason.
function show(answer, code) {
  const status = answer ? Flash.text(answer, 'status') : '';
  if (!renderer) {
    msg.textContent = 'この環境では3D表示を利用できません';
    return;
  }
  if (status !== '0' && status !== '2') {
    clear(answer ? Flash.text(answer, 'message') : '3Dモデルを表示できません');
    return;
  }
  const first = !part;
  drop();
  const geometry = new THREE.BufferGeometry();
  geometry.setAttribute('position', new THREE.BufferAttribute(decode(Flash.text(answer, 'vertices'), Float32Array), 3));
  geometry.setIndex(new THREE.BufferAttribute(decode(Flash.text(answer, 'triangles'), Uint32Array), 1));
  geometry.computeVertexNormals();
  part = new THREE.Group();
  part.add(new THREE.Mesh(geometry, new THREE.MeshStandardMaterial({
    color: 0xb9c3cf, metalness: 0.25, roughness: 0.55,
    polygonOffset: true, polygonOffsetFactor: 1, polygonOffsetUnits: 1 })));
  part.add(new THREE.LineSegments(new THREE.EdgesGeometry(geometry, 25),
    new THREE.LineBasicMaterial({ color: 0x1d2733 })));
  scene.add(part);
  const size = new THREE.Box3().setFromObject(part).getSize(new THREE.Vector3());
  state.code = code;
  state.triangles = geometry.index.count / 3;
  state.size = [size.x, size.y, size.z].map(v => Math.round(v * 100) / 100);
  box.hidden = false;
  box.dataset.code = code;
  msg.textContent = status === '2' ? '※' + Flash.text(answer, 'message') : '';
  resize();
  fit(!first);
}

function clear(message) {
  drop();
  state.code = '';
  state.triangles = 0;
  state.size = [0, 0, 0];
  box.hidden = true;
  delete box.dataset.code;
  msg.textContent = message || '';
  if (renderer) render();
}

document.getElementById('view3dFit').addEventListener('click', () => fit(false));

window.View3D = { show, clear, fit, state, available: !!renderer,
  // The picture as shown, for a check that it changed.
  picture: () => (renderer ? renderer.domElement.toDataURL('image/png') : '') };

// A code the page showed before this module was loaded.
if (typeof Z !== 'undefined' && Z.model) show(Z.model.answer, Z.model.code);
