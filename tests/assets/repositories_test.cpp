// The repositories of the resource tree: archives open with their password and only with it,
// folders are folders, and every XML document in them parses.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include "resource_tree.h"

using namespace RESOURCE_TREE;

// Plain repositories (empty password) must be non-empty folders; the others must be zip files that
// unzip's test mode accepts under their own password only, and that unpack to at least one file.
TEST(Repositories, EachIsAnEncryptedArchiveOrAFolderAsRegistered)
{
    for (const REPOSITORY& repository : fRepositories())
    {
        std::string place = fResourcesFolder() + "/" + repository.m_name;
        // Tags every failure below with the repository's name, since one test runs all of them.
        SCOPED_TRACE(repository.m_name);
        if (repository.m_password.empty())
        {
            EXPECT_TRUE(std::filesystem::is_directory(place));
            // Counts only regular files directly inside, so a folder holding nothing but
            // subfolders fails.
            EXPECT_FALSE(fListFiles(place).empty());
            continue;
        }
        ASSERT_TRUE(std::filesystem::is_regular_file(place));
        std::string bytes = fReadFile(place);
        // ASSERT ends the test for a file shorter than four bytes, before substr reads its
        // signature.
        ASSERT_GE(bytes.size(), 4u);
        EXPECT_EQ(bytes.substr(0, 4), std::string("PK\x03\x04", 4))
            << "a repository archive is recognised by its signature";
        // unzip -t checks every member without extracting, -qq silences it and -P passes the
        // password; only exit status 0 counts as success.
        EXPECT_EQ(fRun({"unzip", "-tqq", "-P", repository.m_password, place}), 0)
            << "opens with its password";
        EXPECT_NE(fRun({"unzip", "-tqq", "-P", repository.m_password + "x", place}), 0)
            << "a wrong password fails";
        EXPECT_NE(fRun({"unzip", "-tqq", "-P", "947x", place}), 0) << "another repository's password fails";
        // For an archive this first unpacks it into its cached temporary folder.
        EXPECT_FALSE(fListFiles(fFilesOf(repository.m_name)).empty());
    }
}

TEST(Repositories, ArchiveMembersLieAtTheTopExceptTheLevelPictures)
{
    // Members of a passworded repository are found by their full listed name. Only the level
    // pictures carry folder parts, because the levels screen asks for "bgnd/Levels/<pack>/<level>.png".
    const std::regex levelPicture("bgnd/Levels/[1-6]/([1-9]|1[0-9]|20)\\.png");
    // Counts the members with folder parts; 6 packs of 20 levels make the 120 expected below.
    int levelPictures = 0;
    for (const REPOSITORY& repository : fRepositories())
    {
        if (repository.m_password.empty())
            continue;
        for (const std::string& name : fListFilesBelow(fFilesOf(repository.m_name)))
        {
            // fListFilesBelow names members with "/" separators, so a name without one lies at the
            // archive's top.
            if (name.find('/') == std::string::npos)
                continue;
            EXPECT_TRUE(std::regex_match(name, levelPicture)) << repository.m_name << ": " << name;
            EXPECT_EQ(repository.m_name, "data/btns") << name;
            ++levelPictures;
        }
    }
    EXPECT_EQ(levelPictures, 120);
}

TEST(Repositories, MainRepositoryHoldsGameXmlNamingAnExistingLocalisation)
{
    pugi::xml_document game;
    ASSERT_TRUE(fLoadXml(game, fResourcesFolder() + "/game.xml"));
    // Reads the value attribute of the lang child of the root element; a missing node yields an
    // empty string, which fails both checks.
    std::string value = game.first_child().child("lang").attribute("value").as_string();
    EXPECT_EQ(value, "en");
    EXPECT_TRUE(std::filesystem::exists(fResourcesFolder() + "/data/localization/" + value));
}

TEST(Repositories, EveryXmlDocumentParses)
{
    int documents = 0;
    // Only files directly in these folders are read: Resources itself and each repository's
    // folder, unpacked for archives.
    std::vector<std::string> folders = {fResourcesFolder()};
    for (const REPOSITORY& repository : fRepositories())
        folders.push_back(fFilesOf(repository.m_name));
    for (const std::string& folder : folders)
        for (const std::string& name : fListFiles(folder))
        {
            std::string extension = std::filesystem::path(name).extension().string();
            // .fnt font descriptions are XML as well and are parsed the same way.
            if (extension != ".xml" && extension != ".fnt")
                continue;
            pugi::xml_document document;
            pugi::xml_parse_result result = fLoadXml(document, folder + "/" + name);
            EXPECT_TRUE(result) << folder << "/" << name << ": " << result.description();
            EXPECT_TRUE(document.first_child()) << name;
            ++documents;
        }
    EXPECT_GE(documents, 120 + 10);
}
