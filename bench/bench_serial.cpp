// The port component on a pseudo-terminal pair: throughput each way against
// a raw write/read loop on the same kind of pair (the floor), sending with
// the default output queue (2048 bytes) and a large one, and the latency
// from a byte written at the far end to the OnRxChar handler on the main
// thread (goal: median < 1 ms). Both sides move 1 KB at a time, as fast as
// the pair takes it, and every reader compares what it gets with what was
// sent: a byte lost, changed or out of order stops the benchmark with an
// error. Port and raw take turns, the first of each pair alternating;
// "vs_raw" is the median over the pairs of raw time / port time (goal >=
// 0.9), so that a burst of other work on a loaded machine falls into few
// pairs and the median leaves them out.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "serial/rscomm.h"
#include "tests/support/ptypeer.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::size_t kTotal = 1 << 20;
constexpr std::size_t kChunk = 1024;
// How long a reader waits for bytes that do not come (lost ones).
constexpr int kGiveUpSeconds = 60;

const std::string& Payload()
{
    static const std::string data = [] {
        std::string bytes(kTotal, '\0');
        for (std::size_t i = 0; i < bytes.size(); ++i)
            bytes[i] = static_cast<char>(i * 7 + 3);
        return bytes;
    }();
    return data;
}

// Whether Bytes are the payload's bytes from At on.
bool PayloadAt(std::size_t At, const char* Bytes, std::size_t N)
{
    return At + N <= kTotal && std::memcmp(Payload().data() + At, Bytes, N) == 0;
}

// Reads the payload from Fd, waiting for it; false when a byte differs or
// the rest does not come within kGiveUpSeconds.
bool ReadAll(int Fd)
{
    char buffer[65536];
    bool same = true;
    for (std::size_t at = 0; at < kTotal;) {
        pollfd wait{Fd, POLLIN, 0};
        if (poll(&wait, 1, kGiveUpSeconds * 1000) == 0)
            return false;
        const ssize_t n = read(Fd, buffer, std::min(sizeof buffer, kTotal - at));
        if (n > 0) {
            same = same && PayloadAt(at, buffer, static_cast<std::size_t>(n));
            at += static_cast<std::size_t>(n);
        }
    }
    return same;
}

// Writes all of Data to Fd in chunks, waiting for room.
void WriteAll(int Fd, const std::string& Data)
{
    for (std::size_t at = 0; at < Data.size();) {
        const ssize_t n = write(Fd, Data.data() + at, std::min(kChunk, Data.size() - at));
        if (n > 0) {
            at += static_cast<std::size_t>(n);
        } else {
            pollfd room{Fd, POLLOUT, 0};
            poll(&room, 1, 1000);
        }
    }
}

// The slave side of Peer, opened as a raw descriptor.
int OpenRaw(const TPtyPeer& Peer)
{
    const int fd = open(Peer.SlavePath().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    termios line{};
    tcgetattr(fd, &line);
    cfmakeraw(&line);
    tcsetattr(fd, TCSANOW, &line);
    return fd;
}

double Seconds(Clock::duration D)
{
    return std::chrono::duration<double>(D).count();
}

double Median(std::vector<double> Values)
{
    std::sort(Values.begin(), Values.end());
    return Values[Values.size() / 2];
}

// Runs Port and Raw once each per iteration, the one that goes first
// alternating; each gives its seconds and whether the bytes arrived whole.
// Reports the median of raw / port as "vs_raw".
void CompareWithRaw(benchmark::State& state, const std::function<double(bool&)>& Port,
                    const std::function<double(bool&)>& Raw)
{
    std::vector<double> ratios;
    bool whole = true;
    for (auto _ : state) {
        double port = 0, raw = 0;
        if (ratios.size() % 2 == 0) {
            port = Port(whole);
            raw = Raw(whole);
        } else {
            raw = Raw(whole);
            port = Port(whole);
        }
        state.SetIterationTime(port);
        ratios.push_back(raw / port);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kTotal));
    state.counters["vs_raw"] = Median(ratios);
    if (!whole)
        state.SkipWithError("bytes were lost, changed or reordered");
}

// One megabyte from the slave side to the master, raw; Whole turns false
// when the master reads other bytes.
double RawTransmitSeconds(bool& Whole)
{
    TPtyPeer peer;
    const int fd = OpenRaw(peer);
    const Clock::time_point start = Clock::now();
    bool same = true;
    std::thread reader([&] { same = ReadAll(peer.Master()); });
    WriteAll(fd, Payload());
    reader.join();
    const double seconds = Seconds(Clock::now() - start);
    close(fd);
    Whole = Whole && same;
    return seconds;
}

// One megabyte from the master to the slave side, raw.
double RawReceiveSeconds(bool& Whole)
{
    TPtyPeer peer;
    const int fd = OpenRaw(peer);
    const Clock::time_point start = Clock::now();
    std::thread writer([&] { WriteAll(peer.Master(), Payload()); });
    const bool same = ReadAll(fd);
    writer.join();
    const double seconds = Seconds(Clock::now() - start);
    close(fd);
    Whole = Whole && same;
    return seconds;
}

void RawTransmit(benchmark::State& state)
{
    bool whole = true;
    for (auto _ : state)
        state.SetIterationTime(RawTransmitSeconds(whole));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kTotal));
    if (!whole)
        state.SkipWithError("bytes were lost, changed or reordered");
}

void RawReceive(benchmark::State& state)
{
    bool whole = true;
    for (auto _ : state)
        state.SetIterationTime(RawReceiveSeconds(whole));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kTotal));
    if (!whole)
        state.SkipWithError("bytes were lost, changed or reordered");
}

// The argument is the output queue's size (WriteSize).
void PortTransmit(benchmark::State& state)
{
    TPtyPeer peer;
    TRsComm port(nullptr);
    port.SetDeviceName(peer.SlavePath());
    port.Buffers()->SetWriteSize(static_cast<int>(state.range(0)));
    port.Open();
    const auto send = [&](bool& Whole) {
        const Clock::time_point start = Clock::now();
        bool same = true;
        std::thread reader([&] { same = ReadAll(peer.Master()); });
        const std::string& data = Payload();
        for (std::size_t at = 0; at < kTotal; at += kChunk)
            port.WriteBuf(data.data() + at, static_cast<int>(kChunk));
        reader.join();
        const double seconds = Seconds(Clock::now() - start);
        QCoreApplication::processEvents();
        Whole = Whole && same;
        return seconds;
    };
    CompareWithRaw(state, send, RawTransmitSeconds);
}

void PortReceive(benchmark::State& state)
{
    TPtyPeer peer;
    TRsComm port(nullptr);
    port.SetDeviceName(peer.SlavePath());
    QEventLoop loop;
    std::size_t received = 0;
    bool same = true;
    std::string text;
    port.SetOnRxChar([&](TObject*, int) {
        port.ReadText(text);
        same = same && PayloadAt(received, text.data(), text.size());
        received += text.size();
        if (received >= kTotal)
            loop.quit();
    });
    QTimer giveUp;
    giveUp.setSingleShot(true);
    QObject::connect(&giveUp, &QTimer::timeout, &loop, &QEventLoop::quit);
    port.Open();
    const auto receive = [&](bool& Whole) {
        received = 0;
        same = true;
        const Clock::time_point start = Clock::now();
        std::thread writer([&] { WriteAll(peer.Master(), Payload()); });
        giveUp.start(kGiveUpSeconds * 1000);
        loop.exec();
        giveUp.stop();
        writer.join();
        const double seconds = Seconds(Clock::now() - start);
        Whole = Whole && same && received == kTotal;
        return seconds;
    };
    CompareWithRaw(state, receive, RawReceiveSeconds);
}

// From one byte written at the far end to the OnRxChar handler.
void RxCharLatency(benchmark::State& state)
{
    TPtyPeer peer;
    TRsComm port(nullptr);
    port.SetDeviceName(peer.SlavePath());
    QEventLoop loop;
    Clock::time_point handled;
    std::string text;
    port.SetOnRxChar([&](TObject*, int) {
        handled = Clock::now();
        port.ReadText(text);
        loop.quit();
    });
    port.Open();
    std::vector<double> latencies;
    for (auto _ : state) {
        const Clock::time_point sent = Clock::now();
        peer.Write("x");
        loop.exec();
        const double seconds = Seconds(handled - sent);
        state.SetIterationTime(seconds);
        latencies.push_back(seconds);
    }
    std::sort(latencies.begin(), latencies.end());
    state.counters["median_us"] = latencies[latencies.size() / 2] * 1e6;
    state.counters["p99_us"] = latencies[latencies.size() * 99 / 100] * 1e6;
}

} // namespace

BENCHMARK(RawTransmit)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(PortTransmit)->UseManualTime()->Unit(benchmark::kMillisecond)->Arg(2048)->Arg(65536);
BENCHMARK(RawReceive)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(PortReceive)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(RxCharLatency)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(2000);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
