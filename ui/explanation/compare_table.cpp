/*
 * Decodes two packed genomes into a table of texts and colours and serves it to Qt views as a
 * model. CompareGenomes starts from the captions, decodes both genomes in the same field order and
 * lets Writer fill the rows, adding up similarities for the group averages. The caption list, the
 * row numbers and the order in Fractions must agree, as nothing else ties a value to its caption.
 * ComparisonModel keeps its own copy of the last table set.
 */
#include "ui/explanation/compare_table.h"

#include <QBrush>
#include <cmath>
#include <vector>

#include "engine/number_text.h"
#include "ui/widgets/box_colours.h"
#include "ui/widgets/box_slider.h"

namespace zorlan::ui {

namespace {

const char* const kCaptions[kComparisonRows] = {
    "",           "Search type", "Depth",     "y0 (0)",     "x1 (0)",    "y1 (0)",     "x2 (0)",
    "y2 (0)",     "y3 (0)",      "y0 (1)",    "x1 (1)",     "y1 (1)",    "x2 (1)",     "y2 (1)",
    "y3 (1)",     "Irregular 0", "Irregular 1", "Sen Ic",   "Sen Ia",    "Sen Ip",     "Val Ic",
    "Val Ia",     "Val Ip",      "Uncer Ic",  "Uncer Ia",   "Copy",      "Average",    "R bug",
    "G bug",      "B bug",       "Average",   "R function", "G function", "B function", "Average"};

// One decoded field of both genomes and the similarity of the two values.
struct Field {
  float a, b;
};

float Fraction(int value) { return static_cast<float>(value) / 100.0f; }
// The divisor is 128 * 100: it brings the high field down seven bits and makes it a fraction, so a
// masked word of 6400 gives 50 / 100 = 0.5.
float Valuation(int16_t word) { return static_cast<float>(word & kHighFieldMask) / 12800.0f; }

// Rows 3..25 in table order, for one genome.
std::vector<float> Fractions(const Genome& g) {
  // Twelve response points, two irregular bits, three low fields, three high fields and three
  // values from uncerCopy make 23 entries. A push added, removed or moved here shifts the rows
  // after it.
  std::vector<float> v;
  // The mask 127 drops the top bit of each point, so a byte of 178 counts as 50 and gives 0.5.
  for (const ResponsePoints& p : g.ego)
    for (uint8_t point : {p.y0, p.x1, p.y1, p.x2, p.y2, p.y3}) v.push_back(Fraction(point & 127));
  v.push_back(static_cast<float>(g.irregularBits & 1));
  v.push_back(static_cast<float>((g.irregularBits & 2) / 2));
  for (int16_t word : {g.senValC, g.senValA, g.senValP}) v.push_back(Fraction(word & kLowFieldMask));
  for (int16_t word : {g.senValC, g.senValA, g.senValP}) v.push_back(Valuation(word));
  v.push_back(Fraction(g.uncerCopy & kLowFieldMask));
  v.push_back(Valuation(g.uncerCopy));
  // Dividing by the bit's own value gives 0 or 1, so the similarity of this row, like that of the
  // irregular bits, is either 0 or 1.
  v.push_back(static_cast<float>((g.uncerCopy & kCopyLookBit) / kCopyLookBit));
  return v;
}

class Writer {
 public:
  explicit Writer(ComparisonTable& t) : t_(t) {}

  // Writes the row and returns its similarity as shown.
  float Row(int row, Field f, float similarity) {
    t_.text[row][1] = NumberText(f.a);
    t_.text[row][2] = NumberText(f.b);
    t_.text[row][3] = NumberText(similarity);
    return similarity;
  }
  void Average(int row, float sum, int count) {
    t_.text[row][3] = NumberText(RoundDecimals(sum / static_cast<float>(count), 4));
  }
  // Rows first..first+2 of one colour, its average in the row after them.
  void Colours(int first, const std::array<uint8_t, 3>& a, const std::array<uint8_t, 3>& b) {
    float sum = 0;
    for (int k = 0; k < 3; ++k) {
      const Field f{static_cast<float>(a[k]), static_cast<float>(b[k])};
      // Similarity is not confined to 0..1 here: channels 100 apart give 0.6, but 0 against 255
      // gives 1 - 255 / 253, which rounds to -0.01.
      sum += Row(first + k, f, RoundDecimals(1.0f - std::fabs(f.a - f.b) / 253.0f, 2));
      t_.background[first + k][1] = Rgb(a);
      t_.background[first + k][2] = Rgb(b);
    }
    Average(first + 3, sum, 3);
  }

 private:
  ComparisonTable& t_;
};

}  // namespace

ComparisonTable EmptyComparison() {
  ComparisonTable t;
  for (int row = 0; row < kComparisonRows; ++row) t.text[row][0] = kCaptions[row];
  t.text[0][1] = " Strat. 0 ";
  t.text[0][2] = " Strat. 1";
  t.text[0][3] = "Similarity";
  return t;
}

ComparisonTable CompareGenomes(const Genome& a, const Genome& b) {
  ComparisonTable t = EmptyComparison();
  Writer w(t);
  float sum = 0;
  const Field type{static_cast<float>(SearchTypeBits(a.searchByte)), static_cast<float>(SearchTypeBits(b.searchByte))};
  // This similarity is not rounded, unlike the later ones: types 1 apart give 0.9375, while depths
  // 1 apart give 0.8333, shown and summed as 0.83.
  sum += w.Row(1, type, 1.0f - std::fabs(type.a - type.b) / 16.0f);
  const Field depth{static_cast<float>(Depth(a.searchByte)), static_cast<float>(Depth(b.searchByte))};
  sum += w.Row(2, depth, RoundDecimals(1.0f - std::fabs(depth.a - depth.b) / 6.0f, 2));
  const std::vector<float> fa = Fractions(a);
  const std::vector<float> fb = Fractions(b);
  for (size_t i = 0; i < fa.size(); ++i)
    sum += w.Row(3 + static_cast<int>(i), {fa[i], fb[i]}, RoundDecimals(1.0f - std::fabs(fa[i] - fb[i]), 2));
  // The sum covers rows 1 to 25, the search type, the depth and the 23 fractions, all with equal
  // weight.
  w.Average(26, sum, 25);
  w.Colours(27, a.bugColour, b.bugColour);
  w.Colours(31, a.functionColour, b.functionColour);
  return t;
}

ComparisonModel::ComparisonModel(QObject* parent) : QAbstractTableModel(parent), table_(EmptyComparison()) {}

void ComparisonModel::SetTable(const ComparisonTable& table) {
  table_ = table;
  // The table's size is fixed, so announcing changed cells is enough and no model reset is needed.
  emit dataChanged(index(0, 0), index(kComparisonRows - 1, kComparisonColumns - 1));
}

// A cell has no children, so a valid parent gets a count of 0, as Qt expects of a table model.
int ComparisonModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kComparisonRows; }
int ComparisonModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : kComparisonColumns;
}

QVariant ComparisonModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  const int row = index.row();
  const int column = index.column();
  const bool fixed = row == 0 || column == 0;
  switch (role) {
    case Qt::DisplayRole:
      return table_.text[row][column];
    case Qt::BackgroundRole:
      // A cell's own colour comes first; without one, the captions get grey and other cells keep
      // the view's default.
      if (table_.background[row][column].isValid()) return QBrush(table_.background[row][column]);
      return fixed ? QVariant(QBrush(QColor(212, 208, 200))) : QVariant();
    case Qt::TextAlignmentRole:
      return row == 0 ? QVariant(Qt::AlignCenter) : QVariant();
    default:
      return {};
  }
}

QVariant ComparisonModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation == Qt::Horizontal && role == Qt::DisplayRole) return table_.text[0][section];
  return QAbstractTableModel::headerData(section, orientation, role);
}

}  // namespace zorlan::ui
