#pragma once
// Small conversions between numbers and text, narrow and wide text, and the
// splitter used for resource names, folder chains and text forms.
#include <cstdint>
#include <string>
#include <vector>

namespace KEL
{
// Reads the number at the start of the text as hexadecimal (optional sign and
// 0x prefix) and answers its 32 bits as a signed int; 0 when there is no number.
int fStringToInt(const std::string& text);
std::wstring fFloatToWString(float value);
std::wstring fIntToWString(int32_t value);
// Byte by byte, each byte taken as a signed 8-bit number (no UTF-8 decoding).
std::wstring fToWide(const std::string& text);
// Character by character, keeping only the low byte.
std::string fToNarrow(const std::wstring& text);
int fCountBlanks(const std::string& text);
void fToForwardSlashes(std::string& text);
// Cuts the text at each separator; drop = false keeps the separator at the end
// of each part. Empty parts between adjacent separators are kept; the text
// is consumed and keeps only the last part.
std::vector<std::string> fSplit(std::string& text, char separator, bool drop);
// strtoul base 16: optional blanks and 0x, up to the first other character.
uint32_t fHexToInt(const std::string& text);
} // namespace KEL
