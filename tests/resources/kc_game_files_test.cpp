/*
 * Tests the game service's file methods against real folders: existence checks, the resources
 * folder, the forwarders to the resource loader, and the settings file kept under the user's
 * Documents folder. The GAME_FILES fixture points the global kcGAME_RESOURCE_LOADER at a loader it
 * owns, so every KC_GAME forwarder lands on m_loader, and it clears that global before the base
 * fixture tears down. GAME_CONFIG also deletes the settings folder before each test. Its tests
 * read back the written bytes and list the folder to check what a save or load leaves behind.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include <pugixml.hpp>

#include "engine/core/kc_callback.h"
#include "engine/core/kc_result.h"
#include "engine/resources/kc_repository.h"
#include "engine/resources/kc_resource_loader.h"
#include "engine/resources/ks_resource.h"
#include "engine/service/kc_game.h"
#include "resources_fixture.h"
#include "support/test_support.h"

using namespace KEL;
using namespace RESOURCES_TEST;

namespace
{
// A service of its own with a private loader standing in for the one fInit makes.
class GAME_FILES : public RESOURCES_FIXTURE
{
  protected:
    // A fresh service for each test, so names or a resolution changed by one test's config load do
    // not carry into the next.
    std::unique_ptr<KC_GAME> m_game;
    KC_RESOURCE_LOADER m_loader;

    void SetUp() override
    {
        RESOURCES_FIXTURE::SetUp();
        m_game = std::make_unique<KC_GAME>();
        // Set after the base SetUp, so the service's forwarders reach this loader and not whatever
        // the global held before.
        kcGAME_RESOURCE_LOADER = &m_loader;
    }

    void TearDown() override
    {
        // Cleared before the base tear-down and while m_loader still exists, so the global never
        // points at a destroyed loader.
        kcGAME_RESOURCE_LOADER = nullptr;
        RESOURCES_FIXTURE::TearDown();
    }
};

TEST_F(GAME_FILES, TheServiceReachesTheOneFileSystem)
{
    // The global the service reads must be the same object that fGetFileSystem returns.
    EXPECT_EQ(kcGAME_FILE_SYSTEM, KC_FILE_SYSTEM::fGetFileSystem());
    fWrite("cheating.txt", "");
    fWrite("data/x.xml", "<x/>");
    // fFileExists returns 1 for a file, 2 for a folder, and 0 for a missing path or a null
    // pointer, as these four checks show.
    EXPECT_EQ(m_game->fFileExists(fPath("cheating.txt").c_str()), 1);
    EXPECT_EQ(m_game->fFileExists(fPath("data").c_str()), 2);
    EXPECT_EQ(m_game->fFileExists(fPath("nothing").c_str()), 0);
    EXPECT_EQ(m_game->fFileExists(nullptr), 0);
}

TEST_F(GAME_FILES, ResourcesFolderIsTakenFromTheStartFolder)
{
    std::filesystem::path working = std::filesystem::current_path();
    // The argument is appended to m_start_folder, not to the working folder, and the working
    // folder stays where it was.
    m_game->fSetResourcesFolder("Other/");
    EXPECT_EQ(kcGAME_FILE_SYSTEM->m_resources_folder, kcGAME_FILE_SYSTEM->m_start_folder + "Other/");
    EXPECT_EQ(std::filesystem::current_path(), working);
}

TEST_F(GAME_FILES, ForwardersReachTheLoader)
{
    fWrite("data/doc.xml", "<doc/>");
    fWrite("data/sound.ogg", "OggS");
    EXPECT_EQ(m_game->fAddPlainRepository("data"), KC_RESULT_OK);
    // fAddPlainRepository registers the folder with an empty password. Registering the same folder
    // again with a password gives KC_RESULT_UNAVAILABLE, and a path that does not exist gives
    // KC_RESULT_FAIL.
    EXPECT_EQ(m_loader.fFindRepository("data")->m_password, "");
    EXPECT_EQ(m_game->fAddRepository("data", "late"), KC_RESULT_UNAVAILABLE);
    EXPECT_EQ(m_game->fAddRepository("missing", "pw"), KC_RESULT_FAIL);

    pugi::xml_document* document = m_game->fLoadXmlDoc("doc.xml");
    ASSERT_NE(document, nullptr);
    // The second load returns the same document and adds a reference. So the first free returns
    // false, the second returns true, and after that the loader holds no document under the name.
    ASSERT_EQ(m_game->fLoadXmlDoc("doc.xml"), document);
    EXPECT_FALSE(m_game->fXmlDocFree(document)) << "still held by the second load";
    EXPECT_TRUE(m_game->fXmlDocFree(document)) << "released by its last holder";
    EXPECT_EQ(m_loader.fGetLoadedXmlDoc("doc.xml"), nullptr);

    // A byte buffer loads once; asking again reports KC_RESULT_ALREADY_LOADED, and a name with no
    // file gives KC_RESULT_FAIL.
    EXPECT_EQ(m_game->fLoadByteBuffer("sound.ogg"), KC_RESULT_OK);
    EXPECT_EQ(m_game->fLoadByteBuffer("sound.ogg"), KC_RESULT_ALREADY_LOADED);
    EXPECT_EQ(m_game->fLoadByteBuffer("none.ogg"), KC_RESULT_FAIL);
    EXPECT_EQ(m_game->fLoadXmlDoc(nullptr), nullptr);
}

TEST_F(GAME_FILES, ReleasingImagesTheLoaderDoesNotHold)
{
    fWrite("data/doc.xml", "<doc/>");
    ASSERT_EQ(m_game->fAddPlainRepository("data"), KC_RESULT_OK);
    pugi::xml_document* document = m_game->fLoadXmlDoc("doc.xml");
    KS_RESOURCE* record = m_loader.fResolveName("doc.xml");
    int stranger = 0;
    // A pointer to a local int stands for a texture the loader never made. fReleaseImage returns
    // true for it and for null.
    EXPECT_TRUE(m_game->fReleaseImage(reinterpret_cast<KC_TEXTURE*>(&stranger)));
    EXPECT_TRUE(m_game->fReleaseImage(nullptr));
    // The hook drops references of image records only.
    KC_GAME::fReleaseImageHook(0);
    KC_GAME::fReleaseImageHook(reinterpret_cast<intptr_t>(&stranger));
    KC_GAME::fReleaseImageHook(reinterpret_cast<intptr_t>(document));
    // The single reference taken by fLoadXmlDoc is still there, so none of the three hook calls
    // dropped it.
    EXPECT_EQ(record->m_references, 1);
}

// The engine settings file -----------------------------------------------------

class GAME_CONFIG : public GAME_FILES
{
  protected:
    // Builds home/Documents/company/game/config.xml; the defaults are the names a fresh service
    // starts with.
    std::string fConfigPath(const std::string& company = "VortANE", const std::string& game = "VortANE Game")
    {
        return TEST_SUPPORT::fHomeFolder() + "/Documents/" + company + "/" + game + "/config.xml";
    }

    void SetUp() override
    {
        GAME_FILES::SetUp();
        // Removes the whole company folder, so each test starts with no settings file and no
        // leftover temporary file.
        std::filesystem::remove_all(TEST_SUPPORT::fHomeFolder() + "/Documents/VortANE");
    }
};

TEST_F(GAME_CONFIG, DefaultsAreWrittenUnderCompanyAndGame)
{
    // A fresh service saves a UTF-8 byte-order mark, an XML declaration and one element with the
    // game name, the company name and the default resolution of 1024 by 768.
    EXPECT_EQ(m_game->fSaveConfig(), KC_RESULT_OK);
    EXPECT_EQ(fReadFile(fConfigPath()),
              "\xEF\xBB\xBF<?xml version=\"1.0\"?>\n"
              "<vortane_settings game_name=\"VortANE Game\" company_name=\"VortANE\" "
              "resolution=\"1024 768\" />\n");
    std::vector<std::string> names;
    // The listing shows that the save leaves only config.xml in the game folder.
    KC_FILE_SYSTEM::fListFolder(TEST_SUPPORT::fHomeFolder() + "/Documents/VortANE/VortANE Game", names, false,
                                "*");
    EXPECT_EQ(names, (std::vector<std::string>{"config.xml"})) << "no temporary file is left";
}

TEST_F(GAME_CONFIG, LoadingAMissingFileWritesItAndReadsTheSameValues)
{
    // The resolution set before the load survives. The missing file is written from the current
    // values and then read back, so 800 by 600 comes out again.
    m_game->m_resolution = KC_POINT(800, 600);
    EXPECT_EQ(m_game->fLoadConfig(), KC_RESULT_OK);
    EXPECT_TRUE(std::filesystem::exists(fConfigPath()));
    EXPECT_EQ(m_game->m_game_name, "VortANE Game");
    EXPECT_EQ(m_game->m_company_name, "VortANE");
    EXPECT_EQ(m_game->fGetResolution(), KC_POINT(800, 600));
}

TEST_F(GAME_CONFIG, ValuesReadBackChangeTheNextPath)
{
    // The root element's name is not checked; only its attributes are read. The new game name
    // changes the folder that the next save writes to.
    fWriteFile(fConfigPath(), "<anything game_name=\"Vavadid\" resolution=\"1280 720\"/>");
    EXPECT_EQ(m_game->fLoadConfig(), KC_RESULT_OK);
    EXPECT_EQ(m_game->m_game_name, "Vavadid");
    // An empty folder name would put the file beside the user's own: the name stays.
    EXPECT_EQ(m_game->m_company_name, "VortANE") << "a missing attribute keeps the name";
    EXPECT_EQ(m_game->fGetResolution(), KC_POINT(1280, 720));
    EXPECT_EQ(m_game->fSaveConfig(), KC_RESULT_OK);
    EXPECT_TRUE(
        std::filesystem::exists(TEST_SUPPORT::fHomeFolder() + "/Documents/VortANE/Vavadid/config.xml"));
}

TEST_F(GAME_CONFIG, AResolutionOfOnePartIsIgnored)
{
    // "800" holds one number, so the resolution stays at the 1024 by 768 default.
    fWriteFile(fConfigPath(),
               "<vortane_settings game_name=\"VortANE Game\" company_name=\"VortANE\" resolution=\"800\"/>");
    EXPECT_EQ(m_game->fLoadConfig(), KC_RESULT_OK);
    EXPECT_EQ(m_game->fGetResolution(), KC_POINT(1024, 768));
}

TEST_F(GAME_CONFIG, ADamagedFileChangesNothingAndIsKept)
{
    // The text is cut inside an attribute, so parsing fails. The load returns KC_RESULT_FAIL,
    // changes no field, and leaves the file byte for byte as it was instead of rewriting it with
    // defaults.
    std::string damaged = "<vortane_settings game_name=\"Half";
    fWriteFile(fConfigPath(), damaged);
    EXPECT_EQ(m_game->fLoadConfig(), KC_RESULT_FAIL);
    EXPECT_EQ(m_game->m_game_name, "VortANE Game");
    EXPECT_EQ(fReadFile(fConfigPath()), damaged);
}

TEST_F(GAME_CONFIG, WithoutADocumentsFolderNothingHappens)
{
    // With HOME unset there is no Documents folder to use, so both calls fail and no file is
    // written. HOME is restored right after the two calls, before any check runs.
    std::string home = std::getenv("HOME");
    unsetenv("HOME");
    int saved = m_game->fSaveConfig();
    int loaded = m_game->fLoadConfig();
    setenv("HOME", home.c_str(), 1);
    EXPECT_EQ(saved, KC_RESULT_FAIL);
    EXPECT_EQ(loaded, KC_RESULT_FAIL);
    EXPECT_FALSE(std::filesystem::exists(fConfigPath()));
    EXPECT_EQ(m_game->m_game_name, "VortANE Game");
}

TEST_F(GAME_CONFIG, OnlyPlainFolderNamesAreTaken)
{
    // The refused names are empty, dot entries, names containing a slash, and a name with a
    // backslash. The load still succeeds but keeps both default names. "Studio.one" below shows
    // that a dot inside a name is allowed.
    const char* refused[] = {"", ".", "..", "../..", "a/b", "/abs", "back\\slash"};
    for (const char* name : refused)
    {
        fWriteFile(fConfigPath(), std::string("<vortane_settings game_name=\"") + name +
                                      "\" company_name=\"" + name + "\" resolution=\"800 600\"/>");
        EXPECT_EQ(m_game->fLoadConfig(), KC_RESULT_OK) << name;
        EXPECT_EQ(m_game->m_game_name, "VortANE Game") << name;
        EXPECT_EQ(m_game->m_company_name, "VortANE") << name;
    }
    fWriteFile(fConfigPath(), "<vortane_settings game_name=\"Game 2\" company_name=\"Studio.one\"/>");
    EXPECT_EQ(m_game->fLoadConfig(), KC_RESULT_OK);
    EXPECT_EQ(m_game->m_game_name, "Game 2");
    EXPECT_EQ(m_game->m_company_name, "Studio.one");

    // Names set by a caller are checked before anything is written.
    m_game->m_company_name = "..";
    fRaisedErrors().clear();
    // With company "..", the path would be home/Documents/../Game 2, which resolves to home/Game
    // 2. The save fails before writing anything there and raises exactly one error that mentions
    // plain folder names.
    EXPECT_EQ(m_game->fSaveConfig(), KC_RESULT_FAIL);
    EXPECT_FALSE(std::filesystem::exists(TEST_SUPPORT::fHomeFolder() + "/Game 2/config.xml"));
    ASSERT_EQ(fRaisedErrors().size(), 1u);
    EXPECT_NE(fRaisedErrors()[0].find("plain folder names"), std::string::npos) << fRaisedErrors()[0];
}

TEST_F(GAME_CONFIG, AResolutionOutOfRangeIsIgnored)
{
    // Each entry has a zero, negative or oversized part (99999999999 is also beyond a 32-bit int),
    // and each leaves 1024 by 768. The pair 16384 and 1 then shows that both values lie inside the
    // accepted range.
    const char* refused[] = {"0 0", "-5 600", "800 0", "100000 768", "1024 99999999999"};
    for (const char* resolution : refused)
    {
        fWriteFile(fConfigPath(), std::string("<vortane_settings resolution=\"") + resolution + "\"/>");
        EXPECT_EQ(m_game->fLoadConfig(), KC_RESULT_OK) << resolution;
        EXPECT_EQ(m_game->fGetResolution(), KC_POINT(1024, 768)) << resolution;
    }
    fWriteFile(fConfigPath(), "<vortane_settings resolution=\"16384 1\"/>");
    EXPECT_EQ(m_game->fLoadConfig(), KC_RESULT_OK);
    EXPECT_EQ(m_game->fGetResolution(), KC_POINT(16384, 1));
}

TEST_F(GAME_CONFIG, AWriteThatWritesNothingFailsWithItsReason)
{
    // The replaced write function returns 0 bytes on every call. The save must treat that as an
    // error, report EIO's text after "Cant save <path>: ", set kcMESSAGE to the same text, and
    // remove its temporary file. The function is reset to null at once so later writes behave
    // normally.
    KC_FILE_SYSTEM::fSetWriteFunction([](int, const void*, size_t) -> ssize_t { return 0; });
    int saved = m_game->fSaveConfig();
    KC_FILE_SYSTEM::fSetWriteFunction(nullptr);
    EXPECT_EQ(saved, KC_RESULT_FAIL);
    ASSERT_EQ(fRaisedErrors().size(), 1u);
    EXPECT_EQ(fRaisedErrors()[0].rfind("Cant save " + fConfigPath() + ": ", 0), 0u) << fRaisedErrors()[0];
    EXPECT_NE(fRaisedErrors()[0].find(std::strerror(EIO)), std::string::npos) << fRaisedErrors()[0];
    EXPECT_EQ(kcMESSAGE, fRaisedErrors()[0]);
    EXPECT_FALSE(std::filesystem::exists(fConfigPath()));
    std::vector<std::string> left;
    KC_FILE_SYSTEM::fListFolder(std::filesystem::path(fConfigPath()).parent_path(), left, false, "*");
    EXPECT_TRUE(left.empty()) << "no temporary file is left";
}

TEST_F(GAME_CONFIG, AFolderWhereTheFileShouldBeIsNamedAsSuch)
{
    // A folder created at the file's own path makes the load fail with one error saying "is a
    // folder", and no field changes.
    std::filesystem::create_directories(fConfigPath());
    EXPECT_EQ(m_game->fLoadConfig(), KC_RESULT_FAIL);
    ASSERT_EQ(fRaisedErrors().size(), 1u);
    EXPECT_NE(fRaisedErrors()[0].find("is a folder"), std::string::npos) << fRaisedErrors()[0];
    EXPECT_EQ(m_game->m_game_name, "VortANE Game");
}

TEST_F(GAME_CONFIG, ADocumentCutByANulByteIsDamaged)
{
    std::string cut = "<vortane_settings game_name=\"Cut\"/>";
    // A NUL byte after a complete element still marks the document as damaged: the load fails,
    // keeps the game name, and leaves the file untouched.
    cut += '\0';
    cut += "<more/>";
    fWriteFile(fConfigPath(), cut);
    EXPECT_EQ(m_game->fLoadConfig(), KC_RESULT_FAIL);
    EXPECT_EQ(m_game->m_game_name, "VortANE Game");
    EXPECT_EQ(fReadFile(fConfigPath()), cut);
}

TEST_F(GAME_CONFIG, TemporaryFilesOfKilledSavesAreRemoved)
{
    EXPECT_EQ(m_game->fSaveConfig(), KC_RESULT_OK);
    std::string folder = std::filesystem::path(fConfigPath()).parent_path();
    // A file named like the temporary of an interrupted save is removed by the next load.
    // config.xml.keep does not follow that naming and stays.
    fWriteFile(folder + "/.config.xml.tmp-Ab12Cd", "<vortane");
    fWriteFile(folder + "/config.xml.keep", "mine");
    EXPECT_EQ(m_game->fLoadConfig(), KC_RESULT_OK);
    std::vector<std::string> names;
    KC_FILE_SYSTEM::fListFolder(folder, names, false, "*");
    EXPECT_EQ(names, (std::vector<std::string>{"config.xml", "config.xml.keep"}));
}
} // namespace
