/*
 * Tests TRecordFile, which reads and writes records of kSize bytes in one of three modes. rfCreate
 * empties the file, rfRead reads it, and rfReplace leaves the named file's old contents in place
 * until Commit. Each test works in the fixture's own temporary folder, builds 8-byte records with
 * Record, reads files back with Contents and catches failures with ErrorOf. A failure is an
 * EInOutError carrying either ioReadBeyondEndOfFile or the system's errno with its strerror text.
 * FileSizeLimit caps the file size so that a write fails part way through.
 */
#include "platform/rtl/recordfile.h"

#include "tests/support/testsupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <vector>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include <sys/resource.h>
#include <sys/stat.h>

namespace {

// Every record is 8 bytes, exactly the length of texts such as "record-1", so three records make a
// 24-byte file.
constexpr std::size_t kSize = 8;
using TRecord = std::array<char, kSize>;

class RecordFileTest : public ::testing::Test {
protected:
    // File("") gives the temporary folder itself, which the folder cases and NamesIn rely on.
    std::string File(const std::string& name) const { return FDir.File(name); }
    static std::string Contents(const std::string& fileName)
    {
        std::ifstream in(fileName, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    static void SetContents(const std::string& fileName, const std::string& contents)
    {
        // The temporary stream is opened in binary mode, which empties any old contents, and it is
        // flushed when it is destroyed at the end of the statement.
        std::ofstream(fileName, std::ios::binary) << contents;
    }
    // The error Action raises.
    static EInOutError ErrorOf(const std::function<void()>& Action)
    {
        // When Action throws nothing, a non-fatal failure is recorded and a blank error is
        // returned, so the caller's own checks still run.
        try {
            Action();
        } catch (const EInOutError& e) {
            return e;
        }
        ADD_FAILURE() << "no EInOutError";
        return EInOutError("", 0);
    }

private:
    TTempDir FDir;
};

// Exactly kSize bytes are copied, so text must hold at least 8 characters.
TRecord Record(const char* text)
{
    TRecord r{};
    std::memcpy(r.data(), text, kSize);
    return r;
}

TEST_F(RecordFileTest, RecordsWrittenAreReadBackInOrderUntilTheEnd)
{
    const std::string name = File("three.dat");
    // The old 27-byte content is longer than the 24 bytes written, so a tail of it would show if
    // rfCreate did not empty the file.
    SetContents(name, "an older and longer content");
    {
        TRecordFile file(name, kSize, TRecordFileMode::rfCreate);
        for (const char* text : {"record-1", "record-2", "record-3"})
            file.Write(Record(text).data());
    }
    EXPECT_EQ(Contents(name), "record-1record-2record-3");

    // The writing file was destroyed at the end of the block above, so its records are on disk
    // before this reads them.
    TRecordFile file(name, kSize, TRecordFileMode::rfRead);
    TRecord r{};
    for (const char* text : {"record-1", "record-2", "record-3"}) {
        file.Read(r.data());
        EXPECT_EQ(r, Record(text));
    }
    // The fourth read starts at offset 24, the end of the file.
    const EInOutError e = ErrorOf([&] { file.Read(r.data()); });
    EXPECT_EQ(e.ErrorCode(), ioReadBeyondEndOfFile);
    EXPECT_EQ(e.Message(), "Read beyond end of file");
}

TEST_F(RecordFileTest, ARecordCutShortByTheEndIsAnErrorAfterTheWholeOnes)
{
    const std::string name = File("short.dat");
    // The file is 11 bytes: one whole record and 3 bytes more. The second read finds only 3 of its
    // 8 bytes and fails instead of returning part of a record.
    SetContents(name, "record-1rec");
    TRecordFile file(name, kSize, TRecordFileMode::rfRead);
    TRecord r{};
    file.Read(r.data());
    EXPECT_EQ(r, Record("record-1"));
    EXPECT_EQ(ErrorOf([&] { file.Read(r.data()); }).ErrorCode(), ioReadBeyondEndOfFile);
}

TEST_F(RecordFileTest, FilesThatCannotBeOpenedOrCreatedGiveTheSystemsReason)
{
    struct Case {
        const char* what;
        std::string name;
        TRecordFileMode mode;
        int code;
    };
    const Case cases[] = {
        {"missing file", File("missing.dat"), TRecordFileMode::rfRead, ENOENT},
        {"create in a missing folder", File("no-such-dir/new.dat"), TRecordFileMode::rfCreate, ENOENT},
        {"create over a folder", File(""), TRecordFileMode::rfCreate, EISDIR},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The temporary TRecordFile must throw while it is being constructed.
        const EInOutError e = ErrorOf([&] { TRecordFile(c.name, kSize, c.mode); });
        EXPECT_EQ(e.ErrorCode(), c.code);
        EXPECT_EQ(e.Message(), std::strerror(c.code));
    }
    // A folder opens for reading; reading it fails.
    TRecordFile folder(File(""), kSize, TRecordFileMode::rfRead);
    TRecord r{};
    // Opening a directory read-only succeeds on POSIX, but reading it fails with EISDIR.
    EXPECT_EQ(ErrorOf([&] { folder.Read(r.data()); }).ErrorCode(), EISDIR);
}

// Holds the process's file size limit at Bytes, writes past it failing with
// EFBIG instead of a signal.
class FileSizeLimit {
public:
    // The old limit and handler are saved first. Ignoring SIGXFSZ makes a write past the limit
    // fail with EFBIG instead of ending the process. Only the soft limit is changed.
    explicit FileSizeLimit(rlim_t Bytes)
    {
        getrlimit(RLIMIT_FSIZE, &FOld);
        FOldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = FOld;
        limit.rlim_cur = Bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    // Restores the saved limit and handler so that later tests write without the cap.
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &FOld);
        std::signal(SIGXFSZ, FOldHandler);
    }

private:
    rlimit FOld{};
    void (*FOldHandler)(int);
};

TEST_F(RecordFileTest, AFailedWriteGivesTheSystemsReasonAndKeepsWhatWasWritten)
{
    const std::string name = File("full.dat");
    TRecordFile file(name, kSize, TRecordFileMode::rfCreate);
    EInOutError e("", 0);
    {
        // The limit is 11 bytes. record-1 fits, but only 3 bytes of record-2 do, so the file ends
        // as "record-1rec".
        const FileSizeLimit limit(kSize + 3);
        file.Write(Record("record-1").data());
        e = ErrorOf([&] { file.Write(Record("record-2").data()); });
    }
    EXPECT_EQ(e.ErrorCode(), EFBIG);
    EXPECT_EQ(e.Message(), std::strerror(EFBIG));
    EXPECT_EQ(Contents(name), "record-1rec");
}


// The names in a folder, sorted.
std::vector<std::string> NamesIn(const std::string& Folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(Folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST_F(RecordFileTest, AReplacingFileTakesThePlaceOfTheOldOneOnlyWhenCommitted)
{
    const std::string name = File("scene.dat");
    const std::string folder = File("");
    SetContents(name, "what the file held before");
    // The mode is set here so the test can check that the committed file keeps it.
    chmod(name.c_str(), 0640);
    {
        TRecordFile file(name, kSize, TRecordFileMode::rfReplace);
        file.Write(Record("record-1").data());
        EXPECT_EQ(Contents(name), "what the file held before") << "until committed";
    }
    // The file was destroyed without Commit: the old contents stay and no other file is left in
    // the folder.
    EXPECT_EQ(Contents(name), "what the file held before") << "not committed";
    EXPECT_EQ(NamesIn(folder), std::vector<std::string>{"scene.dat"});

    {
        TRecordFile file(name, kSize, TRecordFileMode::rfReplace);
        file.Write(Record("record-1").data());
        file.Write(Record("record-2").data());
        file.Commit();
    }
    EXPECT_EQ(Contents(name), "record-1record-2");
    // After Commit only scene.dat remains, so no other name was left behind.
    EXPECT_EQ(NamesIn(folder), std::vector<std::string>{"scene.dat"});
    struct stat info {};
    ASSERT_EQ(stat(name.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u) << "the access rights stay";

    // Replacing a name that does not exist yet creates it when committed.
    const std::string fresh = File("fresh.dat");
    TRecordFile file(fresh, kSize, TRecordFileMode::rfReplace);
    file.Write(Record("record-3").data());
    file.Commit();
    EXPECT_EQ(Contents(fresh), "record-3");
}

TEST_F(RecordFileTest, AReplacingWriteThatFailsLeavesTheOldFileWholeAndNothingElse)
{
    const std::string name = File("full.dat");
    SetContents(name, "what the file held before");
    EInOutError e("", 0);
    {
        TRecordFile file(name, kSize, TRecordFileMode::rfReplace);
        // The limit is set after the replacing file is opened. The failed write throws, and the
        // uncommitted file is then destroyed.
        const FileSizeLimit limit(kSize + 3);
        file.Write(Record("record-1").data());
        e = ErrorOf([&] { file.Write(Record("record-2").data()); });
    }
    EXPECT_EQ(e.ErrorCode(), EFBIG);
    EXPECT_EQ(Contents(name), "what the file held before");
    EXPECT_EQ(NamesIn(File("")), std::vector<std::string>{"full.dat"});

    // Nor is a file made in a folder that is not there.
    EXPECT_EQ(ErrorOf([&] { TRecordFile(File("no-such-dir/new.dat"), kSize, TRecordFileMode::rfReplace); })
                  .ErrorCode(),
              ENOENT);
}

} // namespace
