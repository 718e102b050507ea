// SIGTERM, SIGINT and SIGHUP close the program as the operator's close does;
// a second signal while its question is open ends it without saving.
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "app/fProgramm.h"
#include "platform/comm/commports.h"
#include "tests/app/programtesting.h"
#include "tests/app/xserverview.h"
#include "tests/support/patience.h"

extern char** environ;

namespace {

constexpr const char* kMainTitle = "Kalvor Lighting — программирование световых контроллеров";

int RowsInTheDatabase()
{
    DM->qryTime->Close();
    DM->qryTime->Open();
    return DM->qryTime->RecordCount();
}

TEST_F(ProgramTest, ASignalClosesTheMainWindowAskingAboutPendingChanges)
{
    AddPendingTimeRow();
    Answer = IDYES;
    kill(getpid(), SIGTERM);
    EXPECT_TRUE(RunUntil([] { return Application->Terminated(); }));
    ASSERT_EQ(Asked.size(), 1u);
    EXPECT_EQ(Asked[0].Text, "Сохранить все изменения ?");
    EXPECT_EQ(DM->cdsTime->ChangeCount(), 0);
    EXPECT_EQ(RowsInTheDatabase(), 1);
}

TEST_F(ProgramTest, ASignalAnsweredCancelKeepsTheProgramAndTheNextOneAsksAgain)
{
    AddPendingTimeRow();
    Answer = IDCANCEL;
    kill(getpid(), SIGINT);
    EXPECT_TRUE(RunUntil([this] { return Asked.size() == 1; }));
    QApplication::processEvents();
    EXPECT_FALSE(Application->Terminated());
    EXPECT_TRUE(frmMain->Visible());

    Answer = IDNO;
    kill(getpid(), SIGHUP);
    EXPECT_TRUE(RunUntil([] { return Application->Terminated(); }));
    EXPECT_EQ(Asked.size(), 2u);
    EXPECT_EQ(RowsInTheDatabase(), 0);
}

TEST_F(ProgramTest, ASecondSignalWhileTheQuestionIsOpenEndsWithoutSaving)
{
    // The question on the screen, as the operator would see it.
    TApplication::SetMessageBoxHook(nullptr);
    AddPendingTimeRow();
    bool questionShown = false;
    QTimer second;
    QObject::connect(&second, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); box && box->isVisible()) {
            second.stop();
            questionShown = true;
            kill(getpid(), SIGTERM);
        }
    });
    second.start(10);
    kill(getpid(), SIGTERM);
    EXPECT_TRUE(RunUntil([] { return Application->Terminated(); }));
    EXPECT_TRUE(questionShown);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(DM->cdsTime->ChangeCount(), 1);
    EXPECT_EQ(RowsInTheDatabase(), 0);
}

// A message of the programming window on the screen does not keep the
// program: the signal ends it as it would without the message.
TEST_F(ProgramTest, ASignalWhileTheProgrammingWindowShowsAMessageEndsTheProgram)
{
    TApplication::SetMessageBoxHook(nullptr);
    setenv("LIGHTING_SERIAL_PORTS", Dir.File("missing").c_str(), 1);
    SetSerialDeviceFolder(Dir.Path().string());
    // No port: writing says so.
    QTimer::singleShot(0, [] {
        if (frmProgramm)
            QTest::mouseClick(frmProgramm->btnWrite->Widget(), Qt::LeftButton);
    });
    bool messageShown = false;
    QTimer signal;
    QObject::connect(&signal, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); box && box->isVisible()) {
            signal.stop();
            messageShown = box->text() == "Порт не открыт !";
            kill(getpid(), SIGTERM);
        }
    });
    signal.start(10);
    // Only when the message outlives the signal: the operator's OK.
    bool answeredByHand = false;
    QTimer::singleShot(kPatienceMs, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            answeredByHand = true;
            box->accept();
        }
    });
    Run("acProgramm");
    unsetenv("LIGHTING_SERIAL_PORTS");
    SetSerialDeviceFolder("/dev");
    EXPECT_TRUE(messageShown);
    EXPECT_FALSE(answeredByHand);
    EXPECT_TRUE(Application->Terminated());
    EXPECT_FALSE(frmMain->Visible());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// The program itself, started as a user starts it, ended by a signal.
class RunningProgram : public testing::TestWithParam<int> {};

TEST_P(RunningProgram, EndsOnTheSignal)
{
    const TXServerView screen;
    TTempDir dir;
    ASSERT_EQ(RunCreateDatabase(SourceFile("resources/lighting.sql"), dir.File("lighting.gdb")), 0);
    setenv("LIGHTING_DATABASE", dir.File("lighting.gdb").c_str(), 1);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);
    char program[] = LIGHTING_PROGRAM;
    char* arguments[] = {program, nullptr};
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program, nullptr, &attributes, arguments, environ);
    posix_spawnattr_destroy(&attributes);
    unsetenv("LIGHTING_DATABASE");
    ASSERT_EQ(spawned, 0);

    const auto waitFor = [](auto done) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kPatienceMs);
        for (;;) {
            if (done())
                return true;
            if (std::chrono::steady_clock::now() >= end)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    };
    EXPECT_TRUE(waitFor([&] { return screen.ShowsWindowTitled(pid, kMainTitle); }));
    kill(pid, GetParam());
    int status = 0;
    const bool ended = waitFor([&] { return waitpid(pid, &status, WNOHANG) == pid; });
    if (!ended) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
    }
    EXPECT_TRUE(ended);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
}

INSTANTIATE_TEST_SUITE_P(Signals, RunningProgram, testing::Values(SIGTERM, SIGINT, SIGHUP),
                         [](const auto& info) { return std::string(sigabbrev_np(info.param)); });

} // namespace
