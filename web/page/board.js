// The board: one square a player, its back colour with its bug colour inside, entrepreneurs
// framed; the selected player and its neighbours marked.
export class Board {
  constructor(canvas) {
    this.canvas = canvas;
    this.context = canvas.getContext('2d');
    this.cell = 12;
    this.rows = 0;
    this.columns = 0;
    this.marks = { selected: 0, neighbours: [] };
  }

  setCell(size) {
    this.cell = size;
  }

  // The player (1..N) under a point of the canvas, 0 outside the world.
  playerAt(x, y) {
    const column = Math.floor(x / this.cell), row = Math.floor(y / this.cell);
    if (row < 0 || column < 0 || row >= this.rows || column >= this.columns) return 0;
    return row * this.columns + column + 1;
  }

  // The cells as pixels (one pass, no drawing call a cell), then the frames on top.
  draw(session) {
    const rows = session.rows(), columns = session.columns(), cell = this.cell;
    const width = columns * cell, height = rows * cell;
    if (this.canvas.width !== width || this.canvas.height !== height) {
      this.canvas.width = width;
      this.canvas.height = height;
    }
    if (!this.image || this.image.width !== width || this.image.height !== height)
      this.image = this.context.createImageData(width, height);
    this.rows = rows;
    this.columns = columns;
    const cells = session.cells(), kBytes = 7;
    const pixels = new Uint32Array(this.image.data.buffer);
    const rgba = (c) => (0xff000000 | (cells[c + 2] << 16) | (cells[c + 1] << 8) | cells[c]) >>> 0;
    const inner = cell >= 4 ? Math.max(1, Math.round(cell / 3)) : cell;
    const entrepreneurs = [];
    for (let p = 0; p < rows * columns; ++p) {
      const c = p * kBytes, back = rgba(c), bug = rgba(c + 3);
      const x0 = (p % columns) * cell, y0 = Math.floor(p / columns) * cell;
      for (let y = 0; y < cell; ++y) {
        const line = (y0 + y) * width + x0, inside = y >= inner && y < cell - inner;
        for (let x = 0; x < cell; ++x) pixels[line + x] = inside && x >= inner && x < cell - inner ? bug : back;
      }
      if (cells[c + 6]) entrepreneurs.push(p + 1);
    }
    this.context.putImageData(this.image, 0, 0);
    if (cell >= 6) {
      this.context.strokeStyle = 'rgba(0,0,0,0.55)';
      this.context.lineWidth = 1;
      for (const p of entrepreneurs) this.frame(p, 1.5);
    }
    this.drawMarks();
  }

  frame(p, inset) {
    const x = ((p - 1) % this.columns) * this.cell, y = Math.floor((p - 1) / this.columns) * this.cell;
    this.context.strokeRect(x + inset, y + inset, this.cell - 2 * inset, this.cell - 2 * inset);
  }

  drawMarks() {
    const g = this.context;
    g.lineWidth = 2;
    g.strokeStyle = '#ffffff';
    for (const q of this.marks.neighbours) if (q > 0) this.frame(q, 1);
    if (this.marks.selected > 0) {
      g.strokeStyle = '#000000';
      this.frame(this.marks.selected, 1);
    }
  }
}
