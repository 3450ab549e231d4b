// The localised texts read out of a string table: first row wins, missing
// keys, the credits list and its end, both language columns, and UTF-8 decoded
// to whole code points.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "engine/resources/kc_string_table.h"
#include "game/screens/localised_texts.h"

namespace
{
// An XML Spreadsheet 2003 document with one row per {key, English, Russian}.
std::string fWorkbook(const std::vector<std::vector<std::string>>& rows)
{
    // The cells are appended in the order given, so a row {key, English, Russian} puts the key in
    // the first cell, English in the second and Russian in the third; fRead passes 1 and
    // value_column to fLoad against that order.
    std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?><Workbook><Worksheet><Table>";
    for (const auto& row : rows)
    {
        xml += "<Row>";
        for (const auto& cell : row)
            xml += "<Cell><Data>" + cell + "</Data></Cell>";
        xml += "</Row>";
    }
    return xml + "</Table></Worksheet></Workbook>";
}

class LocalisedTextsTest : public testing::Test
{
  protected:
    // value_column defaults to 2, the English cell; 3 reads the Russian one. A workbook that fails
    // to parse is reported, but the read still goes on.
    LOCALISED_TEXTS fRead(const std::vector<std::vector<std::string>>& rows, int value_column = 2)
    {
        pugi::xml_document document;
        EXPECT_TRUE(document.load_string(fWorkbook(rows).c_str()));
        // The table is the fixture's member, so each fRead loads into the same object; a test that
        // reads twice resets it in between.
        m_table.fLoad(&document, 1, value_column);
        LOCALISED_TEXTS texts;
        texts.fRead(&m_table);
        return texts;
    }
    KEL::KC_STRING_TABLE m_table;
};

TEST_F(LocalisedTextsTest, TheFirstOfTwoRowsWithOneKeyWins)
{
    LOCALISED_TEXTS texts =
        fRead({{"key", "English", "Russian"}, {"quit", "Quit", "Выход"}, {"quit", "Leave", "Уйти"}});
    // The second quit row ("Leave") is passed over: the earlier row for a key is the one kept.
    EXPECT_EQ(texts.m_texts[3], L"Quit");
}

TEST_F(LocalisedTextsTest, AMissingKeyReadsNotFoundInTextsAndMaps)
{
    LOCALISED_TEXTS texts = fRead({{"Novice", "Novice", "Новичок"}});
    EXPECT_EQ(texts.m_texts[0], L"not found");
    EXPECT_EQ(texts.m_rank_titles["Novice"], L"Novice");
    EXPECT_EQ(texts.m_rank_titles["Expert"], L"not found");
    EXPECT_EQ(texts.m_pack_names["Azure Dragon"], L"not found");
    // Each map has six entries whether or not the table held their keys.
    EXPECT_EQ(texts.m_rank_titles.size(), 6u);
    EXPECT_EQ(texts.m_pack_names.size(), 6u);
}

TEST_F(LocalisedTextsTest, NoTableAtAllGivesEveryTextNotFoundAndNoCredits)
{
    LOCALISED_TEXTS texts;
    // A null table is accepted: every slot reads the not-found text and no credits are built.
    texts.fRead(nullptr);
    for (const std::wstring& text : texts.m_texts)
        EXPECT_EQ(text, L"not found");
    EXPECT_TRUE(texts.m_credits.empty());
}

TEST_F(LocalisedTextsTest, CreditsTakeTheFirstKindPresentAndEndAtTheFirstGap)
{
    // Trace: credits_1 has a plain and a _b row, and the plain one is taken as kind 1. credits_2
    // has only _b, so it is kind 2. credits_3 has only _company, so it is kind 3. credits_4 is
    // absent, so the list stops and credits_5 is never read.
    LOCALISED_TEXTS texts = fRead({{"credits_1", "One", "1"},
                                   {"credits_1_b", "One bold", "1"},
                                   {"credits_2_b", "Two", "2"},
                                   {"credits_3_company", "Three", "3"},
                                   {"credits_5", "Five", "5"}});
    ASSERT_EQ(texts.m_credits.size(), 3u);
    EXPECT_EQ(texts.m_credits[0].kind, 1);
    EXPECT_EQ(texts.m_credits[0].text, L"One");
    EXPECT_EQ(texts.m_credits[1].kind, 2);
    EXPECT_EQ(texts.m_credits[2].kind, 3);
    EXPECT_EQ(texts.m_credits[2].text, L"Three");
}

TEST_F(LocalisedTextsTest, ACreditValueThatReadsNotFoundEndsTheList)
{
    // A value that literally reads "not found" counts as a gap, so credits_3 is never reached.
    LOCALISED_TEXTS texts = fRead({{"credits_1", "One"}, {"credits_2", "not found"}, {"credits_3", "Three"}});
    EXPECT_EQ(texts.m_credits.size(), 1u);
}

TEST_F(LocalisedTextsTest, EachLanguageReadsItsOwnColumnDecodedToWholeCodePoints)
{
    const std::vector<std::vector<std::string>> rows = {{"quit", "Quit", "Выход"},
                                                        {"page", "Pagé", "🀄 tile"}};
    LOCALISED_TEXTS english = fRead(rows, 2);
    EXPECT_EQ(english.m_texts[3], L"Quit");
    EXPECT_EQ(english.m_texts[0], L"Pag\u00E9");
    KEL::KC_STRING_TABLE second;
    // Reset so that the Russian load starts on an empty table.
    m_table = KEL::KC_STRING_TABLE();
    LOCALISED_TEXTS russian = fRead(rows, 3);
    EXPECT_EQ(russian.m_texts[3], L"\u0412\u044B\u0445\u043E\u0434");
    // A character beyond the 16-bit plane is one wide character, not a surrogate pair.
    ASSERT_EQ(sizeof(wchar_t), 4u);
    ASSERT_FALSE(russian.m_texts[0].empty());
    EXPECT_EQ(static_cast<uint32_t>(russian.m_texts[0][0]), 0x1F004u);
    // The mahjong tile, a blank and the four letters of "tile" make 6 wide characters; a surrogate
    // pair would make it 7.
    EXPECT_EQ(russian.m_texts[0].size(), 6u);
}

TEST_F(LocalisedTextsTest, ARowShorterThanTheLanguageColumnReadsValueNotLoaded)
{
    // A key whose row lacks the asked-for cell reads differently from a key that is missing
    // altogether.
    LOCALISED_TEXTS texts = fRead({{"quit", "Quit"}}, 3);
    EXPECT_EQ(texts.m_texts[3], L"Value not loaded");
}

TEST(LocalisedTextNumber, OnlyTheExpectedPlaceholderIsReplaced)
{
    EXPECT_EQ(LOCALISED_TEXTS::fWithNumber(L"Page %i/2", 2), L"Page 2/2");
    // The literal "100% ", %s and %n stay as they are; only %i takes the 7.
    EXPECT_EQ(LOCALISED_TEXTS::fWithNumber(L"100% %s %n %i", 7), L"100% %s %n 7");
    // Even other integer formats such as %d and %x are left untouched.
    EXPECT_EQ(LOCALISED_TEXTS::fWithNumber(L"%d %x", 7), L"%d %x");
}

TEST(LocalisedTextWide, InvalidUtf8NeverReadsPastTheText)
{
    // 0xE2 opens a three-byte sequence, but only one continuation byte follows before the
    // terminator.
    const char broken[] = {'A', static_cast<char>(0xE2), static_cast<char>(0x82), 0};
    std::wstring text = LOCALISED_TEXTS::fToWide(broken);
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text[0], L'A');
    EXPECT_EQ(LOCALISED_TEXTS::fToWide(nullptr), L"");
}
} // namespace
