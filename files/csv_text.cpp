/*
 * Formats single CSV values, quoting text only where a plain field would be misread.
 */
#include "files/csv_text.h"

#include <charconv>

#include "files/field_writer.h"

namespace zorlan {

std::string CsvFloat(float x) {
  // Ample for any float in shortest form.
  char buffer[32];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::general).ptr;
  return std::string(buffer, end);
}

std::string CsvField(std::string_view text) {
  return text.find_first_of(",\"\r\n") == std::string_view::npos ? std::string(text) : DoubleQuoted(text);
}

}  // namespace zorlan
