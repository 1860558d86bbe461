/*
 * Replays each given file through a check function, then, when given a time, feeds the check
 * random mutations of those files until that time is up. `Run` stores the current input in globals
 * and arms a five-second alarm around each check. That lets the signal handlers for abort,
 * segfault, arithmetic and bus errors, and the alarm, write the input to a file named after the
 * target before the process ends. `ReplayMain` installs the handlers, reads the arguments and
 * files, replays the corpus and then runs mutation batches.
 */
#include "fuzz/ReplayMain.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace kurvex::fuzz {

namespace {

// The input under test, for the signal handlers (which may only write it out).
const std::uint8_t* g_input = nullptr;
std::size_t g_size = 0;
// The two file names are formatted by `ReplayMain` before the handlers are installed, so a handler
// only needs `open`, `write` and `close`, not `snprintf`.
char g_crashName[256];
char g_timeoutName[256];

// Loops because `write` may take only part of the bytes; it stops on an error or a zero return. A
// null input leaves an empty, truncated file.
void WriteInput(const char* fileName)
{
    const int fd = ::open(fileName, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0)
        return;
    std::size_t done = 0;
    while (g_input && done < g_size) {
        const ssize_t n = ::write(fd, g_input + done, g_size - done);
        if (n <= 0)
            break;
        done += static_cast<std::size_t>(n);
    }
    ::close(fd);
}

extern "C" void OnCrash(int signal)
{
    WriteInput(g_crashName);
    const char message[] = "the failing input was written to the crash file\n";
    (void)!::write(2, message, sizeof message - 1);
    // Restoring the default action and raising again ends the process by the same signal, so its
    // exit status still shows the crash.
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

extern "C" void OnTimeout(int)
{
    WriteInput(g_timeoutName);
    const char message[] = "an input took more than five seconds; written to the timeout file\n";
    (void)!::write(2, message, sizeof message - 1);
    // `_Exit` ends at once without running exit handlers or destructors, while the check is still
    // running on the main thread.
    std::_Exit(2);
}

bool Run(Check check, const std::vector<std::uint8_t>& input)
{
    g_input = input.data();
    g_size = input.size();
    ::alarm(5);
    const bool accepted = check(input.data(), input.size());
    ::alarm(0);
    return accepted;
}

// Characters worth inserting: those of formulas and of documents.
constexpr char Interesting[] = "0123456789.+-*/^()|,\"#\r\nxytaebmkpisnqrlgcoh E@-";

std::vector<std::uint8_t> Mutate(std::mt19937_64& random, const std::vector<std::vector<std::uint8_t>>& corpus)
{
    // Gives a value from 0 to n-1, and 0 when n is 0, which avoids a modulo by zero. For example,
    // `pick(0)` is `random() % 1`, which is 0.
    auto pick = [&](std::size_t n) { return static_cast<std::size_t>(random() % (n ? n : 1)); };
    std::vector<std::uint8_t> data = corpus[pick(corpus.size())];
    const int steps = 1 + static_cast<int>(random() % 8);
    for (int s = 0; s < steps; ++s) {
        // One byte in four is fully random; the others come from `Interesting`, and `sizeof - 1`
        // leaves out its closing NUL.
        const std::uint8_t byte = random() % 4 == 0 ? static_cast<std::uint8_t>(random())
                                                    : static_cast<std::uint8_t>(Interesting[pick(sizeof Interesting - 1)]);
        switch (random() % 6) {
        case 0:
            if (!data.empty())
                data[pick(data.size())] = byte;
            break;
        case 1:
            // `pick(size + 1)` lets the byte go after the last one as well.
            data.insert(data.begin() + static_cast<std::ptrdiff_t>(pick(data.size() + 1)), byte);
            break;
        case 2:
            if (!data.empty())
                data.erase(data.begin() + static_cast<std::ptrdiff_t>(pick(data.size())));
            break;
        case 3:
            // The size cap stops repeated pieces from growing inputs without bound; each step adds
            // at most 64 × 16 = 1024 bytes.
            if (!data.empty() && data.size() < 100000) {
                // Repeat a piece, which makes long and deep inputs.
                const std::size_t from = pick(data.size());
                // The length is limited to what follows `from`. For example, with size 12 and from
                // 10, the length is 1 + pick(2), so the piece ends inside the data.
                const std::size_t length = 1 + pick(std::min<std::size_t>(data.size() - from, 64));
                const std::vector<std::uint8_t> piece(data.begin() + static_cast<std::ptrdiff_t>(from),
                                                      data.begin() + static_cast<std::ptrdiff_t>(from + length));
                const std::size_t times = 1 + pick(16);
                const auto at = data.begin() + static_cast<std::ptrdiff_t>(pick(data.size() + 1));
                std::vector<std::uint8_t> repeated;
                for (std::size_t t = 0; t < times; ++t)
                    repeated.insert(repeated.end(), piece.begin(), piece.end());
                data.insert(at, repeated.begin(), repeated.end());
            }
            break;
        case 4: {
            // Splice: the head of this input and the tail of another.
            const std::vector<std::uint8_t>& other = corpus[pick(corpus.size())];
            // Keeps a head of 0 to size bytes, then appends the other input from a random start;
            // that tail can be empty.
            data.resize(pick(data.size() + 1));
            data.insert(data.end(), other.begin() + static_cast<std::ptrdiff_t>(pick(other.size() + 1)), other.end());
            break;
        }
        default:
            // Cases 5 and above truncate the input to a random length.
            if (!data.empty())
                data.resize(pick(data.size() + 1));
            break;
        }
    }
    return data;
}

} // namespace

int ReplayMain(int argc, char** argv, const char* name, Check check)
{
    std::snprintf(g_crashName, sizeof g_crashName, "crash-%s", name);
    std::snprintf(g_timeoutName, sizeof g_timeoutName, "timeout-%s", name);
    std::signal(SIGABRT, OnCrash);
    std::signal(SIGSEGV, OnCrash);
    std::signal(SIGFPE, OnCrash);
    std::signal(SIGBUS, OnCrash);
    std::signal(SIGALRM, OnTimeout);

    double seconds = 0;
    // The clock gives the seed unless `--seed` is passed. The seed is printed so a run can be
    // repeated.
    std::uint64_t seed = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    std::vector<std::vector<std::uint8_t>> corpus;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--time" && i + 1 < argc) {
            seconds = std::atof(argv[++i]);
            continue;
        }
        if (arg == "--seed" && i + 1 < argc) {
            seed = std::strtoull(argv[++i], nullptr, 10);
            continue;
        }
        std::vector<std::filesystem::path> paths;
        std::error_code error;
        // A path that is not a directory is tried as a file and skipped when it cannot be opened.
        if (std::filesystem::is_directory(arg, error)) {
            for (const auto& entry : std::filesystem::recursive_directory_iterator(arg, error))
                if (entry.is_regular_file())
                    paths.push_back(entry.path());
        } else {
            paths.emplace_back(arg);
        }
        for (const auto& path : paths) {
            std::ifstream file(path, std::ios::binary);
            if (file)
                corpus.emplace_back(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
        }
    }

    int accepted = 0;
    for (const auto& input : corpus)
        accepted += Run(check, input);
    std::printf("%s: %zu files replayed, %d accepted\n", name, corpus.size(), accepted);

    if (seconds > 0) {
        // With no files read, one empty input gives `Mutate` something to pick.
        if (corpus.empty())
            corpus.emplace_back();
        std::mt19937_64 random(seed);
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        long runs = 0;
        long mutatedAccepted = 0;
        while (std::chrono::steady_clock::now() < end) {
            // The clock is read once per 64 runs, so the loop can overrun the time by up to one
            // batch.
            for (int batch = 0; batch < 64; ++batch, ++runs)
                mutatedAccepted += Run(check, Mutate(random, corpus));
        }
        std::printf("%s: %ld mutated inputs in %.0f s (seed %llu), %ld accepted\n", name, runs, seconds,
                    static_cast<unsigned long long>(seed), mutatedAccepted);
    }
    // Always 0; a failed check ends the process through the handlers instead.
    return 0;
}

} // namespace kurvex::fuzz
