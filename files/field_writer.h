#pragma once
// Writing world and strategy files: lines of fields ended by CR LF.
#include <string>
#include <string_view>

namespace zorlan {

class TextLines {
 public:
  template <class... Fields>
  void Line(const Fields&... fields) {
    ((text_ += fields), ...);
    text_ += "\r\n";
  }
  const std::string& Text() const { return text_; }

 private:
  std::string text_;
};

// A string field as written: verbatim when the reader gives it back whole, else between
// double quotes with every quote doubled (a name with a comma, a line end, a leading blank
// or quote, and the name "Sin_Nombre", which an unquoted line would read as the end of the
// strategy list).
std::string StringFieldText(std::string_view text);
// The text between double quotes with every quote doubled, as world files and CSV tables quote.
std::string DoubleQuoted(std::string_view text);

}  // namespace zorlan
