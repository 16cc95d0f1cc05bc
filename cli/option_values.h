#pragma once
// The values of the runner's options: parsing them, and validators that refuse a value in one
// short line or leave its canonical text, so that the table's columns and a sweep's
// description show each value one way only.
#include <CLI/CLI.hpp>
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/float_text.h"
#include "engine/numeric_settings.h"
#include "engine/population_store.h"
#include "engine/startup.h"
#include "engine/world_limits.h"
#include "files/csv_text.h"

namespace zorlan {

// Decimal text as the correctly rounded finite float, or a whole number.
template <class T>
std::optional<T> ParseNumber(std::string_view t) {
  if (!t.empty() && t[0] == '+') t.remove_prefix(1);
  if constexpr (std::is_same_v<T, float>) {
    return ReadFloat(t);
  } else {
    static_assert(std::is_integral_v<T>);
    T value{};
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
    if (t.empty() || ec != std::errc{} || end != t.data() + t.size()) return std::nullopt;
    return value;
  }
}

// N numbers separated by commas.
template <class T, size_t N>
std::optional<std::array<T, N>> ParseList(const std::string& text) {
  std::array<T, N> out{};
  size_t start = 0;
  for (size_t n = 0; n < N; ++n) {
    const size_t comma = text.find(',', start);
    if ((comma == std::string::npos) != (n == N - 1)) return std::nullopt;
    const auto v = ParseNumber<T>(std::string_view(text).substr(start, comma - start));
    if (!v) return std::nullopt;
    out[n] = *v;
    start = comma + 1;
  }
  return out;
}

// A number's canonical text; a float's as the CSV tables write it.
template <class T>
std::string Canonical(T x) {
  if constexpr (std::is_floating_point_v<T>)
    return CsvFloat(x);
  else
    return std::to_string(x);
}

// The refusal of a value, "VALUE is not EXPECTED", behind the option's name: one short line
// that quotes the value safely.
std::string Refusal(const std::string& value, const std::string& expected);

// N numbers separated by commas, `name` in the help; each one `setting` takes, when given.
template <class T, size_t N>
CLI::Validator ListOf(const char* name, const NumberSetting* setting = nullptr) {
  const std::string expected = std::to_string(N) + (std::is_integral_v<T> ? " whole numbers " : " numbers ") + name +
                               (setting ? ", each " + RangeText(setting->range) : "");
  return CLI::Validator(
      [expected, setting](std::string& text) -> std::string {
        const auto list = ParseList<T, N>(text);
        const auto taken = [setting](T v) { return !setting || Takes(*setting, static_cast<float>(v)); };
        if (!list || !std::all_of(list->begin(), list->end(), taken)) return Refusal(text, expected);
        text.clear();
        for (size_t i = 0; i < N; ++i) text += (i ? "," : "") + Canonical((*list)[i]);
        return "";
      },
      name);
}

// A whole number min..max; "≥ min" when only the int it goes into bounds it above.
CLI::Validator Whole(int64_t min, int64_t max);
CLI::Validator WholeIn(Limits limits);
// A value `setting` takes: "a whole number 1..100", "a number 0..1".
CLI::Validator ValueOf(const NumberSetting& setting);
// "min..max", as the help and the refusals write a range.
std::string RangeText(Limits limits);
// One of the words, in the help as {a,b,c} and in a refusal as "a, b or c".
CLI::Validator OneOf(const std::vector<std::string>& words);
extern const CLI::Validator kExistingFile;
// C,R,GX,GY of an entrepreneur lattice whose world fits the largest world.
extern const CLI::Validator kLattice;
// The lattice of C,R,GX,GY that kLattice let through, and the shape as that text.
LatticeShape LatticeOf(const std::string& text);
std::string LatticeText(const LatticeShape& l);
// ROWS,COLUMNS of a world within the large worlds' limits, as "R,C".
extern const CLI::Validator kWorldSize;
WorldSize WorldSizeOf(const std::string& text);
// A seed, or a range A-B of seeds with A <= B.
extern const CLI::Validator kSeeds;
// I/K with 1 <= I <= K.
extern const CLI::Validator kSlice;
// Values separated by `separator`, each refused or made canonical by `item`.
CLI::Validator ListOfValues(const CLI::Validator& item, char separator);
std::vector<std::string> Split(const std::string& text, char separator);
// The first and last seed of a seed or an A-B range.
std::pair<uint32_t, uint32_t> SeedRange(const std::string& item);

}  // namespace zorlan
