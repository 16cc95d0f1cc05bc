/*
 * Gives a string field its written form, quoting it only where the bare text would be misread.
 */
#include "files/field_writer.h"

namespace zorlan {

namespace {

bool NeedsQuotes(std::string_view text) {
  if (text.empty()) return false;
  if (text == "Sin_Nombre") return true;
  // A quote matters only at the front; a"b still goes out bare.
  if (text.front() == ' ' || text.front() == '\t' || text.front() == '"') return true;
  return text.find_first_of(",\r\n") != std::string_view::npos;
}

}  // namespace

std::string StringFieldText(std::string_view text) {
  return NeedsQuotes(text) ? DoubleQuoted(text) : std::string(text);
}

std::string DoubleQuoted(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

}  // namespace zorlan
