#pragma once
// The reading grammar of world and strategy files. Numbers follow each other separated by
// blanks, a comma or line ends; a number also ends where a sign follows a digit (".5-1.5" is
// two numbers). A string field takes the rest of its line up to a comma, or runs between
// double quotes ("" inside them stands for one quote).
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zorlan {

// Field widths of the files: bytes are unsigned, 16- and 32-bit words signed.
enum class Width { U8, I16, I32 };

// A field's name as messages give it ("Ego 1 x2 of player 17"), held as up to three pieces
// and joined only when a message needs it: a reader names every field it reads, and only a
// refused one is ever shown. The pieces must outlive the call they are passed to.
class FieldName {
 public:
  FieldName(const char* name) : parts_{name, {}, {}} {}
  FieldName(std::string_view name) : parts_{name, {}, {}} {}
  FieldName(const std::string& name) : parts_{name, {}, {}} {}
  FieldName(std::string_view first, std::string_view second, std::string_view third = {})
      : parts_{first, second, third} {}

  std::string Text() const { return std::string(parts_[0]).append(parts_[1]).append(parts_[2]); }

 private:
  std::array<std::string_view, 3> parts_;
};

struct StringField {
  std::string text;
  bool quoted = false;
};

struct FieldError {
  int line = 0;
  std::string what;
  bool endOfFile = false;  // the file ended where a field was expected
};

class FieldReader {
 public:
  explicit FieldReader(std::string_view text) : text_(text) {}

  // A number that fits `width`; one written with a fraction is rounded to nearest, ties to
  // even. `field` names it in the error.
  std::optional<int32_t> Integer(const FieldName& field, Width width);
  // A whole number of either 32-bit kind, -2^31 .. 2^32 - 1, rounded as Integer rounds.
  std::optional<int64_t> Wide(const FieldName& field);
  // A number written whole (no fraction to round) in min..max, as an option that sets it takes.
  std::optional<int64_t> ExactWhole(const FieldName& field, int64_t min, int64_t max);
  // The correctly rounded finite 32-bit float of a number.
  std::optional<float> Float(const FieldName& field);
  std::optional<StringField> String(const FieldName& field);
  // The rest of the current line as it stands, its line end consumed.
  std::optional<std::string_view> Line(const FieldName& field);

  // Refuses a value read at `line` (a checked field, or a field that does not go with an
  // earlier one): reading stops as at a read error.
  std::nullopt_t Refuse(int line, std::string what);

  // Characters not read yet.
  size_t Left() const { return text_.size() - pos_; }
  // Nothing but blanks and line ends is left.
  bool AtEnd() const;
  // The current line holds nothing but blanks.
  bool AtBlankLine() const;
  // Line of the field read last (1-based).
  int FieldLine() const { return fieldLine_; }
  // The first failure; reading stops there.
  const FieldError& Error() const { return error_; }

 private:
  std::optional<std::string_view> NumberToken(const FieldName& field);
  std::optional<int64_t> Whole(const FieldName& field, int64_t min, int64_t max, const char* kind);
  void SkipBlanks();
  void SkipBlanksAndLineEnds();
  bool AtLineEnd() const;
  void ConsumeLineEnd();
  void EndField();
  std::nullopt_t Fail(std::string what);
  std::nullopt_t EndOfFile(const FieldName& field);

  std::string_view text_;
  size_t pos_ = 0;
  int line_ = 1;
  int fieldLine_ = 0;
  FieldError error_;
};

}  // namespace zorlan
