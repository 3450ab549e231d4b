#pragma once
// The engine's bounded printf-like formatter for wide text: it never writes
// past the caller's buffer and always terminates what it wrote.
// Conversions: %s (wide string; a null pointer writes nothing), %d and %i
// (int, an optional 0 flag and width; negative values keep their minus sign),
// %f (double, handed to the C library with the conversion as written) and %%.
// Any other conversion letter is written as plain text, its % part dropped.
#include <cstdarg>
#include <cstddef>

namespace KEL
{
// Answers the number of characters written, without the terminating 0.
// A size of 0 touches nothing and answers 0.
int fFormatW(wchar_t* buffer, size_t size, const wchar_t* format, va_list arguments);
int fPrintW(wchar_t* buffer, size_t size, const wchar_t* format, ...);
} // namespace KEL
