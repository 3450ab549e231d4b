#pragma once
// What the resource tests share: the one file system of the test program (made
// from a temporary start folder, the working folder restored at once), a fresh
// Resources folder per test, file and archive writers, and a recorder of the
// error hook.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/resources/kc_file_system.h"
#include "support/test_support.h"

namespace RESOURCES_TEST
{
// What the first fGetFileSystem did, seen from outside.
struct CONSTRUCTION
{
    std::string m_start; // the folder the test program stood in
    bool m_resources_existed = false;
    std::string m_working_after; // the working folder right after construction
};

KEL::KC_FILE_SYSTEM* fFileSystem();
const CONSTRUCTION& fConstruction();

// Writes the bytes, creating the folders of the path.
void fWriteFile(const std::string& path, const std::string& bytes);
using TEST_SUPPORT::fReadFile;
// Info-ZIP's zip run inside the folder: zip -q -X <options> <archive> <members>.
// The options carry -P password, -0 (store), or "-" tricks; true on success.
bool fZip(const std::string& folder, const std::string& archive, const std::string& options,
          const std::vector<std::string>& members);
// A text that deflate shrinks well, so zip stores it deflated.
std::string fCompressibleText(size_t size);

// Every kcMESSAGE written while the fixture is active, in order.
std::vector<std::string>& fRaisedErrors();

class RESOURCES_FIXTURE : public testing::Test
{
  protected:
    std::string m_resources; // this test's Resources folder, with a trailing '/'
    KEL::KC_FILE_SYSTEM* m_file_system = nullptr;

    void SetUp() override;
    void TearDown() override;
    std::string fPath(const std::string& relative) const { return m_resources + relative; }
    void fWrite(const std::string& relative, const std::string& bytes) const
    {
        fWriteFile(fPath(relative), bytes);
    }

  private:
    std::string m_saved_resources;
};
} // namespace RESOURCES_TEST
