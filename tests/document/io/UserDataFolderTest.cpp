#include "document/io/UserDataFolder.h"

#include "../DocumentTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace zelvin {
namespace {

using testing::ReadBytes;
using testing::ScratchFolder;
using testing::WriteBytes;

TEST(UserDataFolderMove, TheOldFoldersFilesMoveOnceAndTheNewFoldersOwnFilesWin) {
    ScratchFolder home;
    const std::string old = OldUserDataFolderIn(home.path()), now = UserDataFolderIn(home.path());
    EXPECT_EQ(now, home.path() + "/zelvin/");
    EXPECT_EQ(old, home.path() + "/Local AppWizard-Generated Applications/Zelvin/");
    std::filesystem::create_directories(old);
    WriteBytes(old + "UserMaterial.txt", "my materials");
    WriteBytes(old + "RecentM.txt", "old recent");
    std::filesystem::create_directories(now);
    WriteBytes(now + "RecentM.txt", "new recent");

    ASSERT_TRUE(MoveOldUserData(old, now).ok());
    EXPECT_EQ(ReadBytes(now + "UserMaterial.txt"), "my materials");
    EXPECT_EQ(ReadBytes(now + "RecentM.txt"), "new recent") << "never overwritten";
    EXPECT_EQ(ReadBytes(old + "RecentM.txt"), "old recent") << "left where it was, not lost";
    EXPECT_FALSE(std::filesystem::exists(old + "UserMaterial.txt"));

    // Once the old folder is empty, it and its organisation folder go.
    std::filesystem::remove(old + "RecentM.txt");
    ASSERT_TRUE(MoveOldUserData(old, now).ok());
    EXPECT_FALSE(std::filesystem::exists(home.path() + "/Local AppWizard-Generated Applications"));
    // No old folder: nothing to do.
    EXPECT_TRUE(MoveOldUserData(old, now).ok());
}

TEST(UserDataFolderMove, ANewFolderThatCannotBeMadeIsReportedAndTheOldFilesStay) {
    ScratchFolder home;
    const std::string old = OldUserDataFolderIn(home.path());
    std::filesystem::create_directories(old);
    WriteBytes(old + "UserMaterial.txt", "my materials");
    WriteBytes(home.file("blocked"), ""); // a file where the folder should be
    const DataFileStatus moved = MoveOldUserData(old, home.file("blocked") + "/zelvin/");
    EXPECT_TRUE(moved.notWritten());
    EXPECT_NE(moved.message.find("blocked"), std::string::npos) << moved.message;
    EXPECT_EQ(ReadBytes(old + "UserMaterial.txt"), "my materials");
}

// The command line reads the old folder while only it exists, the new one once it does.
TEST(UserDataFolderMove, TheCommandLineFindsTheUsersFilesBeforeAndAfterTheMove) {
    ScratchFolder home;
    const char* saved = std::getenv("XDG_DATA_HOME");
    const std::string before = saved ? saved : "";
    ::setenv("XDG_DATA_HOME", home.path().c_str(), 1);
    EXPECT_EQ(DefaultUserDataFolder(), UserDataFolderIn(home.path()));
    std::filesystem::create_directories(OldUserDataFolderIn(home.path()));
    EXPECT_EQ(DefaultUserDataFolder(), OldUserDataFolderIn(home.path()));
    std::filesystem::create_directories(UserDataFolderIn(home.path()));
    EXPECT_EQ(DefaultUserDataFolder(), UserDataFolderIn(home.path()));
    if (saved)
        ::setenv("XDG_DATA_HOME", before.c_str(), 1);
    else
        ::unsetenv("XDG_DATA_HOME");
}

} // namespace
} // namespace zelvin
