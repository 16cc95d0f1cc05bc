/*
 * Reads fields from a text front to back, with one position and one line count shared by all
 * methods. Numbers go through NumberToken, which cuts out the token, checks its form and eats the
 * separator, before Whole, ExactWhole or Float converts it; String and Line cut out their own
 * text. The line of a field is noted before its text is consumed, so an error names the line where
 * the field starts. A failure keeps the first message and moves the position to the end, so later
 * reads fail too without hiding the cause.
 */
#include "files/field_reader.h"

#include <cmath>

#include "engine/float_text.h"
#include "files/text_encoding.h"

namespace zorlan {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsSign(char c) { return c == '-' || c == '+'; }

// [sign] (digits [. digits] | . digits) [E [sign] digits]
bool IsDecimal(std::string_view t) {
  size_t i = 0;
  auto digits = [&] {
    const size_t start = i;
    while (i < t.size() && IsDigit(t[i])) ++i;
    return i - start;
  };
  if (i < t.size() && IsSign(t[i])) ++i;
  size_t mantissa = digits();
  if (i < t.size() && t[i] == '.') {
    ++i;
    mantissa += digits();
  }
  // Digits on one side of the point are enough: "5." and ".5" pass, "." and "-" do not.
  if (mantissa == 0) return false;
  if (i < t.size() && (t[i] == 'E' || t[i] == 'e')) {
    ++i;
    if (i < t.size() && IsSign(t[i])) ++i;
    if (digits() == 0) return false;
  }
  // Leftover characters fail the whole token: "12a" stops at 2 of 3.
  return i == t.size();
}

// The number readers take no leading "+".
std::string_view WithoutPlus(std::string_view t) {
  if (!t.empty() && t[0] == '+') t.remove_prefix(1);
  return t;
}

struct WidthRange {
  int64_t min, max;
  const char* name;
};
WidthRange RangeOf(Width w) {
  switch (w) {
    case Width::U8:
      return {0, 255, "an 8-bit"};
    case Width::I16:
      return {-32768, 32767, "a 16-bit"};
    case Width::I32:
      break;
  }
  return {INT32_MIN, INT32_MAX, "a 32-bit"};
}

}  // namespace

std::nullopt_t FieldReader::Fail(std::string what) {
  // Reads tried after a failure find the text at its end and come here again; their messages must
  // not replace the first.
  if (error_.what.empty()) error_ = {fieldLine_, std::move(what)};
  pos_ = text_.size();  // nothing more is read after a failure
  return std::nullopt;
}

std::nullopt_t FieldReader::EndOfFile(const FieldName& field) {
  // Asked before Fail fills error_, so that endOfFile is set only when running out of text is the
  // first failure.
  const bool first = error_.what.empty();
  Fail("the file ends where " + field.Text() + " was expected");
  if (first) error_.endOfFile = true;
  return std::nullopt;
}

std::nullopt_t FieldReader::Refuse(int line, std::string what) {
  // The refused value may stand on an earlier line than the field read last, so the caller's line
  // replaces the reader's.
  fieldLine_ = line;
  return Fail(std::move(what));
}

void FieldReader::SkipBlanks() {
  while (pos_ < text_.size() && IsBlank(text_[pos_])) ++pos_;
}

bool FieldReader::AtLineEnd() const { return pos_ < text_.size() && (text_[pos_] == '\r' || text_[pos_] == '\n'); }

void FieldReader::ConsumeLineEnd() {
  // Call only when AtLineEnd holds, as the position advances unconditionally. CR LF counts as one
  // line end, and so does a lone CR or LF.
  if (text_.substr(pos_, 2) == "\r\n") ++pos_;
  ++pos_;
  ++line_;
}

void FieldReader::SkipBlanksAndLineEnds() {
  for (SkipBlanks(); AtLineEnd(); SkipBlanks()) ConsumeLineEnd();
}

// After a field: blanks, then one comma or one line end.
void FieldReader::EndField() {
  // At most one separator is taken: in "1,,2" the second comma stays, and the next NumberToken
  // fails on it.
  SkipBlanks();
  if (pos_ < text_.size() && text_[pos_] == ',')
    ++pos_;
  else if (AtLineEnd())
    ConsumeLineEnd();
}

bool FieldReader::AtEnd() const {
  for (size_t i = pos_; i < text_.size(); ++i)
    if (!IsBlank(text_[i]) && text_[i] != '\r' && text_[i] != '\n') return false;
  return true;
}

bool FieldReader::AtBlankLine() const {
  size_t i = pos_;
  while (i < text_.size() && IsBlank(text_[i])) ++i;
  return i == text_.size() || text_[i] == '\r' || text_[i] == '\n';
}

std::optional<std::string_view> FieldReader::Line(const FieldName& field) {
  fieldLine_ = line_;
  // An empty line is a valid result; only the end of the text fails. The returned view points into
  // the text the reader was given.
  if (pos_ >= text_.size()) return EndOfFile(field);
  const size_t start = pos_;
  while (pos_ < text_.size() && !AtLineEnd()) ++pos_;
  const std::string_view line = text_.substr(start, pos_ - start);
  if (AtLineEnd()) ConsumeLineEnd();
  return line;
}

std::optional<std::string_view> FieldReader::NumberToken(const FieldName& field) {
  SkipBlanksAndLineEnds();
  fieldLine_ = line_;
  if (pos_ >= text_.size()) return EndOfFile(field);
  const size_t start = pos_;
  while (pos_ < text_.size()) {
    const char c = text_[pos_];
    if (IsBlank(c) || c == ',' || c == '\r' || c == '\n') break;
    // A sign after a digit starts the next number, but one after E belongs to the exponent:
    // "1E-5-2" gives "1E-5", then "-2".
    if (IsSign(c) && pos_ > start && IsDigit(text_[pos_ - 1])) break;
    ++pos_;
  }
  const std::string_view token = text_.substr(start, pos_ - start);
  if (!IsDecimal(token)) {
    // An empty token can only mean a comma, since blanks and line ends were skipped and the end of
    // the text was ruled out.
    const std::string found = token.empty() ? "\",\"" : QuotedInput(token);
    return Fail("expected " + field.Text() + ", a number, but found " + found);
  }
  EndField();
  return token;
}

std::optional<int64_t> FieldReader::Whole(const FieldName& field, int64_t min, int64_t max, const char* kind) {
  const auto token = NumberToken(field);
  if (!token) return std::nullopt;
  const std::string_view digits = WithoutPlus(*token);
  const std::optional<double> value = ReadDouble(digits);
  // Rounding comes before the range test, so for 0..255 a 255.4 is taken as 255, while 255.5
  // becomes 256 and is refused.
  const double whole = value ? std::nearbyint(*value) : 0;
  if (!value || !(whole >= static_cast<double>(min) && whole <= static_cast<double>(max)))
    return Fail(field.Text() + " is " + ShownInput(*token) + ", which does not fit " + kind + " field");
  return static_cast<int64_t>(whole);
}

std::optional<int64_t> FieldReader::ExactWhole(const FieldName& field, int64_t min, int64_t max) {
  const auto token = NumberToken(field);
  if (!token) return std::nullopt;
  const std::optional<double> value = ReadDouble(WithoutPlus(*token));
  // The value must be whole, not its spelling: "4.0" counts as 4, while "4.5" is refused instead
  // of rounded.
  if (!value || *value != std::nearbyint(*value) || *value < static_cast<double>(min) ||
      *value > static_cast<double>(max))
    return Fail(field.Text() + " is " + ShownInput(*token) + " but must be a whole number in " + std::to_string(min) +
                ".." + std::to_string(max));
  return static_cast<int64_t>(*value);
}

std::optional<int32_t> FieldReader::Integer(const FieldName& field, Width width) {
  const WidthRange range = RangeOf(width);
  const auto v = Whole(field, range.min, range.max, range.name);
  if (!v) return std::nullopt;
  return static_cast<int32_t>(*v);
}

std::optional<int64_t> FieldReader::Wide(const FieldName& field) {
  // The range spans signed and unsigned words, so -1 and 4294967295 both pass and stay distinct in
  // the 64-bit result.
  return Whole(field, INT32_MIN, UINT32_MAX, "a 32-bit");
}

std::optional<float> FieldReader::Float(const FieldName& field) {
  const auto token = NumberToken(field);
  if (!token) return std::nullopt;
  const std::string_view digits = WithoutPlus(*token);
  const std::optional<float> value = ReadFloat(digits);
  if (!value) return Fail(field.Text() + " is " + ShownInput(*token) + ", which does not fit a 32-bit float");
  return *value;
}

std::optional<StringField> FieldReader::String(const FieldName& field) {
  // Line ends are not skipped, unlike before a number: an empty line here is an empty string, not
  // a reason to look further down.
  SkipBlanks();
  fieldLine_ = line_;
  if (pos_ >= text_.size()) return EndOfFile(field);
  StringField out;
  // Unquoted text keeps its trailing blanks, and a quote after its first character is ordinary
  // text.
  if (text_[pos_] != '"') {
    const size_t start = pos_;
    while (pos_ < text_.size() && text_[pos_] != ',' && !AtLineEnd()) ++pos_;
    out.text = text_.substr(start, pos_ - start);
    if (pos_ < text_.size() && text_[pos_] == ',')
      ++pos_;
    else if (AtLineEnd())
      ConsumeLineEnd();
    return out;
  }
  out.quoted = true;
  for (++pos_;; ++pos_) {
    if (pos_ >= text_.size()) return Fail("the quoted " + field.Text() + " has no closing quote");
    const char c = text_[pos_];
    if (c == '"' && text_.substr(pos_, 2) != "\"\"") break;
    if (c == '"') ++pos_;  // "" stands for one quote
    // Line ends inside the quotes stay in the text but must still be counted. Of a CR LF only the
    // LF counts, so the pair adds one line.
    if (c == '\n' || (c == '\r' && text_.substr(pos_, 2) != "\r\n")) ++line_;
    out.text += c;
  }
  ++pos_;
  SkipBlanks();
  // Only blanks may stand between the closing quote and the separator.
  if (pos_ < text_.size() && text_[pos_] != ',' && !AtLineEnd())
    return Fail("unexpected text after the closing quote of " + field.Text());
  EndField();
  return out;
}

}  // namespace zorlan
