// The text of a message box is broken into lines before SDL shows it: SDL's
// X11 box is as wide as its longest line and would run off the screen.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/platform/kc_platform.h"

namespace
{
// Splits on '\n' with getline, so a trailing newline adds no empty last line and empty text gives
// no lines at all.
std::vector<std::string> fLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);)
        lines.push_back(line);
    return lines;
}

// Counts UTF-8 characters by skipping continuation bytes (top bits 10): "é" is C3 A9, where C3
// counts and A9 & 0xC0 == 0x80 does not, so it counts as one.
size_t fCharacters(const std::string& text)
{
    size_t count = 0;
    for (unsigned char byte : text)
        count += (byte & 0xC0) != 0x80;
    return count;
}

// One row of the table: m_name is printed when the row fails, m_columns is the limit in
// characters, and m_wrapped is the expected text with '\n' at each break.
struct WRAP_CASE
{
    const char* m_name;
    std::string m_text;
    size_t m_columns;
    std::string m_wrapped;
};

TEST(MessageTextTest, LinesBreakAtSpacesAndLongWordsAfterASlash)
{
    // In the UTF-8 rows "ééé éé" is 11 bytes but 6 characters, so a limit of 5 breaks at the
    // space. The path row has no space inside "/home/player/games/Resources/", so it breaks after
    // each slash instead.
    const WRAP_CASE cases[] = {
        {"short text stays", "Resource not found", 20, "Resource not found"},
        {"a line exactly full", "abcd efgh", 9, "abcd efgh"},
        {"breaks at the last space that fits", "one two three four", 9, "one two\nthree\nfour"},
        {"line breaks stay and each line wraps", "aaa bbb\nccc ddd eee", 7, "aaa bbb\nccc ddd\neee"},
        {"runs of spaces fold", "aaa   bbb", 20, "aaa bbb"},
        {"a path breaks between folders", "in /home/player/games/Resources/ now", 12,
         "in\n/home/\nplayer/\ngames/\nResources/\nnow"},
        {"a word without a slash is cut at the limit", "abcdefghij", 4, "abcd\nefgh\nij"},
        {"characters, not bytes", "\xc3\xa9\xc3\xa9\xc3\xa9 \xc3\xa9\xc3\xa9", 5,
         "\xc3\xa9\xc3\xa9\xc3\xa9\n\xc3\xa9\xc3\xa9"},
        {"a long UTF-8 word is never cut inside a character", "\xd0\xb6\xd0\xb6\xd0\xb6", 2,
         "\xd0\xb6\xd0\xb6\n\xd0\xb6"},
        {"no limit leaves the text", "a b c", 0, "a b c"},
    };
    // The row's name goes into the failure message, so a failing case can be told apart from the
    // others.
    for (const WRAP_CASE& wrap : cases)
        EXPECT_EQ(KEL::fWrapMessageText(wrap.m_text, wrap.m_columns), wrap.m_wrapped) << wrap.m_name;
}

TEST(MessageTextTest, AWrappedSentenceFitsTheBoxAndKeepsEveryWord)
{
    const std::string text =
        "The game's resources are missing: there is no \"game.xml\" in "
        "/home/a-rather-long-user-name/src/vavadid-mahjong-checkout/build/Resources/. "
        "Make them with scripts/play, or with \"cmake --build build --target resources\".";
    // The text is far longer than one line of the box, so the result must hold several lines.
    const std::string wrapped = KEL::fWrapMessageText(text, KEL::kcMESSAGE_BOX_COLUMNS);
    const std::vector<std::string> lines = fLines(wrapped);
    // More than two lines shows the text was really broken, not just passed through.
    EXPECT_GT(lines.size(), 2u);
    // Lines are measured in characters, as the limit is, not in bytes.
    for (const std::string& line : lines)
        EXPECT_LE(fCharacters(line), KEL::kcMESSAGE_BOX_COLUMNS) << line;
    // Joined again, the lines give the text back: the breaks replace spaces or cut a path.
    std::string joined;
    // Rejoining undoes each break: after a line ending in '/', the next is appended directly
    // because the break cut a path. Otherwise one space restores the space the break replaced.
    // This holds because the text has only single spaces between words.
    for (const std::string& line : lines)
        joined += joined.empty() || joined.back() == '/' ? line : " " + line;
    EXPECT_EQ(joined, text);
}
} // namespace
