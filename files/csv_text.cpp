/*
 * Formats single CSV values, quoting text only when a comma, quote, CR or LF would break the row.
 */
#include "files/csv_text.h"

#include "engine/float_text.h"
#include "files/field_writer.h"

namespace zorlan {

std::string CsvFloat(float x) { return ShortestGeneralText(x); }

std::string CsvField(std::string_view text) {
  return text.find_first_of(",\"\r\n") == std::string_view::npos ? std::string(text) : DoubleQuoted(text);
}

}  // namespace zorlan
