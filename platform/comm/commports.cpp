/*
 * Lists serial devices: candidates come from the LIGHTING_SERIAL_PORTS variable, then from
 * numbered ttyS, ttyUSB and ttyACM entries of a device folder, and enumeration keeps those that
 * can be opened and locked right now. The default folder is a function-local static that a setter
 * replaces, and both listing functions take it as their default argument.
 */
#include "platform/comm/commports.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string_view>

#include "platform/comm/serialdevice.h"

namespace {

// The number behind Prefix in Name, or -1 when Name is not Prefix and digits.
long DeviceNumber(std::string_view Name, std::string_view Prefix)
{
    // At least one character must follow the prefix, so "ttyS" alone gives -1.
    if (Name.size() <= Prefix.size() || Name.substr(0, Prefix.size()) != Prefix)
        return -1;
    const std::string_view digits = Name.substr(Prefix.size());
    // At most nine digits keeps the value within a long; e.g. ttyUSB12 gives 12, ttyUSB1a gives
    // -1.
    if (digits.size() > 9 || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return -1;
    return std::strtol(std::string(digits).c_str(), nullptr, 10);
}

std::vector<std::string> Split(const std::string& Text, char Separator)
{
    std::vector<std::string> items;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = Text.find(Separator, start);
        const std::string item = Text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        // Empty items are dropped, so "a::b:" gives a and b.
        if (!item.empty())
            items.push_back(item);
        if (end == std::string::npos)
            return items;
        start = end + 1;
    }
}

void AddOnce(std::vector<std::string>& Paths, std::string Path)
{
    if (std::find(Paths.begin(), Paths.end(), Path) == Paths.end())
        Paths.push_back(std::move(Path));
}

std::string& DeviceFolder()
{
    static std::string folder = "/dev";
    return folder;
}

// Opens as a port would, without sharing: a device a port holds is busy,
// also for root.
bool Opens(const std::string& Path)
{
    int fd = -1;
    // Non-zero means the open or lock failed; on success the descriptor is closed at once.
    if (OpenLockedDevice(Path, fd) != 0)
        return false;
    ::close(fd);
    return true;
}

} // namespace

const std::string& SerialDeviceFolder()
{
    return DeviceFolder();
}

void SetSerialDeviceFolder(const std::string& Folder)
{
    DeviceFolder() = Folder;
}

std::vector<std::string> SerialPortCandidates(const std::string& DevDir)
{
    std::vector<std::string> candidates;
    if (const char* listed = std::getenv("LIGHTING_SERIAL_PORTS"))
        for (std::string& path : Split(listed, ':'))
            AddOnce(candidates, std::move(path));
    std::error_code error;
    for (const std::string_view prefix : {"ttyS", "ttyUSB", "ttyACM"}) {
        std::vector<std::pair<long, std::string>> group;
        // A missing folder sets error instead of throwing and yields no entries.
        for (const auto& entry : std::filesystem::directory_iterator(DevDir, error)) {
            const std::string name = entry.path().filename().string();
            if (const long number = DeviceNumber(name, prefix); number >= 0)
                group.emplace_back(number, entry.path().string());
        }
        // Pairs compare the parsed number first, not the name text.
        std::sort(group.begin(), group.end());
        for (auto& [number, path] : group)
            AddOnce(candidates, std::move(path));
    }
    return candidates;
}

std::vector<std::string> EnumerateSerialPorts(const std::string& DevDir)
{
    std::vector<std::string> ports;
    for (const std::string& candidate : SerialPortCandidates(DevDir))
        if (Opens(candidate))
            ports.push_back(candidate);
    return ports;
}
