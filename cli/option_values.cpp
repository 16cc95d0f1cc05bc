/*
 * Reads and checks the text of option values. Each validator returns an empty string to accept a
 * value or one line that refuses it, and several also rewrite the text to a single canonical
 * spelling. LatticeOf, WorldSizeOf and SeedRange then turn accepted text into values; they
 * dereference the parse result unchecked, so they must only see text that the matching validator
 * let through. ListOfValues lifts a validator of one value to a list of them, and Split takes such
 * a list apart again with the same separator.
 */
#include "cli/option_values.h"

#include <algorithm>
#include <climits>
#include <filesystem>

#include "files/text_encoding.h"

namespace zorlan {

std::string Refusal(const std::string& value, const std::string& expected) {
  return (value.empty() ? std::string("\"\"") : ShownInput(value)) + " is not " + expected;
}

CLI::Validator Whole(int64_t min, int64_t max) {
  // A maximum of INT_MAX is left out of the text: Whole(1, INT_MAX) is described as "≥ 1", while
  // Whole(0, 7) is "0..7".
  const std::string range =
      max == INT_MAX ? "≥ " + std::to_string(min) : std::to_string(min) + ".." + std::to_string(max);
  return CLI::Validator(
      [min, max, range](std::string& text) -> std::string {
        const auto v = ParseNumber<int64_t>(text);
        // Parsing as 64 bits lets 3000000000 get as far as this line, where it is told the real
        // bound; "is not a whole number ≥ 1" would be a false reason for it.
        if (v && *v > max && max == INT_MAX) return ShownInput(text) + " is more than " + std::to_string(max);
        if (!v || *v < min || *v > max) return Refusal(text, "a whole number " + range);
        // "+07" becomes "7", so two spellings of a number give the same text.
        text = std::to_string(*v);
        return "";
      },
      range);
}

CLI::Validator WholeIn(Limits limits) { return Whole(limits.min, limits.max); }

CLI::Validator ValueOf(const NumberSetting& setting) {
  if (setting.whole) return Whole(static_cast<int64_t>(setting.range.lowest), static_cast<int64_t>(setting.range.highest));
  const std::string expected = "a number " + RangeText(setting.range);
  // The lambda keeps a reference to `setting`, not a copy, so the setting must live as long as the
  // validator.
  return CLI::Validator(
      [expected, &setting](std::string& text) -> std::string {
        const auto v = ParseNumber<float>(text);
        if (!v || !Takes(setting, *v)) return Refusal(text, expected);
        text = CsvFloat(*v);
        return "";
      },
      "NUMBER:" + RangeText(setting.range));
}

std::string RangeText(Limits limits) { return std::to_string(limits.min) + ".." + std::to_string(limits.max); }

CLI::Validator OneOf(const std::vector<std::string>& words) {
  std::string listed, braced = "{";
  for (size_t i = 0; i < words.size(); ++i) {
    listed += (i == 0 ? "" : i + 1 == words.size() ? " or " : ", ") + words[i];
    braced += (i == 0 ? "" : ",") + words[i];
  }
  return CLI::Validator(
      [words, listed](std::string& text) -> std::string {
        return std::find(words.begin(), words.end(), text) != words.end() ? "" : Refusal(text, listed);
      },
      braced + "}");
}

const CLI::Validator kExistingFile(
    [](std::string& text) -> std::string {
      // With the error code, a path that cannot be examined counts as not a file, where the other
      // overload would throw.
      std::error_code ec;
      return std::filesystem::is_regular_file(text, ec) ? "" : Refusal(text, "an existing file");
    },
    "FILE");

namespace {

// What is wrong with a lattice of C,R,GX,GY, behind the option's name; none when it makes a world.
std::optional<std::string> LatticeProblem(const std::string& text, const std::array<int, 4>& v) {
  const auto [c, r, gx, gy] = v;
  const WorldLimits& large = kLargeWorlds;
  // The four numbers are first held to their own ranges; only then is the world they make together
  // measured against the row and column limits.
  if (!large.HoldsLattice(c, r, gx, gy))
    return Refusal(text, "C " + RangeText(large.entrepreneurColumns) + ", R " + RangeText(large.entrepreneurRows) +
                             ", GX and GY " + RangeText(large.gaps));
  if (!large.LatticeFits(c, r, gx, gy))
    return ShownInput(text) + " gives more than " + std::to_string(large.rows.max) + " rows or " +
           std::to_string(large.columns.max) + " columns";
  return std::nullopt;
}

}  // namespace

const CLI::Validator kLattice(
    [](std::string& text) -> std::string {
      const auto list = ParseList<int, 4>(text);
      if (!list) return Refusal(text, "4 whole numbers C,R,GX,GY");
      if (const auto problem = LatticeProblem(text, *list)) return *problem;
      text = LatticeText(LatticeOf(text));
      return "";
    },
    "C,R,GX,GY");

LatticeShape LatticeOf(const std::string& text) {
  const auto [c, r, gx, gy] = *ParseList<int, 4>(text);
  return {static_cast<int16_t>(c), static_cast<int16_t>(r), static_cast<int16_t>(gx), static_cast<int16_t>(gy)};
}

std::string LatticeText(const LatticeShape& l) {
  return std::to_string(l.columns) + "," + std::to_string(l.rows) + "," + std::to_string(l.gapX) + "," +
         std::to_string(l.gapY);
}

const CLI::Validator kWorldSize(
    [](std::string& text) -> std::string {
      const auto size = ParseList<int, 2>(text);
      const WorldLimits& large = kLargeWorlds;
      if (!size || !large.HoldsWorld((*size)[0], (*size)[1]))
        return Refusal(text, "ROWS,COLUMNS, rows " + RangeText(large.rows) + " and columns " + RangeText(large.columns));
      text = std::to_string((*size)[0]) + "," + std::to_string((*size)[1]);
      return "";
    },
    "ROWS,COLUMNS");

WorldSize WorldSizeOf(const std::string& text) {
  const auto [rows, columns] = *ParseList<int, 2>(text);
  return {rows, columns};
}

const CLI::Validator kSeeds(
    [](std::string& text) -> std::string {
      const size_t dash = text.find('-', 1);
      const auto first = ParseNumber<uint32_t>(text.substr(0, dash));
      const auto last = dash == std::string::npos ? first : ParseNumber<uint32_t>(text.substr(dash + 1));
      if (!first || !last || *last < *first) return Refusal(text, "a seed 0..4294967295 or a range A-B of them, A ≤ B");
      // A range of one seed shrinks to that seed: "7-7" becomes "7", and "+3-9" becomes "3-9".
      text = *first == *last ? std::to_string(*first) : std::to_string(*first) + "-" + std::to_string(*last);
      return "";
    },
    "A-B");

const CLI::Validator kSlice(
    [](std::string& text) -> std::string {
      const size_t slash = text.find('/');
      const auto i = ParseNumber<int>(text.substr(0, slash));
      // "3" has no slash: npos + 1 would wrap to 0 and the text would read as 3/3, so K is left
      // empty and the value refused.
      const auto k = slash == std::string::npos ? std::nullopt : ParseNumber<int>(text.substr(slash + 1));
      if (!i || !k || *k < 1 || *i < 1 || *i > *k) return Refusal(text, "I/K with 1 ≤ I ≤ K");
      return "";
    },
    "I/K");

CLI::Validator ListOfValues(const CLI::Validator& item, char separator) {
  // MissingValue in cli/run_options.cpp knows a list option by the "..." that ends this
  // description.
  return CLI::Validator(
      [item, separator](std::string& text) -> std::string {
        std::string canonical;
        for (size_t start = 0;;) {
          const size_t end = text.find(separator, start);
          // For the last value `end` is npos, and the oversized length makes substr stop at the
          // end of the text. An empty value, as in "1,,2", is still passed to `item`, which
          // decides on it.
          std::string value = text.substr(start, end - start);
          if (std::string refused = item(value); !refused.empty()) return refused;
          canonical += (start ? std::string(1, separator) : "") + value;
          if (end == std::string::npos) break;
          start = end + 1;
        }
        text = canonical;
        return "";
      },
      item.get_description() + std::string(1, separator) + "...");
}

// Empty text gives one empty value, not an empty list, so callers must test for an option that was
// not given before they split.
std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> values;
  for (size_t start = 0;;) {
    const size_t end = text.find(separator, start);
    values.push_back(text.substr(start, end - start));
    if (end == std::string::npos) return values;
    start = end + 1;
  }
}

std::pair<uint32_t, uint32_t> SeedRange(const std::string& item) {
  const size_t dash = item.find('-');
  const uint32_t first = *ParseNumber<uint32_t>(item.substr(0, dash));
  return {first, dash == std::string::npos ? first : *ParseNumber<uint32_t>(item.substr(dash + 1))};
}

}  // namespace zorlan
