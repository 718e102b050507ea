// The devices a port can be opened on.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "platform/comm/commports.h"
#include "platform/comm/serialdevice.h"
#include "tests/support/ptypeer.h"
#include "tests/support/testsupport.h"

namespace {

// Sets LIGHTING_SERIAL_PORTS while it lives.
class TPortsVariable {
public:
    explicit TPortsVariable(const std::string& Value) { setenv("LIGHTING_SERIAL_PORTS", Value.c_str(), 1); }
    ~TPortsVariable() { unsetenv("LIGHTING_SERIAL_PORTS"); }
};

} // namespace

TEST(CommPorts, CandidatesComeByKindInTheNaturalOrderOfTheirNumbers)
{
    TTempDir dev;
    for (const char* name : {"ttyS10", "ttyACM0", "ttyS2", "ttyUSB1", "ttyS0", "ttyUSB0", "ttySx", "tty1", "ttyS"})
        std::ofstream(dev.File(name)).put('\n');
    EXPECT_EQ(SerialPortCandidates(dev.Path().string()),
              (std::vector<std::string>{dev.File("ttyS0"), dev.File("ttyS2"), dev.File("ttyS10"),
                                        dev.File("ttyUSB0"), dev.File("ttyUSB1"), dev.File("ttyACM0")}));
}

// The named ports come first, then the ones found; a path named and found
// is listed once, where it was named.
TEST(CommPorts, TheEnvironmentNamesPortsBesideTheFoundOnesAndOnlyThoseThatOpenAreListed)
{
    TPtyPeer first, second;
    TTempDir dev;
    for (const char* name : {"ttyS1", "ttyS0"})
        std::ofstream(dev.File(name)).put('\n');
    const std::string missing = dev.File("ttyUSB9");
    const TPortsVariable variable(second.SlavePath() + ":" + missing + "::" + first.SlavePath() + ":" +
                                  dev.File("ttyS1"));
    EXPECT_EQ(SerialPortCandidates(dev.Path().string()),
              (std::vector<std::string>{second.SlavePath(), missing, first.SlavePath(), dev.File("ttyS1"),
                                        dev.File("ttyS0")}));
    EXPECT_EQ(EnumerateSerialPorts(dev.Path().string()),
              (std::vector<std::string>{second.SlavePath(), first.SlavePath(), dev.File("ttyS1"),
                                        dev.File("ttyS0")}));
}

// The system's devices are looked for in the folder chosen, /dev at first.
TEST(CommPorts, TheDefaultSearchLooksInTheChosenFolder)
{
    EXPECT_EQ(SerialDeviceFolder(), "/dev");
    TTempDir dev;
    std::ofstream(dev.File("ttyACM3")).put('\n');
    SetSerialDeviceFolder(dev.Path().string());
    const std::vector<std::string> found = EnumerateSerialPorts();
    SetSerialDeviceFolder("/dev");
    EXPECT_EQ(found, std::vector<std::string>{dev.File("ttyACM3")});
}

// A device a port holds is busy: not listed, whoever asks (the tests run as
// root, whom the terminal's exclusive mode lets through), and listed again
// once the port lets it go.
TEST(CommPorts, ADeviceAPortHoldsIsNotListed)
{
    TPtyPeer held, free;
    TTempDir dev;
    const TPortsVariable variable(held.SlavePath() + ":" + free.SlavePath());
    TSerialDevice port;
    ASSERT_EQ(port.Open(held.SlavePath()), 0);
    EXPECT_EQ(EnumerateSerialPorts(dev.Path().string()), std::vector<std::string>{free.SlavePath()});
    port.Close();
    EXPECT_EQ(EnumerateSerialPorts(dev.Path().string()),
              (std::vector<std::string>{held.SlavePath(), free.SlavePath()}));
}
