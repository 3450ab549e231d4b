#pragma once
// Shared by every test program: a recording message-box handler (no test ever
// waits on a box) and a private HOME folder for the documents folder.
#include <string>
#include <vector>

namespace TEST_SUPPORT
{
struct RECORDED_MESSAGE_BOX
{
    std::string m_text;
    std::string m_caption;
};

// Message boxes shown since the last clear, in order.
std::vector<RECORDED_MESSAGE_BOX>& fMessageBoxes();
void fClearMessageBoxes();

// The temporary folder that HOME points at for this test program.
const std::string& fHomeFolder();
// A fresh empty folder below the temporary home, for one test's files.
std::string fMakeTempFolder(const std::string& name);
} // namespace TEST_SUPPORT
