/*
 * Turns the text of a start pattern into one library entry per player, or into the first problem
 * met. ReadPattern decodes the bytes, walks the lines, splits each row with CellsOf, checks its
 * length against the world and resolves its cells with EntryOf. Those two helpers hand back either
 * a result or the words of a refusal, to which ReadPattern adds the file name and line number. The
 * store is only read, so a refusal leaves the world as it was.
 */
#include "files/pattern_file.h"

#include <algorithm>
#include <optional>

#include "files/text_encoding.h"

namespace zorlan {

namespace {

bool IsSeparator(char c) { return c == ' ' || c == '\t' || c == ','; }

struct Cell {
  std::string text;
  bool quoted = false;
};

// The cells of one line, or why they cannot be told apart; past `most` cells the rest of the
// line is left unsplit, so that a long line costs no more than the row it should be.
std::variant<std::vector<Cell>, std::string> CellsOf(std::string_view line, size_t most) {
  // Holds at most `most` + 1 cells: with 3 columns a line of 10 gives 4, enough for ReadPattern to
  // see that the row is too long. A run of separators counts as one, so 1,,2 is two cells and a
  // trailing comma adds none.
  std::vector<Cell> cells;
  size_t i = 0;
  while (cells.size() <= most) {
    while (i < line.size() && IsSeparator(line[i])) ++i;
    if (i == line.size()) return cells;
    if (line[i] == '"') {
      const size_t close = line.find('"', i + 1);
      if (close == std::string_view::npos) return "a quoted name has no closing quote";
      cells.push_back({std::string(line.substr(i + 1, close - i - 1)), true});
      i = close + 1;
      if (i < line.size() && !IsSeparator(line[i]))
        return "a closing quote is followed by " + QuotedInput(line.substr(i, 1));
    } else {
      const size_t end = std::find_if(line.begin() + i, line.end(), IsSeparator) - line.begin();
      cells.push_back({std::string(line.substr(i, end - i)), false});
      i = end;
    }
  }
  return cells;
}

// Where the line that starts at `start` ends, and where the next begins: at CR LF, LF or a lone
// CR, as world files end their lines.
std::pair<size_t, size_t> LineEnd(const std::string& text, size_t start) {
  const size_t end = text.find_first_of("\r\n", start);
  if (end == std::string::npos) return {text.size(), text.size()};
  // compare stops at the end of the text, so a CR as the last character counts as a lone one.
  return {end, text.compare(end, 2, "\r\n") == 0 ? end + 2 : end + 1};
}

// Entries 0 .. the last before the first empty name.
int ListedEntries(const StrategyLibrary& library) {
  int n = 1;
  while (n < kLibrarySize && !library.entries[n].name.empty()) ++n;
  return n;
}

// The entry a cell names, or why it names none a player can take.
std::variant<int, std::string> EntryOf(const Cell& cell, const StrategyLibrary& library) {
  const int listed = ListedEntries(library);
  int entry = -1;
  // Quotes force a name: an entry called 12 is reached by writing "12" in quotes.
  const bool number = !cell.quoted && !cell.text.empty() &&
                      std::all_of(cell.text.begin(), cell.text.end(), [](char c) { return c >= '0' && c <= '9'; });
  if (number) {
    // The length test comes first and keeps std::stoi within range; it also refuses 007, even
    // where entry 7 is listed.
    if (cell.text.size() > 2 || std::stoi(cell.text) >= listed)
      return "entry " + cell.text + " is not in the library, whose strategies are entries 0.." +
             std::to_string(listed - 1);
    entry = std::stoi(cell.text);
  } else {
    // The search ends at the first match, so of two entries with the same name the lower one is
    // taken.
    for (int k = 0; k < listed && entry < 0; ++k)
      if (library.entries[k].name == cell.text) entry = k;
    if (entry < 0) return QuotedInput(cell.text) + " is neither an entry number nor the name of a strategy in the library";
  }
  if (Depth(library.entries[entry].searchByte) == 0)
    return "entry " + std::to_string(entry) + " (" + QuotedInput(library.entries[entry].name) +
           ") holds no strategy a player can take: its Depth is 0";
  return entry;
}

}  // namespace

std::variant<std::vector<int>, FileProblem> ReadPattern(std::string_view bytes, const std::string& fileName,
                                                        const PopulationStore& s) {
  const std::string text = DecodeFileText(bytes);
  const auto problem = [&fileName](int line, std::string what) { return FileProblem{fileName, line, std::move(what)}; };
  // Index 0 is a filler, so that push_back puts player 1 at [1]; in a world of 3 columns the first
  // cell of row 2 lands at [4].
  std::vector<int> entries(1, 0);
  int rows = 0, lineNumber = 0;
  const size_t columns = static_cast<size_t>(std::max<int>(s.worldColumns, 0));
  for (size_t start = 0; start < text.size();) {
    const auto [end, next] = LineEnd(text, start);
    std::string_view line(text.data() + start, end - start);
    start = next;
    ++lineNumber;
    const size_t first = line.find_first_not_of(" \t");
    // Skipped lines count in lineNumber but not in rows.
    if (first == std::string_view::npos || line[first] == '#') continue;
    const auto cells = CellsOf(line, columns);
    if (const auto* why = std::get_if<std::string>(&cells)) return problem(lineNumber, *why);
    const auto& row = std::get<std::vector<Cell>>(cells);
    if (++rows > s.worldRows)
      return problem(lineNumber, "row " + std::to_string(rows) + " is one more than the world's " +
                                     std::to_string(s.worldRows) + " rows");
    // CellsOf stopped one cell past the limit, so the full count is unknown and the message gives
    // none.
    if (row.size() > columns)
      return problem(lineNumber, "row " + std::to_string(rows) + " has more cells than the world's " +
                                     std::to_string(columns) + " columns");
    if (row.size() != columns)
      return problem(lineNumber, "row " + std::to_string(rows) + " has " + std::to_string(row.size()) +
                                     " cells, but the world has " + std::to_string(columns) + " columns");
    for (const Cell& cell : row) {
      const auto entry = EntryOf(cell, s.library);
      if (const auto* why = std::get_if<std::string>(&entry)) return problem(lineNumber, *why);
      entries.push_back(std::get<int>(entry));
    }
  }
  if (rows != s.worldRows)
    return problem(0, "the pattern holds " + std::to_string(rows) + " of the world's " + std::to_string(s.worldRows) +
                          " rows");
  return entries;
}

}  // namespace zorlan
