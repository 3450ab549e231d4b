/*
 * Tests the resource loader without a renderer. It covers how names resolve to records across the
 * main repository and named folders or ZIP archives, and how registration refuses an archive and
 * gives the reason. It also covers how byte buffers and XML documents are loaded, shared, counted
 * and freed. Records are KS_RESOURCE entries held by m_main or by a repository: loads add
 * references, fXmlDocFree and fDropObjectReference take them back, and fFreeUnreferenced releases
 * records nobody holds. Failures go to a message box, to the error hook collected by
 * fRaisedErrors, or to both. The last tests check that each unusable resource is told once, and
 * that a caller passing KC_CALLER_TELLS gets the reason from fLastFailure instead.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include <sys/stat.h>
#include <unistd.h>

#include <pugixml.hpp>

#include "engine/core/kc_callback.h"
#include "engine/core/kc_result.h"
#include "engine/resources/kc_repository.h"
#include "engine/resources/kc_resource_loader.h"
#include "engine/resources/ks_resource.h"
#include "resources_fixture.h"
#include "support/test_support.h"

using namespace KEL;
using namespace RESOURCES_TEST;
using TEST_SUPPORT::fMessageBoxes;

namespace
{
class LOADER : public RESOURCES_FIXTURE
{
  protected:
    KC_RESOURCE_LOADER m_loader;

    // Each message box shown so far as "caption|text".
    static std::vector<std::string> fBoxes()
    {
        // Joining caption and text with "|" lets one vector comparison check both fields and their
        // order.
        std::vector<std::string> boxes;
        for (const auto& box : fMessageBoxes())
            boxes.push_back(box.m_caption + "|" + box.m_text);
        return boxes;
    }

    std::string fBytesOf(const std::string& name)
    {
        KS_RESOURCE* record = m_loader.fResolveName(name);
        // A missing record, or one holding something other than a loaded byte buffer, reads as
        // "<not loaded>". A test can therefore tell an unloaded record from an empty buffer.
        if (!record || !record->fIsLoadedByteBuffer())
            return "<not loaded>";
        // Copies m_size bytes, which includes the zero a folder load appends. That is why some
        // expected strings below are built with an explicit length one past their text.
        return std::string(static_cast<char*>(record->m_object), static_cast<size_t>(record->m_size));
    }
};

// Resources: a.png directly inside, folder ui with a.png and b.png, folder more with b.png.
class LOOKUP : public LOADER
{
  protected:
    void SetUp() override
    {
        LOADER::SetUp();
        // "zz a.png" is a file whose name contains a blank; it shows that an unknown prefix leaves
        // the whole text as the name. Both null and empty passwords register.
        fWrite("a.png", "main a");
        fWrite("zz a.png", "main zz");
        fWrite("ui/a.png", "ui a");
        fWrite("ui/b.png", "ui b");
        fWrite("more/b.png", "more b");
        ASSERT_EQ(m_loader.fAddRepository("", nullptr), KC_RESULT_OK);
        ASSERT_EQ(m_loader.fAddRepository("ui", ""), KC_RESULT_OK);
        ASSERT_EQ(m_loader.fAddRepository("more", nullptr), KC_RESULT_OK);
    }
};

TEST_F(LOOKUP, MainRepositoryFirstThenRegistrationOrder)
{
    // a.png is in the main repository and in ui, and the main record wins. b.png is in ui and in
    // more, and ui wins because it was registered first.
    KS_RESOURCE* a = m_loader.fFindEntry("a.png");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a, m_loader.m_main["a.png"]);
    EXPECT_EQ(a->m_folder, "");
    KS_RESOURCE* b = m_loader.fFindEntry("b.png");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->m_folder, "ui");
    EXPECT_EQ(m_loader.fFindEntry("B.png"), nullptr) << "names are case-sensitive";
    EXPECT_EQ(m_loader.fFindEntry("c.png"), nullptr);
}

TEST_F(LOOKUP, RepositoryAndNameWithOneBlank)
{
    // With a known repository before the blank, only that repository is searched, so "ui a.png"
    // and "a.png" are different records.
    KS_RESOURCE* uiA = m_loader.fResolveName("ui a.png");
    ASSERT_NE(uiA, nullptr);
    EXPECT_EQ(uiA->m_folder, "ui");
    EXPECT_NE(uiA, m_loader.fResolveName("a.png"));
    EXPECT_EQ(m_loader.fResolveName("more b.png")->m_folder, "more");
    // A known repository is the only one searched.
    EXPECT_EQ(m_loader.fResolveName("more a.png"), nullptr);
    // An unknown repository makes the whole text a plain name.
    KS_RESOURCE* plain = m_loader.fResolveName("zz a.png");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain, m_loader.m_main["zz a.png"]);
    EXPECT_EQ(m_loader.fResolveName("yy a.png"), nullptr);
    // Two blanks find nothing.
    EXPECT_EQ(m_loader.fResolveName("ui a.png x"), nullptr);
    EXPECT_EQ(m_loader.fResolveName("ui  a.png"), nullptr);
    EXPECT_EQ(m_loader.fResolveName(""), nullptr);
}

TEST_F(LOOKUP, ByteBuffersComeFromTheResolvedRecord)
{
    // Each buffer is read from the record its name resolves to. "b.png" resolves to ui, so the
    // record in more stays unloaded.
    EXPECT_EQ(m_loader.fLoadByteBuffer("a.png"), KC_RESULT_OK);
    EXPECT_EQ(m_loader.fLoadByteBuffer("ui a.png"), KC_RESULT_OK);
    EXPECT_EQ(m_loader.fLoadByteBuffer("b.png"), KC_RESULT_OK);
    // "main a" is six characters, and the buffer holds seven because of the appended zero.
    EXPECT_EQ(fBytesOf("a.png"), std::string("main a", 7));
    EXPECT_EQ(fBytesOf("ui a.png"), std::string("ui a", 5));
    EXPECT_EQ(fBytesOf("b.png"), std::string("ui b", 5));
    EXPECT_EQ(fBytesOf("more b.png"), "<not loaded>");
}

TEST_F(LOOKUP, ImageNamesThatFindNothing)
{
    // Of the four misses, only the plain name and the name inside a known repository show boxes.
    // The unknown prefix "zz" and the second blank stay silent.
    m_loader.fLoadImage("c.png");
    m_loader.fLoadImage("ui c.png");
    m_loader.fLoadImage("zz c.png");
    m_loader.fLoadImage("ui a.png b");
    EXPECT_EQ(fBoxes(), (std::vector<std::string>{"No resource|c.png", "Not find|c.png"}));
}

TEST_F(LOADER, RegistrationFailures)
{
    fWrite("only/sub/x.txt", "");
    fWrite("picture.png", std::string("\x89PNG\r\n\x1a\n", 8));
    fWrite("XML/levels", "pk1lv1.xml was meant to be in here");
    fWrite("pack.rar", "Rar!\x1a\x07\x00 and more");
    fWrite("empty", "");
    // A valid ZIP archive of no member: its end record alone, 22 bytes.
    fWrite("nothing.zip", std::string("PK\x05\x06", 4) + std::string(18, '\0'));
    // Neither would ever end a read: both are refused before they are opened.
    ASSERT_EQ(mkfifo(fPath("pipe").c_str(), 0600), 0);
    ASSERT_EQ(symlink("/dev/zero", fPath("zero").c_str()), 0);
    // A null name, a missing path, and a folder holding only a subfolder fail just like the files
    // that are not ZIP archives.
    EXPECT_EQ(m_loader.fAddRepository(nullptr, "pw"), KC_RESULT_FAIL);
    EXPECT_EQ(m_loader.fAddRepository("missing", "pw"), KC_RESULT_FAIL);
    EXPECT_EQ(m_loader.fAddRepository("only", ""), KC_RESULT_FAIL);
    EXPECT_EQ(m_loader.fAddRepository("picture.png", "pw"), KC_RESULT_FAIL);
    EXPECT_EQ(m_loader.fAddRepository("XML/levels", "pw"), KC_RESULT_FAIL);
    EXPECT_EQ(m_loader.fAddRepository("pack.rar", "pw"), KC_RESULT_FAIL);
    EXPECT_EQ(m_loader.fAddRepository("empty", ""), KC_RESULT_FAIL);
    EXPECT_EQ(m_loader.fAddRepository("nothing.zip", "pw"), KC_RESULT_FAIL);
    EXPECT_EQ(m_loader.fAddRepository("pipe", "pw"), KC_RESULT_FAIL);
    EXPECT_EQ(m_loader.fAddRepository("zero", "pw"), KC_RESULT_FAIL);
    // No refused registration leaves a repository behind.
    EXPECT_TRUE(m_loader.m_repositories.empty());
    // A file that is no ZIP archive is named at once, with the reason, not
    // later as a resource that cannot be found: in the loader's box, and to
    // the error hook.
    const std::vector<std::pair<std::string, std::string>> refused = {
        {"picture.png", "a PNG image, not a ZIP archive"},
        {"XML/levels", "not a ZIP archive (no ZIP signature)"},
        {"pack.rar", "a RAR archive, not a ZIP archive"},
        {"empty", "not a ZIP archive (no ZIP signature)"},
        {"nothing.zip", "the archive holds no file"},
        {"pipe", fPath("pipe") + " is not a regular file (it is a named pipe)"},
        {"zero", fPath("zero") + " is not a regular file (it is a device)"}};
    std::vector<std::string> boxes, raised;
    for (const auto& [archive, why] : refused)
    {
        // Each refusal gives one box, captioned "Cant load content ", with the archive and reason
        // as text, and one error-hook report. The pipe and device reasons name the full path; the
        // others use the name as given.
        boxes.push_back("Cant load content |" + archive + "\n" + why);
        raised.push_back("Cant register archive " + archive + ": " + why);
    }
    EXPECT_EQ(fBoxes(), boxes);
    EXPECT_EQ(fRaisedErrors(), raised);
    // Registered again (the sounds and the music each register the audio
    // archive), a refused archive is not told again.
    EXPECT_EQ(m_loader.fAddRepository("XML/levels", "pw"), KC_RESULT_FAIL);
    // The list of boxes is unchanged, so the repeat showed nothing.
    EXPECT_EQ(fBoxes(), boxes);
}

TEST_F(LOADER, EmptyResourcesFolderHasNoMainRepository)
{
    // With nothing written, registering the empty name (the main repository) fails.
    EXPECT_EQ(m_loader.fAddRepository("", ""), KC_RESULT_FAIL);
}

TEST_F(LOADER, SecondRegistrationWithTheSameCountIsRefusedAndKeepsTheFirstPassword)
{
    fWrite("src/one.txt", "first");
    fWrite("src/two.txt", "second");
    // The archive is made with password "one". The second registration, with the same member count
    // and another password, is refused, so records keep key "one" and members still decrypt.
    ASSERT_TRUE(fZip(fPath("src"), "../pack.zip", "-P one", {"one.txt", "two.txt"}));
    ASSERT_EQ(m_loader.fAddRepository("pack.zip", "one"), KC_RESULT_OK);
    EXPECT_EQ(m_loader.fAddRepository("pack.zip", "two"), KC_RESULT_UNAVAILABLE);
    ASSERT_EQ(m_loader.m_repositories.size(), 1u);
    EXPECT_EQ(m_loader.m_repositories[0]->m_password, "one");
    EXPECT_EQ(m_loader.fResolveName("pack.zip one.txt")->m_key, "one");
    EXPECT_EQ(m_loader.fLoadByteBuffer("pack.zip two.txt"), KC_RESULT_OK);
    EXPECT_EQ(fBytesOf("two.txt"), "second");
}

TEST_F(LOADER, FolderRegisteredPlainThenWithAPasswordKeepsEmptyKeys)
{
    fWrite("data/fonts/a.fnt", "a");
    ASSERT_EQ(m_loader.fAddRepository("data/fonts", ""), KC_RESULT_OK);
    // A folder behaves the same way: the later password is refused, and records keep the empty key
    // from the first registration.
    EXPECT_EQ(m_loader.fAddRepository("data/fonts", "secret"), KC_RESULT_UNAVAILABLE);
    EXPECT_EQ(m_loader.fResolveName("a.fnt")->m_key, "");
    EXPECT_EQ(m_loader.fResolveName("a.fnt")->m_folder, "data/fonts");
}

TEST_F(LOADER, RegistrationAfterTheFolderGainedAFileAddsIt)
{
    fWrite("ui/a.png", "a");
    ASSERT_EQ(m_loader.fAddRepository("ui", ""), KC_RESULT_OK);
    KS_RESOURCE* first = m_loader.fFindEntry("a.png");
    fWrite("ui/b.png", "b");
    // The folder now holds one more file than at its first registration, so registering again is
    // accepted. It rebuilds the records, replacing a.png's record and adding b.png, but keeps the
    // first, empty password and a single repository.
    EXPECT_EQ(m_loader.fAddRepository("ui", "now with one"), KC_RESULT_OK);
    EXPECT_EQ(m_loader.m_repositories.size(), 1u);
    EXPECT_EQ(m_loader.m_repositories[0]->m_password, "");
    EXPECT_NE(m_loader.fFindEntry("b.png"), nullptr);
    EXPECT_NE(m_loader.fFindEntry("a.png"), first) << "a fresh record replaces the old one";
}

TEST_F(LOADER, MemberInTwoFoldersWithAndWithoutPassword)
{
    fWrite("src/x/a.png", "from x");
    fWrite("src/y/a.png", "from y");
    // Both archives have the same password and members; open.zip is then registered without one.
    ASSERT_TRUE(fZip(fPath("src"), "../locked.zip", "-P pw", {"x/a.png", "y/a.png"}));
    ASSERT_TRUE(fZip(fPath("src"), "../open.zip", "-P pw", {"x/a.png", "y/a.png"}));

    ASSERT_EQ(m_loader.fAddRepository("locked.zip", "pw"), KC_RESULT_OK);
    KC_REPOSITORY* locked = m_loader.fFindRepository("locked.zip");
    EXPECT_EQ(locked->m_entries.size(), 2u);
    // With the password, records keep the member's folder part in their names, so x/a.png and
    // y/a.png stay apart and each holds its own bytes.
    EXPECT_EQ(m_loader.fLoadByteBuffer("locked.zip x/a.png"), KC_RESULT_OK);
    EXPECT_EQ(m_loader.fLoadByteBuffer("y/a.png"), KC_RESULT_OK);
    EXPECT_EQ(fBytesOf("x/a.png"), "from x");
    EXPECT_EQ(fBytesOf("y/a.png"), "from y");

    // Without a password both members give the record name a.png, and the
    // member listed first keeps it; members of such a repository cannot be read.
    ASSERT_EQ(m_loader.fAddRepository("open.zip", ""), KC_RESULT_OK);
    KC_REPOSITORY* open = m_loader.fFindRepository("open.zip");
    ASSERT_EQ(open->m_entries.size(), 1u);
    KS_RESOURCE* a = open->fFind("a.png");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->m_key, "");
    EXPECT_EQ(a->m_folder, "open.zip");
    // Reading a member of an archive registered without a password fails and raises one error
    // naming the archive's full path and the member.
    EXPECT_EQ(m_loader.fLoadByteBuffer("open.zip a.png"), KC_RESULT_FAIL);
    ASSERT_EQ(fRaisedErrors().size(), 1u);
    EXPECT_EQ(fRaisedErrors()[0],
              "Cant load res open.zip a.png: archive " + fPath("open.zip") + ": no password given for a.png");
}

TEST_F(LOADER, ByteBufferSizesFromAFolderAndFromAnArchive)
{
    fWrite("audio/click.ogg", "OggS-click");
    ASSERT_TRUE(fZip(fPath("audio"), "../audio.zip", "-P pw", {"click.ogg"}));
    ASSERT_EQ(m_loader.fAddRepository("audio", ""), KC_RESULT_OK);
    ASSERT_EQ(m_loader.fAddRepository("audio.zip", "pw"), KC_RESULT_OK);

    ASSERT_EQ(m_loader.fLoadByteBuffer("audio click.ogg"), KC_RESULT_OK);
    KS_RESOURCE* fromFolder = m_loader.fResolveName("audio click.ogg");
    // A folder load appends a zero: "OggS-click" is 10 bytes, so the buffer is 11 long and byte 10
    // is zero. The archive buffer holds exactly the 10 member bytes.
    EXPECT_EQ(fromFolder->m_size, 11);
    EXPECT_EQ(static_cast<char*>(fromFolder->m_object)[10], 0);
    EXPECT_EQ(fromFolder->m_references, 1);

    ASSERT_EQ(m_loader.fLoadByteBuffer("audio.zip click.ogg"), KC_RESULT_OK);
    KS_RESOURCE* fromArchive = m_loader.fResolveName("audio.zip click.ogg");
    EXPECT_EQ(fromArchive->m_size, 10);
    EXPECT_EQ(std::memcmp(fromArchive->m_object, "OggS-click", 10), 0);
    // fGetByteBuffer returns the loaded object itself, not a copy.
    EXPECT_EQ(m_loader.fGetByteBuffer("audio.zip click.ogg"), fromArchive->m_object);
}

TEST_F(LOADER, ByteBufferTwiceAndAfterAnotherType)
{
    fWrite("data/sound.ogg", "bytes");
    fWrite("data/doc.xml", "<root/>");
    ASSERT_EQ(m_loader.fAddRepository("data", ""), KC_RESULT_OK);
    EXPECT_EQ(m_loader.fLoadByteBuffer("sound.ogg"), KC_RESULT_OK);
    // Asking again reports KC_RESULT_ALREADY_LOADED and leaves the count at 1 without raising any
    // error.
    EXPECT_EQ(m_loader.fLoadByteBuffer("sound.ogg"), KC_RESULT_ALREADY_LOADED);
    EXPECT_EQ(m_loader.fResolveName("sound.ogg")->m_references, 1);
    EXPECT_TRUE(fRaisedErrors().empty());

    ASSERT_NE(m_loader.fLoadXmlDoc("doc.xml"), nullptr);
    // A record already loaded as XML refuses a byte-buffer load with KC_RESULT_WRONG_TYPE. A
    // missing name raises "No resource <name>", which also becomes kcMESSAGE.
    EXPECT_EQ(m_loader.fLoadByteBuffer("doc.xml"), KC_RESULT_WRONG_TYPE);
    EXPECT_EQ(m_loader.fLoadByteBuffer("missing.ogg"), KC_RESULT_FAIL);
    EXPECT_EQ(fRaisedErrors(), (std::vector<std::string>{"KC_RESOURCE_LOADER::fLoadByteBuffer error resource",
                                                         "No resource missing.ogg"}));
    EXPECT_EQ(kcMESSAGE, "No resource missing.ogg");

    fRaisedErrors().clear();
    // fGetByteBuffer never loads anything. It reports "Res not loaded" for a record holding XML
    // and "No resource named" for an unknown name.
    EXPECT_EQ(m_loader.fGetByteBuffer("doc.xml"), nullptr);
    EXPECT_EQ(m_loader.fGetByteBuffer("missing.ogg"), nullptr);
    EXPECT_EQ(fRaisedErrors(),
              (std::vector<std::string>{"Res not loaded doc.xml", "No resource named missing.ogg"}));
}

TEST_F(LOADER, OnlyALoadedByteBufferIsSoundData)
{
    fWrite("data/sound.ogg", "bytes");
    fWrite("data/doc.xml", "<root/>");
    ASSERT_EQ(m_loader.fAddRepository("data", ""), KC_RESULT_OK);
    KS_RESOURCE* sound = m_loader.fResolveName("sound.ogg");
    // fIsLoadedByteBuffer is false before the load, true after it, and false for a record holding
    // an XML document.
    EXPECT_FALSE(sound->fIsLoadedByteBuffer());
    ASSERT_EQ(m_loader.fLoadByteBuffer("sound.ogg"), KC_RESULT_OK);
    EXPECT_TRUE(sound->fIsLoadedByteBuffer());
    ASSERT_NE(m_loader.fLoadXmlDoc("doc.xml"), nullptr);
    EXPECT_FALSE(m_loader.fResolveName("doc.xml")->fIsLoadedByteBuffer());

    // Dropping the only reference lets fFreeUnreferenced release the buffer and count 1. After
    // that the record no longer reports a byte buffer and can load again.
    KS_RESOURCE::fDropReference(sound);
    EXPECT_EQ(m_loader.fFreeUnreferenced(), 1);
    EXPECT_FALSE(sound->fIsLoadedByteBuffer()) << "a released buffer is no sound data";
    EXPECT_EQ(m_loader.fLoadByteBuffer("sound.ogg"), KC_RESULT_OK) << "and loads again";
}

TEST_F(LOADER, XmlDocumentsAreSharedAndCounted)
{
    fWrite("XML/config/consts.xml", "<vavadid_consts window_header=\"Vavadid\"/>");
    ASSERT_EQ(m_loader.fAddRepository("XML/config", "pw"), KC_RESULT_OK);
    // The plain name and the "repository name" form return the same document, so the record counts
    // 2 references. fTestXmlDoc returns 0 for a document already loaded.
    pugi::xml_document* first = m_loader.fLoadXmlDoc("consts.xml");
    ASSERT_NE(first, nullptr);
    EXPECT_STREQ(first->child("vavadid_consts").attribute("window_header").value(), "Vavadid");
    EXPECT_EQ(m_loader.fLoadXmlDoc("XML/config consts.xml"), first);
    KS_RESOURCE* record = m_loader.fResolveName("consts.xml");
    EXPECT_EQ(record->m_references, 2);
    EXPECT_EQ(m_loader.fTestXmlDoc("consts.xml"), 0);
    EXPECT_EQ(m_loader.fGetLoadedXmlDoc("consts.xml"), first);

    // A document still held is not freed and stays valid.
    EXPECT_EQ(m_loader.fXmlDocFree(first), 0);
    EXPECT_STREQ(first->child("vavadid_consts").attribute("window_header").value(), "Vavadid");
    // After the refused free, the record is still found from the document pointer.
    EXPECT_EQ(m_loader.fFindEntryByObject(first), record);
}

// Records holding a loaded object, in the main repository and every named one.
int fCountHeldRecords(const KC_RESOURCE_LOADER& loader)
{
    // Counts loaded records in m_main and in each named repository's entries, whatever their
    // references. A test can then see that a freed document really left its record.
    int held = 0;
    for (const auto& [name, record] : loader.m_main)
        held += record->m_loaded ? 1 : 0;
    for (const KC_REPOSITORY* repository : loader.m_repositories)
        for (const auto& [name, record] : repository->m_entries)
            held += record->m_loaded ? 1 : 0;
    return held;
}

TEST_F(LOADER, ADocumentReleasedByItsLastHolderLeavesNoRecordHeld)
{
    for (int level = 1; level <= 5; ++level)
        fWrite("XML/levels/pk1lv" + std::to_string(level) + ".xml", "<tiles/>");
    fWrite("XML/levels/shared.xml", "<shared/>");
    ASSERT_EQ(m_loader.fAddRepository("XML/levels", "pw"), KC_RESULT_OK);

    // Each level read once and let go, as the board does: none stays parsed.
    for (int level = 1; level <= 5; ++level)
    {
        pugi::xml_document* document = m_loader.fLoadXmlDoc("pk1lv" + std::to_string(level) + ".xml");
        ASSERT_NE(document, nullptr);
        // A document with one holder is freed by its single release, so no record stays loaded
        // between levels.
        EXPECT_EQ(m_loader.fXmlDocFree(document), 1) << "its only holder released it";
        EXPECT_EQ(fCountHeldRecords(m_loader), 0);
    }

    // Held twice: the first release keeps it, whole, for the other holder.
    pugi::xml_document* first = m_loader.fLoadXmlDoc("shared.xml");
    ASSERT_EQ(m_loader.fLoadXmlDoc("XML/levels shared.xml"), first);
    EXPECT_EQ(m_loader.fXmlDocFree(first), 0);
    // The first free returns 0 and keeps the one record loaded, with its contents intact; the
    // second free unloads it.
    EXPECT_EQ(fCountHeldRecords(m_loader), 1);
    EXPECT_TRUE(first->child("shared"));
    EXPECT_EQ(m_loader.fXmlDocFree(first), 1);
    EXPECT_EQ(fCountHeldRecords(m_loader), 0);

    // A holder that already dropped its reference by hand frees it once,
    // never taking a reference nobody gave.
    pugi::xml_document* again = m_loader.fLoadXmlDoc("shared.xml");
    ASSERT_NE(again, nullptr);
    // The manual drop takes the count to 0. fXmlDocFree then frees the document and returns 1
    // without going below zero.
    m_loader.fDropObjectReference(again);
    EXPECT_EQ(m_loader.fXmlDocFree(again), 1);
    EXPECT_EQ(m_loader.fResolveName("shared.xml")->m_references, 0);
    EXPECT_EQ(fCountHeldRecords(m_loader), 0);
}

TEST_F(LOADER, XmlFailuresShowTheirBoxes)
{
    fWrite("src/inside.xml", "<a/>");
    // The archive is made without a password, and registering it without one still leaves its
    // member unreadable. The box text names the archive's path and the member.
    ASSERT_TRUE(fZip(fPath("src"), "../plain.zip", "", {"inside.xml"}));
    ASSERT_EQ(m_loader.fAddRepository("plain.zip", ""), KC_RESULT_OK);
    EXPECT_EQ(m_loader.fLoadXmlDoc("absent.xml"), nullptr);
    EXPECT_EQ(m_loader.fLoadXmlDoc("plain.zip inside.xml"), nullptr);
    EXPECT_EQ(m_loader.fTestXmlDoc("absent.xml"), KC_RESULT_FAIL);
    // The later fTestXmlDoc on absent.xml adds no third box.
    EXPECT_EQ(fBoxes(),
              (std::vector<std::string>{"Resource not found |absent.xml",
                                        "Cant load content |inside.xml\narchive " + fPath("plain.zip") +
                                            ": no password given for inside.xml"}));
}

TEST_F(LOADER, BrokenXmlIsReportedAndKeptAsFarAsItParsed)
{
    // The end tag does not match, yet the part parsed before the fault is still returned, so
    // first's attribute reads 1. One error starting "Cant parse data broken.xml: " becomes
    // kcMESSAGE, and the record is still typed as XML.
    fWrite("data/broken.xml", "<root><first a=\"1\"/><second></root>");
    ASSERT_EQ(m_loader.fAddRepository("data", "pw"), KC_RESULT_OK);
    pugi::xml_document* document = m_loader.fLoadXmlDoc("broken.xml");
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(document->child("root").child("first").attribute("a").as_int(), 1);
    ASSERT_EQ(fRaisedErrors().size(), 1u);
    EXPECT_EQ(fRaisedErrors()[0].rfind("Cant parse data broken.xml: ", 0), 0u) << fRaisedErrors()[0];
    EXPECT_EQ(kcMESSAGE, fRaisedErrors()[0]);
    // What follows the fault is lost to the document's users: the player is told.
    ASSERT_EQ(fBoxes().size(), 1u);
    EXPECT_EQ(fBoxes()[0].rfind("Cant load content |broken.xml\nThe document does not parse: ", 0), 0u)
        << fBoxes()[0];
    EXPECT_EQ(m_loader.fResolveName("broken.xml")->m_type, KC_RESOURCE_XML);
}

TEST_F(LOADER, FreeingNothingShowsTheMethodName)
{
    // Freeing null returns KC_RESULT_FAIL and shows a box whose caption is the loader's source
    // path and whose text is the method name. Freeing a document the loader does not hold returns
    // 0 and shows nothing.
    EXPECT_EQ(m_loader.fXmlDocFree(nullptr), KC_RESULT_FAIL);
    EXPECT_EQ(m_loader.fFreeImage(nullptr), KC_RESULT_FAIL);
    EXPECT_EQ(fBoxes(), (std::vector<std::string>{
                            "engine/resources/kc_resource_loader|KC_RESOURCE_LOADER::fXmlDocFree",
                            "engine/resources/kc_resource_loader|KC_RESOURCE_LOADER::fFreeImage"}));
    pugi::xml_document stranger;
    EXPECT_EQ(m_loader.fXmlDocFree(&stranger), 0);
}

TEST_F(LOADER, ReleasedRecordsAreNeverFoundByTheirOldObject)
{
    fWrite("data/doc.xml", "<a/>");
    ASSERT_EQ(m_loader.fAddRepository("data", ""), KC_RESULT_OK);
    // fTestXmlDoc returns 1 after parsing a document that nobody holds. Once it is freed, the old
    // pointer matches no record, so a second free returns 0, a drop returns false, and references
    // stay 0.
    ASSERT_EQ(m_loader.fTestXmlDoc("doc.xml"), 1); // parsed, nobody holds it
    pugi::xml_document* document = m_loader.fGetLoadedXmlDoc("doc.xml");
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(m_loader.fXmlDocFree(document), 1);
    EXPECT_EQ(m_loader.fFindEntryByObject(document), nullptr);
    EXPECT_EQ(m_loader.fXmlDocFree(document), 0) << "a second free finds nothing to free";
    EXPECT_FALSE(m_loader.fDropObjectReference(document));
    EXPECT_EQ(m_loader.fResolveName("doc.xml")->m_references, 0);
}

TEST_F(LOADER, FreeUnreferencedReleasesRepositoriesAndCountsTheMainOne)
{
    fWrite("top.xml", "<top/>");
    fWrite("data/inner.xml", "<inner/>");
    fWrite("data/held.xml", "<held/>");
    ASSERT_EQ(m_loader.fAddRepository("", ""), KC_RESULT_OK);
    ASSERT_EQ(m_loader.fAddRepository("data", "pw"), KC_RESULT_OK);
    ASSERT_EQ(m_loader.fTestXmlDoc("top.xml"), 1);
    ASSERT_EQ(m_loader.fTestXmlDoc("inner.xml"), 1);
    ASSERT_NE(m_loader.fLoadXmlDoc("held.xml"), nullptr);
    // Only top.xml is an unheld main record, so this counts 1. fFreeUnreferenced returns 2: it
    // frees inner.xml from data and counts top.xml without unloading it. held.xml is held and is
    // left alone.
    EXPECT_EQ(m_loader.fCountUnreferencedMain(), 1);
    EXPECT_EQ(m_loader.fFreeUnreferenced(), 2);
    EXPECT_FALSE(m_loader.fResolveName("inner.xml")->m_loaded);
    EXPECT_TRUE(m_loader.fResolveName("top.xml")->m_loaded);
    EXPECT_TRUE(m_loader.fResolveName("held.xml")->m_loaded);
    // The second pass finds only top.xml, still counted and still loaded, so it returns 1.
    EXPECT_EQ(m_loader.fFreeUnreferenced(), 1);
}

TEST_F(LOADER, MovingRecordsBetweenRepositories)
{
    fWrite("a.txt", "main");
    fWrite("one/a.txt", "one");
    fWrite("one/b.txt", "one");
    fWrite("two/c.txt", "two");
    ASSERT_EQ(m_loader.fAddRepository("", ""), KC_RESULT_OK);
    ASSERT_EQ(m_loader.fAddRepository("one", ""), KC_RESULT_OK);
    ASSERT_EQ(m_loader.fAddRepository("two", ""), KC_RESULT_OK);
    // The call returns KC_RESULT_FAIL, yet b.txt is now in main. a.txt stays in one because main
    // already holds a record of that name.
    EXPECT_EQ(m_loader.fMoveRepository("", "one"), KC_RESULT_FAIL);
    EXPECT_EQ(m_loader.m_main.count("b.txt"), 1u);
    EXPECT_EQ(m_loader.fFindRepository("one")->m_entries.size(), 1u) << "a.txt stays: main holds one";
    // This call also returns KC_RESULT_FAIL, while two ends with two entries. An unknown
    // repository or a null name fails as well.
    EXPECT_EQ(m_loader.fMoveRepository("two", "one"), KC_RESULT_FAIL);
    EXPECT_EQ(m_loader.fFindRepository("two")->m_entries.size(), 2u);
    EXPECT_EQ(m_loader.fMoveRepository("two", "nothing"), KC_RESULT_FAIL);
    EXPECT_EQ(m_loader.fMoveToMain(nullptr), KC_RESULT_FAIL);
}
} // namespace

namespace
{
TEST_F(LOADER, ADamagedArchiveSaysSoWhenItFailsToRegister)
{
    fWrite("src/a.txt", fCompressibleText(3000));
    ASSERT_TRUE(fZip(fPath("src"), "../whole.zip", "-P pw", {"a.txt"}));
    std::string whole = fReadFile(fPath("whole.zip"));
    // Its start (and signature) kept, its directory cut off.
    fWrite("cut.zip", whole.substr(0, whole.size() / 2));
    // Registration fails with one error that names the archive and says it is no ZIP archive or
    // its directory is damaged.
    EXPECT_EQ(m_loader.fAddRepository("cut.zip", "pw"), KC_RESULT_FAIL);
    ASSERT_EQ(fRaisedErrors().size(), 1u);
    EXPECT_EQ(fRaisedErrors()[0].rfind("Cant register archive cut.zip: ", 0), 0u) << fRaisedErrors()[0];
    EXPECT_NE(fRaisedErrors()[0].find("not a ZIP archive, or its directory is damaged"), std::string::npos)
        << fRaisedErrors()[0];
}

TEST_F(LOADER, AWrongPasswordNamesTheArchiveAndTheReason)
{
    fWrite("src/click.ogg", fCompressibleText(2000));
    ASSERT_TRUE(fZip(fPath("src"), "../audio.zip", "-P right", {"click.ogg"}));
    // A wrong password is accepted at registration. The failure appears only when a member is
    // read, as one error naming the archive's path, the member and "wrong password".
    ASSERT_EQ(m_loader.fAddRepository("audio.zip", "wrong"), KC_RESULT_OK);
    EXPECT_EQ(m_loader.fLoadByteBuffer("click.ogg"), KC_RESULT_FAIL);
    ASSERT_EQ(fRaisedErrors().size(), 1u);
    EXPECT_EQ(fRaisedErrors()[0], "Cant load res click.ogg: archive " + fPath("audio.zip") +
                                      ": member click.ogg: wrong password");
}

TEST_F(LOADER, TheParseResultTellsAWholeDocumentFromAPartOne)
{
    // "<root><kept/></root>" is 20 characters, so the NUL added after it sits at offset 20, the
    // offset the failure text must name.
    std::string cut = "<root><kept/></root>";
    cut += '\0';
    cut += "<lost/>";
    fWrite("data/whole.xml", "<root><kept/></root>");
    fWrite("data/broken.xml", "<root><kept/><lost></root>");
    fWrite("data/cut.xml", cut);
    ASSERT_EQ(m_loader.fAddRepository("data", ""), KC_RESULT_OK);

    pugi::xml_document* whole = m_loader.fLoadXmlDoc("whole.xml");
    ASSERT_NE(whole, nullptr);
    // Only the fully parsed document counts as whole, and its parse result has m_parsed set.
    EXPECT_TRUE(m_loader.fIsWholeXmlDoc(whole));
    ASSERT_NE(m_loader.fGetParseResult(whole), nullptr);
    EXPECT_TRUE(m_loader.fGetParseResult(whole)->m_parsed);

    const struct
    {
        const char* m_name;
        const char* m_failure;
    } broken[] = {{"broken.xml", "mismatch"}, {"cut.xml", "NUL byte at offset 20"}};
    for (const auto& test : broken)
    {
        // The mismatched and the NUL-cut documents still give their parsed part, with m_parsed
        // false and m_failure naming the cause. Each raises one error, two in all.
        pugi::xml_document* document = m_loader.fLoadXmlDoc(test.m_name);
        ASSERT_NE(document, nullptr) << "the part that parsed is still given";
        EXPECT_TRUE(document->child("root").child("kept")) << test.m_name;
        EXPECT_FALSE(m_loader.fIsWholeXmlDoc(document)) << test.m_name;
        const KC_XML_PARSE::KC_PARSED* parsed = m_loader.fGetParseResult(document);
        ASSERT_NE(parsed, nullptr);
        EXPECT_FALSE(parsed->m_parsed) << test.m_name;
        EXPECT_NE(parsed->m_failure.find(test.m_failure), std::string::npos) << parsed->m_failure;
    }
    EXPECT_EQ(fRaisedErrors().size(), 2u);

    pugi::xml_document stranger;
    // A document the loader never loaded, or null, has no parse result and does not count as
    // whole.
    EXPECT_EQ(m_loader.fGetParseResult(&stranger), nullptr);
    EXPECT_EQ(m_loader.fGetParseResult(nullptr), nullptr);
    EXPECT_FALSE(m_loader.fIsWholeXmlDoc(&stranger));
}

// Each resource that cannot be used is told at its first failure and at none of the repeats, however
// often it is asked for (a font description by every screen that draws with it); another resource is
// told of in its turn.
TEST_F(LOADER, AResourceThatCannotBeUsedIsToldOnceASession)
{
    // The padding makes each of these files larger than the 100-byte bounds set below.
    // tileset1.png and font.fnt are small and fail only when a user reports them, and cut.xml
    // lacks its end tag.
    fWrite("data/big.fnt", "<font>" + std::string(200, ' ') + "</font>");
    fWrite("data/tiles.xml", "<tiles>" + std::string(200, ' ') + "</tiles>");
    fWrite("data/click.ogg", std::string(200, 'x'));
    fWrite("data/tileset1.png", "a picture");
    fWrite("data/big.png", std::string(200, 'x'));
    fWrite("data/cut.xml", "<strings><text/>");
    fWrite("data/font.fnt", "<font><chars><char id=\"65\"/></chars></font>");
    ASSERT_EQ(m_loader.fAddRepository("data", ""), KC_RESULT_OK);
    // A bound is given as a pattern or an exact name plus a byte count. "*.fnt" also covers
    // font.fnt, but that file stays under 100 bytes and loads.
    m_loader.fSetLargest("*.fnt", 100);
    m_loader.fSetLargest("tiles.xml", 100);
    m_loader.fSetLargest("*.ogg", 100);
    m_loader.fSetLargest("*.png", 100);
    const struct
    {
        const char* m_what;
        std::function<void(KC_RESOURCE_LOADER&)> m_load;
        const char* m_name;    // what the one report names
        const char* m_caption; // the box's; null: told by the error hook alone
        size_t m_hooked;       // reports to the error hook
    } cases[] = {
        {"a font description past its bound", [](KC_RESOURCE_LOADER& l) { l.fLoadXmlDoc("big.fnt"); },
         "big.fnt", "Cant load content ", 0},
        {"a settings file past its bound", [](KC_RESOURCE_LOADER& l) { l.fLoadXmlDoc("data tiles.xml"); },
         "tiles.xml", "Cant load content ", 0},
        {"a document that does not parse", [](KC_RESOURCE_LOADER& l) { l.fLoadXmlDoc("cut.xml"); },
         "cut.xml\nThe document does not parse", "Cant load content ", 1},
        {"a name that finds no document", [](KC_RESOURCE_LOADER& l) { l.fLoadXmlDoc("absent.xml"); },
         "absent.xml", "Resource not found ", 0},
        {"a picture past its bound", [](KC_RESOURCE_LOADER& l) { l.fLoadImage("big.png"); }, "big.png\n",
         "Cant load content ", 0},
        {"a name that finds no picture", [](KC_RESOURCE_LOADER& l) { l.fLoadImage("absent.png"); },
         "absent.png", "No resource", 0},
        {"a repository's name that finds no picture",
         [](KC_RESOURCE_LOADER& l) { l.fLoadImage("data a.png"); }, "a.png", "Not find", 0},
        {"a sound past its bound", [](KC_RESOURCE_LOADER& l) { l.fLoadByteBuffer("click.ogg"); },
         "click.ogg\n", "Cant load content ", 1},
        {"a picture its user cannot use",
         [](KC_RESOURCE_LOADER& l) { l.fTellUnusable("data tileset1.png", "1 x 1 pixels"); },
         "tileset1.png\n1 x 1", "Cant load content ", 0},
        {"a description its user cannot use",
         [](KC_RESOURCE_LOADER& l)
         {
             // font.fnt loads within its bound. fTellUnusable returns true because the node
             // belongs to a document the loader holds, and the report names that document.
             const pugi::xml_document* font = l.fLoadXmlDoc("font.fnt");
             ASSERT_NE(font, nullptr);
             EXPECT_TRUE(
                 l.fTellUnusable(font->child("font").child("chars").first_child(), "no glyph is seen"));
         },
         "font.fnt\nno glyph is seen", "Cant load content ", 0},
        {"a name that finds no sound", [](KC_RESOURCE_LOADER& l) { l.fLoadByteBuffer("absent.ogg"); },
         "absent.ogg", nullptr, 1},
    };
    // Each case clears the boxes and errors, runs its load three times, then expects exactly one
    // box (none when m_caption is null) and m_hooked hook reports, so the repeats stay silent.
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.m_what);
        TEST_SUPPORT::fClearMessageBoxes();
        fRaisedErrors().clear();
        for (int time = 0; time < 3; ++time)
            test.m_load(m_loader);
        ASSERT_EQ(fMessageBoxes().size(), test.m_caption ? 1u : 0u) << ::testing::PrintToString(fBoxes());
        ASSERT_EQ(fRaisedErrors().size(), test.m_hooked) << ::testing::PrintToString(fRaisedErrors());
        // The first report is the box text when there is a box, otherwise the hook's message, and
        // it must contain m_name.
        const std::string told = test.m_caption ? fMessageBoxes()[0].m_text : fRaisedErrors()[0];
        EXPECT_NE(told.find(test.m_name), std::string::npos) << told;
        if (test.m_caption)
        {
            EXPECT_EQ(fMessageBoxes()[0].m_caption, test.m_caption);
        }
    }
    // A node of no document the loader holds is not the loader's to tell.
    pugi::xml_document stranger;
    stranger.append_child("font");
    // A node of a document the loader does not hold, or a null node, gives false and tells
    // nothing.
    EXPECT_FALSE(m_loader.fTellUnusable(stranger.child("font"), "no glyph is seen"));
    EXPECT_FALSE(m_loader.fTellUnusable(pugi::xml_node(), "no description"));
}

// A caller with its own words for a failure (the game's box for a level it cannot open) gets the
// loader's reason and no box; the loader still tells the first failure it is left to tell.
TEST_F(LOADER, ACallerThatTellsItselfGetsTheReasonAndNoBox)
{
    // pk1lv1.xml exceeds the bound set for "pk*lv*.xml", pk1lv2.xml does not exist, and pk1lv3.xml
    // lacks its end tag.
    fWrite("data/pk1lv1.xml", "<tiles>" + std::string(200, ' ') + "</tiles>");
    fWrite("data/pk1lv3.xml", "<tiles><tile/>");
    ASSERT_EQ(m_loader.fAddRepository("data", ""), KC_RESULT_OK);
    m_loader.fSetLargest("pk*lv*.xml", 100);
    for (int time = 0; time < 2; ++time)
    {
        // With KC_CALLER_TELLS the loader shows nothing, and fLastFailure gives the file's full
        // path or "no resource has this name". The second round gets the same answers.
        EXPECT_EQ(m_loader.fLoadXmlDoc("pk1lv1.xml", KC_RESOURCE_LOADER::KC_CALLER_TELLS), nullptr);
        EXPECT_NE(m_loader.fLastFailure().find(fPath("data/pk1lv1.xml")), std::string::npos)
            << m_loader.fLastFailure();
        EXPECT_EQ(m_loader.fLoadXmlDoc("pk1lv2.xml", KC_RESOURCE_LOADER::KC_CALLER_TELLS), nullptr);
        EXPECT_EQ(m_loader.fLastFailure(), "no resource has this name");
    }
    // The cut document is still returned; the caller checks fIsWholeXmlDoc itself, and no error or
    // box appears for any of the three files.
    pugi::xml_document* cut = m_loader.fLoadXmlDoc("pk1lv3.xml", KC_RESOURCE_LOADER::KC_CALLER_TELLS);
    ASSERT_NE(cut, nullptr);
    EXPECT_FALSE(m_loader.fIsWholeXmlDoc(cut)) << "the caller asks how it parsed";
    EXPECT_TRUE(fRaisedErrors().empty()) << ::testing::PrintToString(fRaisedErrors());
    EXPECT_TRUE(fMessageBoxes().empty()) << ::testing::PrintToString(fBoxes());
    // Loaded without the flag, both failures are now told once each, and the box text carries the
    // reason fLastFailure gave. The earlier caller-told failures did not use up their one telling.
    EXPECT_EQ(m_loader.fLoadXmlDoc("pk1lv1.xml"), nullptr);
    const std::string why = m_loader.fLastFailure();
    EXPECT_EQ(m_loader.fLoadXmlDoc("pk1lv2.xml"), nullptr);
    EXPECT_EQ(fBoxes(), (std::vector<std::string>{"Cant load content |pk1lv1.xml\n" + why,
                                                  "Resource not found |pk1lv2.xml"}));
}
} // namespace
