#pragma once
// Safe reading and writing of the players file "player.xml" (and any other
// document the game rewrites). A write goes to a temporary file in the same
// folder, is flushed to disk and renamed over the old file, so the old file
// stays whole when anything fails; a failed write is reported. A file that
// exists but does not parse is never overwritten: it is moved aside under a
// new name and reported, and then reads as a missing file. A file that did
// not parse to its end (a NUL byte inside it) or nests too deeply is damaged.
#include <cstddef>
#include <cstdint>
#include <string>

#include <pugixml.hpp>

#include "engine/resources/kc_file_system.h"
#include "engine/resources/kc_xml_parse.h"

class VAVADID_CONSTS;

class PLAYERS_FILE
{
  public:
    enum LOAD_STATE
    {
        LOAD_MISSING,    // no file: the document is empty, a save writes it anew
        LOAD_OK,         // parsed
        LOAD_KEPT_ASIDE, // did not parse: moved aside, the document is empty
        LOAD_UNREADABLE, // exists but cannot be read: nothing may be written over it
    };

    static constexpr const char* FILE_NAME = "player.xml";
    static constexpr const char* REPORT_CAPTION = "Players file";
    // The file nests player, its lists and their entries: three levels. A
    // document nested deeper is no file this game wrote; it counts as damaged.
    static constexpr size_t MAX_DEPTH = 8;
    // The most bytes read of the file. The fullest file the game writes, five
    // players (the Players screen adds no sixth) with names of sixteen
    // four-byte characters, every level won with its records, every trophy
    // and every number at its longest, is 58 KB (the file bounds test
    // measures it); a larger file is no file of this game's and is kept
    // aside as a damaged one is, unread.
    static constexpr uint64_t LARGEST_FILE = 1u << 20;

    // <documents>/<company>/<folder>/player.xml; empty when either name is no
    // plain folder name (empty, "..", "a/b": the file would leave its folder).
    static std::string fMakePath(const std::string& documents_folder, const std::string& company_name,
                                 const std::string& folder_name);
    // The players file of this user: the documents folder and the constants'
    // company_name and documents_folder_name; empty without a documents folder
    // or without both names.
    static std::string fUserPath(const VAVADID_CONSTS& consts);
    // Why fUserPath gives no path, in words for the player: the constants
    // could not be read, they name no folders, or there is no documents folder
    // (with the system's reason).
    static std::string fWhyNoUserPath(const VAVADID_CONSTS& consts);

    // Loads the document with the default parse options; removes the
    // temporary files a killed save left beside it. A file that cannot be
    // read is reported once a session: every save reads it first.
    static LOAD_STATE fLoad(const std::string& path, pugi::xml_document& document);
    // Reads the document to show what it holds (the players' names, the
    // catalogues), with the same checks as fLoad: only a regular file (a pipe
    // would block the read), parsed to its end, no deeper than MAX_DEPTH.
    // Nothing is moved, removed or reported: what the start said of the file
    // stands. False, with an empty document, when the file does not read whole.
    static bool fRead(const std::string& path, pugi::xml_document& document);
    // The catalogues the screens show, `packs` and `ranks`, into the document
    // and nothing else: each as the players file holds it, or, where the file
    // gives none (it cannot be read, it is a pipe, it was kept aside, or it
    // holds no entries of that catalogue), as the shipped players document
    // holds it. The file is read as fRead reads it, and never written.
    static void fReadCatalogues(const std::string& path, const pugi::xml_node& shipped,
                                pugi::xml_document& catalogues);
    // Writes the document with one tab per indentation level, making its
    // folders first; 1 on success, -1 (reported with the reason) on failure,
    // the old file, when there is one, left as it was. A document larger than
    // LARGEST_FILE is never written (the next start would refuse it); that
    // failure is reported once a session.
    static int fSave(const pugi::xml_document& document, const std::string& path);

    // Moves a damaged file to "<path>.damaged" (or ".damaged.2", ...) and
    // answers the new name; empty when it could not be moved.
    static std::string fKeepAside(const std::string& path);

    // For tests: called with the temporary file's path just before the
    // rename; answering false abandons the write as a failure would.
    using FAULT_HOOK = KEL::KC_FILE_SYSTEM::KC_FAULT_HOOK;
    static FAULT_HOOK fSetFaultBeforeRename(FAULT_HOOK hook);

  private:
    // The one parse every read of the file goes through.
    static KEL::KC_XML_PARSE::KC_PARSED fParse(const std::string& path, pugi::xml_document& document);
    static void fReport(const std::string& text);
    // Says why a save failed, that the old file, when there is one, is kept,
    // and what follows from it (the consequence, when given, starts with "; ").
    static void fReportSaveFailure(const std::string& failure, const std::string& path,
                                   const std::string& consequence = std::string());
    // Moves the file aside and says so, with what is wrong with it ("damaged
    // (...)"); LOAD_KEPT_ASIDE, or LOAD_UNREADABLE when it could not be moved.
    static LOAD_STATE fKeepAsideReported(const std::string& path, const std::string& fault);
};
