#pragma once
// The serial devices a port can be opened on.
#include <string>
#include <vector>

// The folder the system's devices are looked for in: /dev, unless a test
// chose another.
const std::string& SerialDeviceFolder();
void SetSerialDeviceFolder(const std::string& Folder);
// The devices to try: the colon-separated paths of LIGHTING_SERIAL_PORTS,
// then ttyS*, ttyUSB* and ttyACM* of DevDir, each group in the natural order
// of its numbers (ttyS2 before ttyS10); each path once.
std::vector<std::string> SerialPortCandidates(const std::string& DevDir = SerialDeviceFolder());
// The candidates that open now, in the same order.
std::vector<std::string> EnumerateSerialPorts(const std::string& DevDir = SerialDeviceFolder());
