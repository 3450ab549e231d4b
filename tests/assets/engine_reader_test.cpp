// The resource tree through the engine's own readers: its ZIP archive reader opens every
// passworded repository with its password and only with it, and its string table reads
// strings.xml in both language columns.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "built_tree_fixture.h"
#include "engine/core/kc_result.h"
#include "engine/resources/kc_file_system.h"
#include "engine/resources/kc_resource_loader.h"
#include "engine/resources/kc_string_table.h"
#include "engine/resources/kc_zip_archive.h"
#include "resource_tree.h"

using namespace RESOURCE_TREE;

// Only repositories with a password are checked here, as ZIP archives. For each one, the sorted
// member list must equal the files below its extracted folder. Every member must read with the
// password (result 1) and match its loose file byte for byte. The same member read with the
// password plus a trailing "!" must give -1.
TEST(EngineReader, EveryArchiveMemberReadsWithItsPasswordAndOnlyWithIt)
{
    for (const REPOSITORY& repository : fRepositories())
    {
        if (repository.m_password.empty())
            continue;
        std::string path = fResourcesFolder() + "/" + repository.m_name;
        EXPECT_EQ(KEL::KC_FILE_SYSTEM::fIsArchive(path), KEL::KC_FILE_SYSTEM::SIGNATURE_ZIP)
            << repository.m_name;
        KEL::KC_ZIP_ARCHIVE archive(path);
        ASSERT_TRUE(archive.fIsOpen()) << repository.m_name;
        std::vector<std::string> names;
        archive.fListMembers(names);
        // Sorting makes the comparison independent of the order the archive stores its members in.
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, fListFilesBelow(fFilesOf(repository.m_name))) << repository.m_name;
        for (const std::string& name : names)
        {
            // The reader hands back a buffer that this test releases with std::free, so each read
            // is followed by a free.
            char* bytes = nullptr;
            int32_t size = 0;
            ASSERT_EQ(archive.fReadMember(name, repository.m_password, bytes, size), 1)
                << repository.m_name << " " << name;
            EXPECT_EQ(std::string(bytes, size), fReadFile(fFilesOf(repository.m_name) + "/" + name)) << name;
            std::free(bytes);
            // Resetting to nullptr before the wrong-password read means the free after it releases
            // only what that second call left there, never the first buffer again.
            bytes = nullptr;
            EXPECT_EQ(archive.fReadMember(name, repository.m_password + "!", bytes, size), -1) << name;
            std::free(bytes);
        }
    }
}

// The last two arguments pick the columns: the key comes from column 1, and the value from column
// 2 for English or column 3 for Russian. Each load must report more than 150 entries.
TEST(EngineReader, StringTableReadsBothLanguageColumns)
{
    pugi::xml_document document;
    ASSERT_TRUE(fLoadXml(document, fFilesOf("data/localization/en") + "/strings.xml"));
    KEL::KC_STRING_TABLE english, russian;
    EXPECT_GT(english.fLoad(&document, 1, 2), 150);
    EXPECT_GT(russian.fLoad(&document, 1, 3), 150);
    EXPECT_STREQ(english.fGetValue("options"), "Options");
    EXPECT_STREQ(russian.fGetValue("options"), "Настройки");
    EXPECT_STREQ(english.fGetValue("regular_font_fnt"), "font_regular.fnt");
    // The header row is loaded like any other, so its first cell "key" maps to the English
    // column's heading.
    EXPECT_STREQ(english.fGetValue("key"), "English") << "the header row is the first row";
    // "not found" and "Value not loaded" are the texts compared against to tell that a key failed
    // to resolve.
    EXPECT_STRNE(english.fGetValue("tut10"), "not found");
    EXPECT_STRNE(russian.fGetValue("Grand Master"), "Value not loaded");
}

// The registrations follow the game's start order. Afterwards every XML, font description and byte
// resource the game names must resolve by its bare name, whichever repository holds it.
TEST_F(BUILT_TREE, TheGameRegistrationsFindEveryResourceByItsName)
{
    KEL::KC_RESOURCE_LOADER loader;
    // A name that is not among the repositories gets an empty password, which is how plain folders
    // are registered.
    auto password = [](const std::string& name)
    {
        for (const REPOSITORY& repository : fRepositories())
            if (repository.m_name == name)
                return repository.m_password;
        return std::string();
    };
    // The order of the game's start: constants, plain folders, localisation, sounds, the manager's eight.
    EXPECT_EQ(loader.fAddRepository("XML/config", password("XML/config").c_str()), KEL::KC_RESULT_OK);
    EXPECT_EQ(loader.fAddRepository("", ""), KEL::KC_RESULT_OK);
    for (const char* plain : {"data/fonts", "data/surfaces"})
        EXPECT_EQ(loader.fAddRepository(plain, ""), KEL::KC_RESULT_OK) << plain;
    // Localisation is registered with a password written out here rather than looked up through
    // the helper.
    EXPECT_EQ(loader.fAddRepository("data/localization/en", "PebbleFromOrchid"), KEL::KC_RESULT_OK);
    EXPECT_EQ(loader.fAddRepository("data/audio", password("data/audio").c_str()), KEL::KC_RESULT_OK);
    for (const char* name : {"XML/levels", "data/tiles", "data/btns", "data/particles"})
        EXPECT_EQ(loader.fAddRepository(name, password(name).c_str()), KEL::KC_RESULT_OK) << name;
    // data/fonts was already registered as a plain folder above, so registering it again, even
    // with a password, must report KC_RESULT_UNAVAILABLE.
    EXPECT_EQ(loader.fAddRepository("data/fonts", "hjkhjkmTTWPQZAX591603#@!(*)pplexmvbroZXCVBNM&)#!$"),
              KEL::KC_RESULT_UNAVAILABLE)
        << "the second registration of a plain folder changes nothing";

    // The .fnt descriptions are XML as well, so they load through fLoadXmlDoc like the level and
    // config files. Each must parse to a document with at least one child.
    for (const char* document :
         {"consts.xml", "fx_params.xml", "balance.xml", "tiles.xml", "default_player.xml", "game.xml",
          "strings.xml", "music.xml", "pk1lv1.xml", "pk6lv20.xml", "TrebuchetMSREGULAR.fnt",
          "font_regular.fnt", "font_bold.fnt", "font_big.fnt", "petals.xml", "sparkles.xml"})
    {
        pugi::xml_document* parsed = loader.fLoadXmlDoc(document);
        ASSERT_NE(parsed, nullptr) << document;
        EXPECT_TRUE(parsed->first_child()) << document;
    }
    // A name can be qualified as "repository file", with a space between them. Here the constants
    // document is fetched from XML/config, and its FPS_LIMIT must read 60.
    EXPECT_EQ(
        loader.fLoadXmlDoc("XML/config consts.xml")->child("vavadid_consts").attribute("FPS_LIMIT").as_int(),
        60);
    // Byte resources are loaded first and only then fetched, and a loaded name must give a
    // non-null buffer.
    for (const char* bytes :
         {"tile_collapse.ogg", "track04.ogg", "tileset2.png", "Board.png", "GUI_menu_button.png",
          "font_bold_stroke_0.png", "Bonus_progres.png", "spark.png"})
    {
        EXPECT_EQ(loader.fLoadByteBuffer(bytes), KEL::KC_RESULT_OK) << bytes;
        EXPECT_NE(loader.fGetByteBuffer(bytes), nullptr) << bytes;
    }
}
