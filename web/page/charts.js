// Small charts drawn on a canvas: the cooperation of clients and entrepreneurs over the
// generations, and the players holding each strategy.
const kClients = '#1f5fd0', kEntrepreneurs = '#c0392b';

export function drawCooperation(canvas, rows) {
  const g = canvas.getContext('2d'), w = canvas.width, h = canvas.height, pad = 22;
  g.clearRect(0, 0, w, h);
  g.fillStyle = '#ffffff';
  g.fillRect(0, 0, w, h);
  g.strokeStyle = '#999999';
  g.strokeRect(pad, 4, w - pad - 4, h - pad - 4);
  g.fillStyle = '#333333';
  g.font = '10px sans-serif';
  g.fillText('1', 8, 12);
  g.fillText('0', 8, h - pad);
  if (rows.length === 0) return;
  const last = rows[rows.length - 1].generation, first = rows[0].generation;
  g.fillText(String(first), pad, h - 6);
  g.fillText(String(last), w - 30, h - 6);
  const x = (gen) => pad + ((gen - first) / Math.max(1, last - first)) * (w - pad - 4);
  const y = (v) => 4 + (1 - v) * (h - pad - 4);
  // About two rows a pixel, the last one always: a long run draws as fast as a short one.
  const stride = Math.max(1, Math.floor(rows.length / (2 * w)));
  const shown = [];
  for (let i = 0; i < rows.length; i += stride) shown.push(rows[i]);
  if ((rows.length - 1) % stride !== 0) shown.push(rows[rows.length - 1]);
  for (const [key, colour] of [['clients', kClients], ['entrepreneurs', kEntrepreneurs]]) {
    g.strokeStyle = colour;
    g.lineWidth = 1.5;
    g.beginPath();
    let drawing = false;
    for (const r of shown) {
      if (r[key] === null) { drawing = false; continue; }
      if (drawing) g.lineTo(x(r.generation), y(r[key]));
      else g.moveTo(x(r.generation), y(r[key]));
      drawing = true;
    }
    g.stroke();
  }
}

export function drawPopulation(canvas, strategies) {
  const g = canvas.getContext('2d'), w = canvas.width, h = canvas.height;
  g.fillStyle = '#ffffff';
  g.fillRect(0, 0, w, h);
  const total = strategies.reduce((sum, s) => sum + s.players, 0);
  if (total === 0) return;
  let x = 0;
  for (const s of strategies) {
    const width = (s.players / total) * w;
    g.fillStyle = s.back;
    g.fillRect(x, 0, width, h);
    g.fillStyle = s.bug;
    g.fillRect(x, h * 0.4, width, h * 0.2);
    x += width;
  }
}
