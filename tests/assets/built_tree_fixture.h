#pragma once
// Points the engine's file system at the built resource tree for one test and back afterwards.
#include <gtest/gtest.h>

#include <string>

#include "engine/resources/kc_file_system.h"
#include "resource_tree.h"

namespace RESOURCE_TREE
{
class BUILT_TREE : public testing::Test
{
  protected:
    void SetUp() override
    {
        m_saved = KEL::KC_FILE_SYSTEM::fGetFileSystem()->fGetResourcesFolder();
        KEL::KC_FILE_SYSTEM::fGetFileSystem()->fSetResourcesFolder(fResourcesFolder() + "/");
    }
    void TearDown() override { KEL::KC_FILE_SYSTEM::fGetFileSystem()->fSetResourcesFolder(m_saved); }

    std::string m_saved;
};
} // namespace RESOURCE_TREE
