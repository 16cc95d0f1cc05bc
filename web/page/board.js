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

  draw(session) {
    const rows = session.rows(), columns = session.columns(), cell = this.cell;
    if (this.canvas.width !== columns * cell || this.canvas.height !== rows * cell) {
      this.canvas.width = columns * cell;
      this.canvas.height = rows * cell;
    }
    this.rows = rows;
    this.columns = columns;
    const colours = session.colours();
    const g = this.context;
    const inner = Math.max(1, Math.round(cell / 3));
    for (let p = 0; p < rows * columns; ++p) {
      const x = (p % columns) * cell, y = Math.floor(p / columns) * cell;
      const c = p * 6;
      g.fillStyle = `rgb(${colours[c]},${colours[c + 1]},${colours[c + 2]})`;
      g.fillRect(x, y, cell, cell);
      if (cell >= 4) {
        g.fillStyle = `rgb(${colours[c + 3]},${colours[c + 4]},${colours[c + 5]})`;
        g.fillRect(x + inner, y + inner, cell - 2 * inner, cell - 2 * inner);
      }
    }
    if (cell >= 6) {
      g.strokeStyle = 'rgba(0,0,0,0.55)';
      g.lineWidth = 1;
      for (let p = 1; p <= rows * columns; ++p)
        if (session.isEntrepreneur(p)) this.frame(p, 1.5);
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
