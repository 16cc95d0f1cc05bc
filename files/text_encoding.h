#pragma once
// World and strategy files are Windows-1252 text, the encoding of the files the program has
// always written; in memory every name is UTF-8.
#include <string>
#include <string_view>

namespace zorlan {

bool IsValidUtf8(std::string_view bytes);
// Bytes 0x80..0x9F that Windows-1252 leaves undefined become U+0080..U+009F, so that every
// byte sequence decodes and encodes back unchanged.
std::string Windows1252ToUtf8(std::string_view bytes);
// A character Windows-1252 lacks becomes "?", as does a byte that is not valid UTF-8.
std::string Utf8ToWindows1252(std::string_view utf8);

// A file's bytes as UTF-8 text: taken as UTF-8 when they are valid UTF-8 (a leading byte
// order mark dropped), else as Windows-1252.
std::string DecodeFileText(std::string_view bytes);
// Input as a message quotes it (a file's text, a command-line value, a file name), so that it
// cannot drive a terminal or garble a message: control characters (C0, DEL and C1) and bytes
// that are not UTF-8 text become \xNN (lower-case hex of the byte or code point), the rest
// stays as it is. At most `limit` characters are kept, an escape counting as one; when more
// follow, "…" ends the text.
constexpr size_t kShownInputLength = 40;
std::string ShownInput(std::string_view bytes, size_t limit = kShownInputLength);
// ShownInput between double quotes.
std::string QuotedInput(std::string_view bytes);

// The bytes to write for a UTF-8 text: Windows-1252, unless those bytes would read back as
// UTF-8 (non-ASCII bytes that happen to form valid UTF-8, as "Ã©" does); then the text is
// written as UTF-8 so that it reads back as it was.
std::string EncodeFileText(std::string_view utf8);

}  // namespace zorlan
