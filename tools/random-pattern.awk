# A ROWS x COLUMNS pattern of two strategies: each cell BELOW with probability SHARE, else
# ABOVE, drawn from the Park-Miller generator started at SEED (exact in any awk's doubles), so
# every machine draws the same pattern.
# Usage: awk -v seed=S -v rows=R -v columns=C -v share=P -v below=NAME -v above=NAME -f random-pattern.awk
BEGIN {
  x = seed % 2147483646 + 1
  for (r = 0; r < rows; ++r) {
    line = ""
    for (c = 0; c < columns; ++c) {
      x = (16807 * x) % 2147483647
      line = line (c ? " " : "") (x / 2147483647 < share ? below : above)
    }
    print line
  }
}
