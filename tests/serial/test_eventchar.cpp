// The event character (ceRxFlag, OnRxFlag): the terminal has none, so the
// port finds it in the bytes it reads, in the input queue's read-ahead and in
// what a read takes from the device itself.
#include <gtest/gtest.h>

#include <string>

#include "tests/serial/serialtesting.h"

TEST_F(PortTest, TheEventCharacterRaisesOnRxFlagWhenItArrives)
{
    struct {
        const char* Name;
        TRsCommEvents Watched;
        bool RxChar;
    } cases[] = {
        {"with received characters", {ceRxChar, ceRxFlag}, true},
        {"alone", {ceRxFlag}, false},
    };
    for (const auto& c : cases) {
        int rxFlag = 0, rxChar = 0;
        Port->SetMonitorEvents(c.Watched);
        Port->EventChars()->SetEventChar('\n');
        Port->SetOnRxFlag([&](TObject* Sender) {
            EXPECT_EQ(Sender, Port.get());
            ++rxFlag;
        });
        Port->SetOnRxChar([&](TObject*, int) { ++rxChar; });
        Port->Open();

        Peer.Write("abc");
        ASSERT_TRUE(ProcessEventsUntil([&] { return Port->InQueueCount() == 3; })) << c.Name;
        ProcessEventsFor(50);
        EXPECT_EQ(rxFlag, 0) << c.Name;
        Peer.Write("d\ne");
        ASSERT_TRUE(ProcessEventsUntil([&] { return rxFlag == 1; })) << c.Name;
        EXPECT_EQ(rxChar > 0, c.RxChar) << c.Name;
        std::string s;
        Port->ReadText(s);
        EXPECT_EQ(s, "abcd\ne") << c.Name;

        // Another event character, set while open, is the one looked for.
        Port->EventChars()->SetEventChar('#');
        Peer.Write("\n#");
        ASSERT_TRUE(ProcessEventsUntil([&] { return rxFlag == 2; })) << c.Name;
        ProcessEventsFor(50);
        EXPECT_EQ(rxFlag, 2) << c.Name;
        Port->Close();
    }
}

TEST_F(PortTest, TheEventCharacterLeftInTheDeviceBehindAFullInputQueueCountsWhenRead)
{
    int rxFlag = 0;
    Port->SetMonitorEvents({ceRxFlag});
    Port->EventChars()->SetEventChar('!');
    Port->SetOnRxFlag([&](TObject*) { ++rxFlag; });
    Port->Open();
    // The input queue takes 64 KB; the event character comes after them and
    // waits in the device until the main thread reads.
    const std::string filler(64 * 1024 + 100, 'a');
    Peer.Write(filler + "!");
    ASSERT_TRUE(ProcessEventsUntil([&] { return Port->InQueueCount() == static_cast<int>(filler.size()) + 1; }));
    std::string s;
    Port->ReadText(s);
    EXPECT_EQ(s, filler + "!");
    ASSERT_TRUE(ProcessEventsUntil([&] { return rxFlag == 1; }));
}
