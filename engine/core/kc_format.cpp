#include "engine/core/kc_format.h"

#include <cstdio>
#include <cwchar>
#include <string>

namespace KEL
{
namespace
{
// Width and precision beyond this are treated as this: the buffer cuts the
// text long before, and the parse cannot overflow.
constexpr int kcMAX_FIELD = 1 << 20;

// Appends characters while there is room; remembers when the room ran out.
class BOUNDED_OUTPUT
{
  public:
    BOUNDED_OUTPUT(wchar_t* buffer, size_t size) : m_buffer(buffer), m_capacity(size - 1) {}

    bool fFull() const { return m_count >= m_capacity; }
    void fPut(wchar_t c)
    {
        if (!fFull())
            m_buffer[m_count++] = c;
    }
    void fRepeat(wchar_t c, long long times)
    {
        for (long long i = 0; i < times && !fFull(); ++i)
            fPut(c);
    }
    void fText(const wchar_t* text)
    {
        for (; *text && !fFull(); ++text)
            fPut(*text);
    }
    int fFinish()
    {
        m_buffer[m_count] = L'\0';
        return static_cast<int>(m_count);
    }

  private:
    wchar_t* m_buffer;
    size_t m_capacity;
    size_t m_count = 0;
};

struct CONVERSION
{
    bool m_zero = false;
    int m_width = 0;
    bool m_has_precision = false;
    int m_precision = 0;
    wchar_t m_letter = 0;
};

int fReadNumber(const wchar_t*& p)
{
    int value = 0;
    while (*p >= L'0' && *p <= L'9')
    {
        value = value * 10 + (*p - L'0');
        if (value > kcMAX_FIELD)
            value = kcMAX_FIELD;
        ++p;
    }
    return value;
}

// Reads [0][width][.precision][l]letter after a %; false when the format
// ends inside the conversion. p is left on the letter.
bool fReadConversion(const wchar_t*& p, CONVERSION& conversion)
{
    if (*p == L'0')
    {
        conversion.m_zero = true;
        ++p;
    }
    conversion.m_width = fReadNumber(p);
    if (*p == L'.')
    {
        ++p;
        conversion.m_has_precision = true;
        conversion.m_precision = fReadNumber(p);
    }
    if (*p == L'l')
        ++p;
    conversion.m_letter = *p;
    return *p != L'\0';
}

void fWriteString(BOUNDED_OUTPUT& out, const CONVERSION& conversion, const wchar_t* text)
{
    if (!text)
        return;
    long long length = static_cast<long long>(std::wcslen(text));
    out.fRepeat(L' ', conversion.m_width - length);
    out.fText(text);
}

void fWriteInt(BOUNDED_OUTPUT& out, const CONVERSION& conversion, int value)
{
    // Digits of the magnitude, widened so the smallest int has one too.
    long long magnitude = value < 0 ? -static_cast<long long>(value) : value;
    wchar_t digits[24];
    int count = 0;
    do
    {
        digits[count++] = static_cast<wchar_t>(L'0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude > 0);
    long long length = count + (value < 0 ? 1 : 0);
    long long fill = conversion.m_width - length;
    if (conversion.m_zero)
    {
        if (value < 0)
            out.fPut(L'-');
        out.fRepeat(L'0', fill);
    }
    else
    {
        out.fRepeat(L' ', fill);
        if (value < 0)
            out.fPut(L'-');
    }
    while (count > 0)
        out.fPut(digits[--count]);
}

// The conversion text from % to f as it stands, formatted by the C library.
void fWriteFloat(BOUNDED_OUTPUT& out, const wchar_t* start, const wchar_t* letter, double value)
{
    std::string spec;
    for (const wchar_t* p = start; p <= letter; ++p)
        spec += static_cast<char>(*p); // only %, digits, '.', 'l' and 'f' get here
    int length = std::snprintf(nullptr, 0, spec.c_str(), value);
    if (length <= 0)
        return;
    std::string text(static_cast<size_t>(length) + 1, '\0');
    std::snprintf(text.data(), text.size(), spec.c_str(), value);
    for (int i = 0; i < length && !out.fFull(); ++i)
        out.fPut(static_cast<wchar_t>(static_cast<unsigned char>(text[i])));
}
} // namespace

int fFormatW(wchar_t* buffer, size_t size, const wchar_t* format, va_list arguments)
{
    if (size == 0 || !buffer)
        return 0;
    BOUNDED_OUTPUT out(buffer, size);
    const wchar_t* p = format ? format : L"";
    while (*p && !out.fFull())
    {
        if (*p != L'%')
        {
            out.fPut(*p++);
            continue;
        }
        const wchar_t* start = p++;
        if (*p == L'%')
        {
            out.fPut(L'%');
            ++p;
            continue;
        }
        CONVERSION conversion;
        if (!fReadConversion(p, conversion))
            break;
        switch (conversion.m_letter)
        {
        case L's':
            fWriteString(out, conversion, va_arg(arguments, const wchar_t*));
            break;
        case L'd':
        case L'i':
            fWriteInt(out, conversion, va_arg(arguments, int));
            break;
        case L'f':
            fWriteFloat(out, start, p, va_arg(arguments, double));
            break;
        default:
            out.fPut(conversion.m_letter); // unsupported: the letter as plain text
            break;
        }
        ++p;
    }
    return out.fFinish();
}

int fPrintW(wchar_t* buffer, size_t size, const wchar_t* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    int written = fFormatW(buffer, size, format, arguments);
    va_end(arguments);
    return written;
}
} // namespace KEL
