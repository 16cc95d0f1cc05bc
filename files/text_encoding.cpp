/*
 * Converts between the Windows-1252 bytes of files and UTF-8 text, and makes input fit to show in
 * messages. DecodeAt decides what is well-formed UTF-8 for the validity test, the encoder and
 * ShownInput alike. DecodeFileText and EncodeFileText form a pair: the reader tries UTF-8 first,
 * so the writer has to avoid Windows-1252 bytes that would pass that test with another meaning.
 */
#include "files/text_encoding.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>

namespace zorlan {

namespace {

// Code points of bytes 0x80..0x9F; the five bytes Windows-1252 leaves undefined keep their
// C1 control code points.
constexpr std::array<char32_t, 32> kHighControls = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                                    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                                    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                                    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Outside 0x80..0x9F byte and code point are the same number; 0x80 itself becomes U+20AC.
char32_t ByteToCodePoint(unsigned char byte) { return byte >= 0x80 && byte < 0xA0 ? kHighControls[byte - 0x80] : byte; }

// U+0085 has no byte, because 0x85 stands for U+2026 in the table; U+0081 has one, as the table
// lists it.
std::optional<unsigned char> CodePointToByte(char32_t cp) {
  if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<unsigned char>(cp);
  const auto it = std::find(kHighControls.begin(), kHighControls.end(), cp);
  if (it == kHighControls.end()) return std::nullopt;
  return static_cast<unsigned char>(0x80 + (it - kHighControls.begin()));
}

// The lead byte carries the top bits and each later byte six more: U+20AC becomes E2 82 AC.
void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// The code point starting at bytes[i] and its length, or nothing when the bytes there are
// not well-formed UTF-8 (overlong forms and surrogates included).
struct Decoded {
  char32_t cp;
  size_t length;
};
std::optional<Decoded> DecodeAt(std::string_view bytes, size_t i) {
  const auto b0 = static_cast<unsigned char>(bytes[i]);
  if (b0 < 0x80) return Decoded{b0, 1};
  size_t length;
  char32_t cp, minimum;
  // C0 and C1 could only start overlong forms, F5 and up only values past U+10FFFF, and 80..BF
  // never start a character.
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    length = 2, cp = b0 & 0x1F, minimum = 0x80;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    length = 3, cp = b0 & 0x0F, minimum = 0x800;
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    length = 4, cp = b0 & 0x07, minimum = 0x10000;
  } else {
    return std::nullopt;
  }
  if (i + length > bytes.size()) return std::nullopt;
  for (size_t k = 1; k < length; ++k) {
    const auto b = static_cast<unsigned char>(bytes[i + k]);
    if ((b & 0xC0) != 0x80) return std::nullopt;
    cp = (cp << 6) | (b & 0x3F);
  }
  // The minimum catches overlong forms the lead byte lets through: E0 9F BF decodes to 0x7FF,
  // which two bytes can hold.
  if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return std::nullopt;
  return Decoded{cp, length};
}

bool IsControl(char32_t cp) { return cp < 0x20 || (cp >= 0x7F && cp < 0xA0); }

// Two digits are enough: callers pass a byte or a control code point below 0xA0.
void AppendEscape(std::string& out, unsigned value) {
  constexpr char kHex[] = "0123456789abcdef";
  out += "\\x";
  out += kHex[(value >> 4) & 0xF];
  out += kHex[value & 0xF];
}

}  // namespace

std::string ShownInput(std::string_view bytes, size_t limit) {
  std::string out;
  size_t shown = 0, i = 0;
  // A malformed byte uses up one place of the limit and one byte of input, a decoded character one
  // place and its whole length.
  for (; i < bytes.size() && shown < limit; ++shown) {
    const auto d = DecodeAt(bytes, i);
    if (!d) {
      AppendEscape(out, static_cast<unsigned char>(bytes[i++]));
    } else {
      if (IsControl(d->cp))
        AppendEscape(out, static_cast<unsigned>(d->cp));
      else
        out.append(bytes.substr(i, d->length));
      i += d->length;
    }
  }
  // Bytes are left over only when the limit ended the loop.
  if (i < bytes.size()) out += "\xE2\x80\xA6";  // "…"
  return out;
}

std::string QuotedInput(std::string_view bytes) {
  std::string out(1, '"');
  out += ShownInput(bytes);
  out += '"';
  return out;
}

bool IsValidUtf8(std::string_view bytes) {
  for (size_t i = 0; i < bytes.size();) {
    if (static_cast<unsigned char>(bytes[i]) < 0x80) {
      ++i;
      continue;
    }
    const auto d = DecodeAt(bytes, i);
    if (!d) return false;
    i += d->length;
  }
  return true;
}

// Runs of ASCII, most of a file, are copied whole.
std::string Windows1252ToUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 2);
  for (size_t i = 0; i < bytes.size();) {
    size_t run = i;
    while (run < bytes.size() && static_cast<unsigned char>(bytes[run]) < 0x80) ++run;
    out.append(bytes.substr(i, run - i));
    // The run++ also takes the high byte that ended the run, so the next round starts behind it.
    if (run < bytes.size()) AppendUtf8(out, ByteToCodePoint(static_cast<unsigned char>(bytes[run++])));
    i = run;
  }
  return out;
}

std::string Utf8ToWindows1252(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (size_t i = 0; i < utf8.size();) {
    const auto d = DecodeAt(utf8, i);
    const auto byte = d ? CodePointToByte(d->cp) : std::nullopt;
    out += byte ? static_cast<char>(*byte) : '?';
    // Only one byte is skipped when decoding fails, so each malformed byte gets its own "?" and
    // decoding picks up at the next.
    i += d ? d->length : 1;
  }
  return out;
}

std::string DecodeFileText(std::string_view bytes) {
  // Pure ASCII passes this test and reads the same in both encodings.
  if (!IsValidUtf8(bytes)) return Windows1252ToUtf8(bytes);
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  if (bytes.starts_with(kByteOrderMark)) bytes.remove_prefix(kByteOrderMark.size());
  return std::string(bytes);
}

std::string EncodeFileText(std::string_view utf8) {
  std::string bytes = Utf8ToWindows1252(utf8);
  const bool ascii =
      std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  // The text "Ã©" encodes to C3 A9, which would read back as "é", so such bytes are not returned.
  if (ascii || !IsValidUtf8(bytes)) return bytes;
  // Read back, these bytes would be taken as UTF-8; write the text itself instead, with
  // every invalid byte already replaced.
  return IsValidUtf8(utf8) ? std::string(utf8) : Windows1252ToUtf8(bytes);
}

}  // namespace zorlan
