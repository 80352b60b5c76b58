/*
 * Checks where the program keeps its data and how it treats path names, using temporary folders
 * and changed environment variables. The data folder is derived from the environment, then created
 * and filled from a seed folder without replacing what the user already has. The remaining tests
 * cover paths as text and on disk: mapping drive letter paths to local folders, splitting names in
 * double-byte text, finding names regardless of case and reducing different spellings of a path to
 * one. Environment variables belong to the whole process, so these tests must not run in parallel
 * threads.
 */
#include "platform/core/DataFolder.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "tests/support/ScopedEnv.h"
#include "tests/support/TempDir.h"

// Goes down the order of precedence by removing one variable at a time. ZARN_HOME is taken as it
// is apart from a trailing slash, while "zarn" is appended to XDG_DATA_HOME and
// ".local/share/zarn" to HOME. None of the expected folders is created here, so the function has
// to work from the names alone.
TEST(DataFolder, ComesFromTheEnvironment) {
    TempDir dir;
    const ScopedEnv zarnHome("ZARN_HOME", (dir.path() / "home/").string());
    const ScopedEnv xdg("XDG_DATA_HOME", std::nullopt);
    EXPECT_EQ(paths::DataFolder(), CString((dir.path() / "home").c_str()));
    unsetenv("ZARN_HOME");
    setenv("XDG_DATA_HOME", dir.path().c_str(), 1);
    EXPECT_EQ(paths::DataFolder(), CString((dir.path() / "zarn").c_str()));
    unsetenv("XDG_DATA_HOME");
    const ScopedEnv home("HOME", "/home/someone");
    EXPECT_EQ(paths::DataFolder(), "/home/someone/.local/share/zarn");
}

TEST(DataFolder, IsCreatedAndSeededWithoutOverwriting) {
    TempDir dir;
    auto seed = dir.path() / "seed";
    std::filesystem::create_directories(seed / "sys_file");
    // The temporary stream closes at the end of the statement, so the content is written before
    // the file becomes read-only.
    std::ofstream(seed / "hzk16") << "font";
    // An installed seed may be read-only; the user's copy is not.
    std::filesystem::permissions(seed / "hzk16", std::filesystem::perms::owner_read);
    std::ofstream(seed / "sys_file" / "a.bmp") << "seeded";
    auto home = dir.path() / "data";
    std::filesystem::create_directories(home / "sys_file");
    // The same name exists in the seed with other content, which shows whether seeding overwrites.
    std::ofstream(home / "sys_file" / "a.bmp") << "user's own";
    const ScopedEnv seedDir("ZARN_SEED_DIR", seed.string());
    const ScopedEnv zarnHome("ZARN_HOME", home.string());
    std::string error;
    ASSERT_TRUE(paths::EnsureDataFolder(&error)) << error;
    EXPECT_TRUE(std::filesystem::exists(home / "hzk16"));
    // Copying the seed's mode along with its content would leave the user's font file read-only.
    EXPECT_NE(
        std::filesystem::status(home / "hzk16").permissions() & std::filesystem::perms::owner_write,
        std::filesystem::perms::none);
    std::ifstream in(home / "sys_file" / "a.bmp");
    std::string content;
    std::getline(in, content);
    EXPECT_EQ(content, "user's own");

    // An ordinary file now stands where the folder should be, so the call has to fail and give a
    // reason.
    setenv("ZARN_HOME", (dir.path() / "hzk-file-not-folder").c_str(), 1);
    std::ofstream(dir.path() / "hzk-file-not-folder") << "x";
    EXPECT_FALSE(paths::EnsureDataFolder(&error));
    EXPECT_FALSE(error.empty());
}

TEST(DataFolder, WindowsPathsMapToOurFolders) {
    const ScopedEnv zarnHome("ZARN_HOME", "/data");
    const ScopedEnv home("HOME", "/home/u");
    struct Case {
        const char* in;
        const char* out;
    };
    // The LCD folder is matched without regard to case and comes out in one spelling:
    // "C:\lcd\sub\x.bin" gives "/data/LCD/sub/x.bin". The match covers a whole folder name, so
    // LCDX is not redirected and only its slashes change. Drive D stands for the home folder, and
    // a bare "D:\" gives it without a trailing slash.
    const Case cases[] = {
        {"c:\\LCD\\fileFonts.bin", "/data/LCD/fileFonts.bin"},
        {"C:\\lcd\\sub\\x.bin", "/data/LCD/sub/x.bin"},
        {"D:\\", "/home/u"},
        {"D:\\tbmp.bin", "/home/u/tbmp.bin"},
        {"d:\\gen\\out", "/home/u/gen/out"},
        {"c:\\LCDX\\a", "c:/LCDX/a"},
        {"/already/native", "/already/native"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(paths::MapWindowsPath(c.in), c.out) << c.in;
}

TEST(DataFolder, SplittingAndPlainNames) {
    EXPECT_EQ(paths::FileNamePart("C:\\pic\\a.bmp"), "a.bmp");
    EXPECT_EQ(paths::FileNamePart("/pic/b.bmp"), "b.bmp");
    EXPECT_EQ(paths::FileNamePart("c.bmp"), "c.bmp");
    // The cut is at the last separator of either kind; earlier ones stay as they were.
    EXPECT_EQ(paths::FolderPart("dir\\sub/c.bmp"), "dir\\sub");
    EXPECT_EQ(paths::FolderPart("c.bmp"), "");
    EXPECT_EQ(paths::Join("/a/", "b"), "/a/b");
    EXPECT_EQ(paths::Join("/", "b"), "/b");
    EXPECT_EQ(paths::Join("", "b"), "b");
    // A double-byte character whose trail byte is '\' is not a separator.
    EXPECT_EQ(paths::FileNamePart(CString("d/\xD5\x5C.bmp")), "\xD5\x5C.bmp");

    for (const char* ok : {"main.pgs", "LOGO.PGS", "a b.bmp", "\xD5\x5C.bmp"}) {
        EXPECT_TRUE(paths::IsPlainFileName(ok)) << ok;
    }
    // Two dots in a row are refused anywhere in the name, even in "x..pgs", where they do not form
    // a folder step.
    for (const char* bad : {"", ".", "..", "../x.pgs", "a/b.pgs", "a\\b.pgs", "x..pgs"}) {
        EXPECT_FALSE(paths::IsPlainFileName(bad)) << bad;
    }
    EXPECT_TRUE(paths::IsAbsolutePath("D:\\gen"));
    EXPECT_TRUE(paths::IsAbsolutePath("/home"));
    EXPECT_FALSE(paths::IsAbsolutePath("gen"));
}

TEST(DataFolder, StoredNamesAreFoundIgnoringCase) {
    TempDir dir;
    std::ofstream(dir.path() / "Main.PGS") << "x";
    CString folder(dir.path().c_str());
    // The result carries the spelling found on disk. When nothing matches, the name comes back as
    // asked, so the path can still be used for a new file.
    EXPECT_EQ(paths::ResolveInFolder(folder, "main.pgs"), folder + "/Main.PGS");
    EXPECT_EQ(paths::ResolveInFolder(folder, "Main.PGS"), folder + "/Main.PGS");
    EXPECT_EQ(paths::ResolveInFolder(folder, "other.pgs"), folder + "/other.pgs");
}

TEST(DataFolder, OneFileHasOneNormalisedPath) {
    TempDir dir;
    // The temporary folder may itself be reached through a link; resolving it first keeps the
    // expected paths comparable.
    const std::filesystem::path real = std::filesystem::canonical(dir.path());
    std::filesystem::create_directories(real / "projects" / "big");
    std::filesystem::create_directories(real / "elsewhere");
    std::ofstream(real / "projects" / "big" / "main.pgs") << "x";
    std::filesystem::create_directory_symlink(real / "projects", real / "link");
    // A link to a folder elsewhere: its ".." is the folder that holds the link's target.
    std::filesystem::create_directories(real / "elsewhere" / "deep");
    std::filesystem::create_directory_symlink(real / "elsewhere" / "deep",
                                              real / "projects" / "big" / "far");
    const CString base(real.c_str());
    const CString file = base + "/projects/big/main.pgs";
    // Links are followed before ".." is applied. In "/link/big/far/../../big/main.pgs", far leads
    // to elsewhere/deep, the two steps up reach the base folder, and the result is
    // "/big/main.pgs", although no such file exists. A missing folder has no target, so its ".."
    // simply removes the name.
    const struct {
        const char* typed;
        CString expected;
    } rows[] = {
        {"/projects/big/main.pgs", file},
        {"/elsewhere/../projects/big/main.pgs", file},
        {"/projects/./big//main.pgs", file},
        {"/link/big/main.pgs", file},
        {"/projects/big/", base + "/projects/big"},
        {"/projects/big/missing/../new.pgs", base + "/projects/big/new.pgs"},
        {"/link/../projects/big/main.pgs", file},
        {"/projects/big/far/../main.pgs", base + "/elsewhere/main.pgs"},
        {"/link/big/far/../../big/main.pgs", base + "/big/main.pgs"},
        {"/projects/big/far/..", base + "/elsewhere"},
        {"/projects/big/far/.", base + "/elsewhere/deep"},
        {"/projects/big/missing/..", base + "/projects/big"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(paths::NormalizePath(base + row.typed), row.expected) << row.typed;
    // An empty path stays empty and does not turn into the working folder.
    EXPECT_EQ(paths::NormalizePath(""), "");
    // A relative path is taken from the working folder.
    const CString cwd(std::filesystem::current_path().c_str());
    EXPECT_EQ(paths::NormalizePath("a.pgs"), paths::NormalizePath(cwd + "/a.pgs"));
}
