// Firmware uploads through the SCP layer's file controller: installed only
// whole and matching, one at a time, under a plain name of the updater
// folder, and never anything outside it touched.
#include <gtest/gtest.h>

#include <unistd.h>

#include <memory>

#include "OrvaneV2I/ModelFileController.h"
#include "SCP/ScpTypes.h"
#include "SCP/ScpUtil.h"
#include "v2i_folder_fixture.h"
#include "v2i_history_fixture.h"

namespace {

using namespace v2ifiles;

class V2iUpdaterFile : public HistoryFixture {
protected:
    void SetUp() override {
        HistoryFixture::SetUp();
        ASSERT_EQ(0, mkdir("velmor/updater", 0755));
        WorkingFolder::write("velmor/updater/a.bin", "old");
        WorkingFolder::write("velmor/keep.txt", "keep");
        ASSERT_EQ(0, files->initialize(&callback, 2));
    }
    static std::string image(size_t size) {
        std::string bytes(size, '\0');
        for (size_t i = 0; i < size; ++i) bytes[i] = (char)((i * 7 + i / 256) & 0xFF);
        return bytes;
    }
    static uint16_t sum(const std::string& bytes) {
        return SCP::scp_calcChecksum((const uint8_t*)bytes.data(), (uint32_t)bytes.size());
    }
    // Opens, writes in chunks and closes; the close's reported status.
    int32_t upload(const char* path, const std::string& bytes, uint32_t chunk, uint16_t announced, uint8_t session = 0) {
        const Path p(path);
        if (files->fileopenw(session, p, (uint32_t)bytes.size(), announced) < 0) return -1;
        for (uint32_t offset = 0; offset < bytes.size(); offset += chunk) {
            const uint32_t n = (uint32_t)std::min<size_t>(chunk, bytes.size() - offset);
            const uint8_t* data = (const uint8_t*)bytes.data() + offset;
            EXPECT_EQ(0, files->writefile(session, p, offset, n, SCP::scp_calcChecksum(data, n), data));
        }
        EXPECT_EQ(0, files->fileclose(session, p));
        return callback.reports.back().status;
    }

    WorkingFolder folder;
    V2I::ModelFileController factory;
    SCP::ScpFileControllerDefault controller{&factory};
    SCP::ScpFileController* files = &controller;
    RecordingCallback callback;
};

TEST_F(V2iUpdaterFile, AMatchingUploadReplacesTheFileWhole) {
    for (uint32_t chunk : {1000u, 333u, 4096u}) {
        const std::string bytes = image(150000 + chunk);
        EXPECT_EQ(0, upload("V2I:/firmware/a.bin", bytes, chunk, sum(bytes))) << chunk;
        EXPECT_EQ(bytes, WorkingFolder::read("velmor/updater/a.bin")) << chunk;
        EXPECT_FALSE(WorkingFolder::exists("velmor/updater/updater.tmp"));
    }
    // The last part of the path names the file.
    EXPECT_EQ(0, upload("V2I:/firmware/sub/b.bin", "xyz", 1000, sum("xyz")));
    EXPECT_EQ("xyz", WorkingFolder::read("velmor/updater/b.bin"));
}

TEST_F(V2iUpdaterFile, AMismatchIsAnErrorAndKeepsTheOldFile) {
    const std::string bytes = image(3000);
    EXPECT_EQ(SCP::SCP_E_CHECKSUM_ERROR, upload("V2I:/firmware/a.bin", bytes, 1000, (uint16_t)(sum(bytes) + 1)));
    EXPECT_EQ("old", WorkingFolder::read("velmor/updater/a.bin"));
    EXPECT_FALSE(WorkingFolder::exists("velmor/updater/updater.tmp"));

    // A chunk out of order is refused unreported; the upload then lacks it.
    const Path p("V2I:/firmware/a.bin");
    ASSERT_EQ(0, files->fileopenw(0, p, 3000, sum(bytes)));
    const uint8_t* data = (const uint8_t*)bytes.data();
    ASSERT_EQ(0, files->writefile(0, p, 0, 1000, SCP::scp_calcChecksum(data, 1000), data));
    const size_t told = callback.reports.size();
    EXPECT_EQ(SCP::SCP_E_INTERNAL, files->writefile(0, p, 2000, 1000, SCP::scp_calcChecksum(data + 2000, 1000), data + 2000));
    EXPECT_EQ(told, callback.reports.size());
    EXPECT_EQ(0, files->fileclose(0, p));
    EXPECT_EQ(SCP::SCP_E_CHECKSUM_ERROR, callback.reports.back().status);
    EXPECT_EQ("old", WorkingFolder::read("velmor/updater/a.bin"));

    // An abort keeps the old file too, and leaves no received bytes behind.
    // So does the end of the session during an upload.
    ASSERT_EQ(0, files->fileopenw(0, p, 3, sum("new")));
    ASSERT_EQ(0, files->writefile(0, p, 0, 3, sum("new"), (const uint8_t*)"new"));
    EXPECT_EQ(0, files->abort(0, p));
    EXPECT_EQ("old", WorkingFolder::read("velmor/updater/a.bin"));
    EXPECT_FALSE(WorkingFolder::exists("velmor/updater/updater.tmp"));
    ASSERT_EQ(0, files->fileopenw(0, p, 3, sum("new")));
    ASSERT_EQ(0, files->writefile(0, p, 0, 3, sum("new"), (const uint8_t*)"new"));
    EXPECT_EQ(0, files->abortSession(0));
    EXPECT_EQ("old", WorkingFolder::read("velmor/updater/a.bin"));
    EXPECT_FALSE(WorkingFolder::exists("velmor/updater/updater.tmp"));
}

// An upload fits the folder or is refused at its opening: its size, the
// folder's files and their sum; and it takes no byte beyond what it announced.
TEST_F(V2iUpdaterFile, UploadsStayWithinTheFoldersLimits) {
    using V2I::ModelBinaryFile;
    EXPECT_EQ(SCP::SCP_E_ACCESS_DENIED,
              files->fileopenw(0, Path("V2I:/firmware/big.bin"), ModelBinaryFile::kMaxUploadBytes + 1, 0));
    for (const char* name : {"b.bin", "c.bin", "d.bin"}) {
        const std::string path = std::string("V2I:/firmware/") + name;
        EXPECT_EQ(0, upload(path.c_str(), "new", 1000, sum("new"))) << name;
    }
    EXPECT_EQ(SCP::SCP_E_ACCESS_DENIED, files->fileopenw(0, Path("V2I:/firmware/e.bin"), 3, sum("new")))
        << "the folder holds its limit of files";
    EXPECT_FALSE(WorkingFolder::exists("velmor/updater/e.bin"));
    EXPECT_EQ(0, upload("V2I:/firmware/a.bin", "newer", 1000, sum("newer"))) << "a replaced file takes no room";
    // A file already there that fills the folder's bytes.
    ASSERT_EQ(0, truncate("velmor/updater/d.bin", (off_t)ModelBinaryFile::kMaxFolderBytes - 15));
    EXPECT_EQ(SCP::SCP_E_ACCESS_DENIED, files->fileopenw(0, Path("V2I:/firmware/c.bin"), 8, 0))
        << "the folder would exceed its size";
    EXPECT_EQ(0, upload("V2I:/firmware/c.bin", "1234567", 1000, sum("1234567")));

    const Path p("V2I:/firmware/a.bin");
    ASSERT_EQ(0, files->fileopenw(0, p, 3, sum("abc")));
    EXPECT_EQ(SCP::SCP_E_INVALID_ARGUMENT, files->writefile(0, p, 0, 4, sum("abcd"), (const uint8_t*)"abcd"));
    EXPECT_EQ(0, files->writefile(0, p, 0, 3, sum("abc"), (const uint8_t*)"abc"));
    EXPECT_EQ(0, files->fileclose(0, p));
    EXPECT_EQ("abc", WorkingFolder::read("velmor/updater/a.bin"));
}

TEST_F(V2iUpdaterFile, NamesOutsideThePlainFilesOfTheFolderAreRefused) {
    for (const char* path : {"V2I:/firmware/..", "V2I:/firmware/.", "V2I:/firmware/", "V2I:/firmware/a\\b",
                             "V2I:/firmware/a\tb", "V2I:/firmware/a/..", "V2I:/firmware/updater.tmp"}) {
        EXPECT_EQ(SCP::SCP_E_ACCESS_DENIED, files->fileopenw(0, Path(path), 3, sum("new"))) << path;
        EXPECT_TRUE(callback.reports.empty()) << path;
    }
    EXPECT_EQ("old", WorkingFolder::read("velmor/updater/a.bin"));
    EXPECT_EQ("keep", WorkingFolder::read("velmor/keep.txt"));
    ASSERT_EQ(0, mkdir("velmor/updater/dir", 0755));
    EXPECT_EQ(SCP::SCP_E_ACCESS_DENIED, files->fileopenw(0, Path("V2I:/firmware/dir"), 3, sum("new")));
    EXPECT_TRUE(FILECACHE::FileAccessor::isDir("velmor/updater/dir"));
}

TEST_F(V2iUpdaterFile, OneUploadAtATimeAndNoReading) {
    ASSERT_EQ(0, files->fileopenw(0, Path("V2I:/firmware/a.bin"), 3, sum("new")));
    EXPECT_EQ(SCP::SCP_E_ACCESS_DENIED, files->fileopenw(1, Path("V2I:/firmware/b.bin"), 3, sum("new")));
    EXPECT_EQ(0, files->abort(0, Path("V2I:/firmware/a.bin")));
    EXPECT_EQ(0, upload("V2I:/firmware/b.bin", "new", 1000, sum("new"), 1));
    // The firmware folder is write-only; other paths are the history files.
    EXPECT_EQ(SCP::SCP_E_UNKNOWN_ADDRESS, files->fileopenr(0, Path("V2I:/firmware/a.bin")));
    EXPECT_EQ(0u, factory.findFilePath(Path("V2I:/firmware/x")));
    EXPECT_EQ(1u, factory.findFilePath(Path("V2I:/firmwarex")));
    ASSERT_EQ(0, files->fileopenr(0, Path("V2I:/dev/history/fault.csv")));
    EXPECT_EQ("openr", callback.reports.back().kind);
    EXPECT_EQ(0, files->fileclose(0, Path("V2I:/dev/history/fault.csv")));
}

}  // namespace
