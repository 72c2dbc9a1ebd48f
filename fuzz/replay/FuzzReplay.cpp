// The fuzz targets without libFuzzer: one executable holding every target of fuzz/, each built
// with its entry renamed (see fuzz/CMakeLists.txt), so the normal build compiles them all and the
// tests replay their seeds under the sanitizers.
//
//   zs_fuzz_replay <target> [PATH...]
//       Runs the target once on every file named or found (recursively) in a folder; with no
//       file, on the empty input. Ends 0 when every input returned.
//   zs_fuzz_replay <target> --mutate SECONDS [--seed N] [--dict FILE] [--max-len BYTES] [PATH...]
//       Also mutates the inputs at random for that long (bit flips, byte changes, inserts,
//       deletions, copies, splices, dictionary tokens and edge numbers): a blind fuzzer, no
//       coverage guidance. Prints the runs made. An input that kills the process (a sanitizer
//       report, an abort, a signal) is written to ./crash-<target>-<n> first.
//   zs_fuzz_replay --list
//       Prints the targets.
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#endif

#include "FuzzTargets.h"

namespace {

namespace fs = std::filesystem;

// Runs one chosen target over a pool of inputs, first the seeds as they are and then, if asked,
// random mutants until the time is up. While a target runs, a global points at its input, so that
// a signal handler or the sanitizer's death callback can write that input to disk. Some mutants
// are fed back into the pool as bases and splice partners. All random choices come from one seeded
// generator.
const FuzzTarget* findTarget(const std::string& name) {
    for (const FuzzTarget& t : fuzzTargets())
        if (name == t.name) return &t;
    return nullptr;
}

void collect(const fs::path& path, std::vector<fs::path>& out) {
    std::error_code ec;
    if (fs::is_directory(path, ec)) {
        std::vector<fs::path> found;
        for (const auto& entry : fs::recursive_directory_iterator(path, ec))
            if (entry.is_regular_file(ec)) found.push_back(entry.path());
        // Directory order is unspecified; sorting gives the pool a stable order, without which the
        // same seed would pick different bases.
        std::sort(found.begin(), found.end());
        out.insert(out.end(), found.begin(), found.end());
    } else if (fs::is_regular_file(path, ec)) {
        out.push_back(path);
    } else {
        // Only reported: the remaining paths are still collected and run.
        std::cerr << "zs_fuzz_replay: no such file or folder: " << path << "\n";
    }
}

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// libFuzzer's dictionary lines: name="value" or "value", with \\, \" and \xNN escapes.
std::vector<std::string> readDictionary(const fs::path& path) {
    std::vector<std::string> tokens;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        const auto open = line.find('"');
        const auto close = line.rfind('"');
        // The token lies between the first and last quote, so a name before it is ignored; a line
        // with a single quote has close equal to open and is skipped.
        if (line.empty() || line[0] == '#' || open == std::string::npos || close <= open) continue;
        std::string token;
        for (std::size_t i = open + 1; i < close; ++i) {
            if (line[i] != '\\' || i + 1 >= close) {
                token += line[i];
            } else if (line[i + 1] == 'x' && i + 3 < close) {
                // For \x41 the two digits give 'A'; adding 3 here and 1 in the loop moves past all
                // four characters.
                token += static_cast<char>(std::stoi(line.substr(i + 2, 2), nullptr, 16));
                i += 3;
            } else {
                token += line[++i];
            }
        }
        if (!token.empty()) tokens.push_back(token);
    }
    return tokens;
}

// The input being run, for the crash handlers; written with write(2) only.
const std::string* g_current = nullptr;
// Built before the handlers are installed, so they need not assemble a string; while it is empty
// nothing is written.
std::string g_crashName;

// Reached from the signal handler and from the sanitizer callback. Clearing the pointer at the end
// makes a second call for the same crash do nothing.
void writeCurrentInput() {
    if (!g_current || g_crashName.empty()) return;
    const int fd = ::open(g_crashName.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return;
    std::size_t done = 0;
    // write may take fewer bytes than asked, so it goes on from where the last call ended.
    while (done < g_current->size()) {
        const ssize_t n = ::write(fd, g_current->data() + done, g_current->size() - done);
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    ::close(fd);
    const char note[] = "zs_fuzz_replay: the input that failed is in ";
    (void)!::write(2, note, sizeof note - 1);
    (void)!::write(2, g_crashName.data(), g_crashName.size());
    (void)!::write(2, "\n", 1);
    g_current = nullptr;
}

// Restores the default action and raises the signal again, so the process still ends by that
// signal and the caller sees the failure.
void onSignal(int signal) {
    writeCurrentInput();
    ::signal(signal, SIG_DFL);
    ::raise(signal);
}

// Makes mutants from a base text, a dictionary and the pool. The main loop also draws its base
// through below, so adding or removing a draw anywhere changes the whole sequence that follows for
// a seed.
class Mutator {
public:
    Mutator(std::uint64_t seed, std::vector<std::string> dictionary, std::size_t maxLength)
        : m_random(seed), m_dictionary(std::move(dictionary)), m_maxLength(maxLength) {}

    // Applies 1 to 5 steps to a copy, leaving the pool alone. The length limit is enforced only at
    // the end, so the text may exceed it between steps.
    std::string mutate(const std::string& base, const std::vector<std::string>& pool) {
        std::string s = base;
        const int steps = 1 + static_cast<int>(below(5));
        for (int i = 0; i < steps; ++i) step(s, pool);
        if (s.size() > m_maxLength) s.resize(m_maxLength);
        return s;
    }
    // Gives 0 to n - 1, and also 0 for n = 0, so callers must check for an empty container before
    // using the result as an index.
    std::size_t below(std::size_t n) { return n ? std::uniform_int_distribution<std::size_t>(0, n - 1)(m_random) : 0; }

private:
    void step(std::string& s, const std::vector<std::string>& pool) {
        static const char* const kEdges[] = {"0", "-1", "1", "255", "256", "65535", "65536", "2147483647", "2147483648",
                                             "-2147483648", "4294967296", "1e38", "-1e38", "nan", "inf", "-inf",
                                             "1e-45", "0x7fffffff", "", "\"", "<", ">", "/>", "&", "%s", "%n", "..",
                                             "\n", "\r\n", "\x00", "\xff\xff\xff\xff", "\x80", "\xc3\x28"};
        // May equal the size, so inserts can append. Cases that need an existing byte take it
        // modulo the size: with 4 bytes, 4 becomes 0. They check for empty text first, as that
        // would divide by zero.
        const std::size_t at = below(s.size() + 1);
        switch (below(11)) {
            case 0:
                if (!s.empty()) s[at % s.size()] ^= static_cast<char>(1u << below(8));
                break;
            case 1:
                if (!s.empty()) s[at % s.size()] = static_cast<char>(below(256));
                break;
            case 2:
                s.insert(at, below(8) + 1, static_cast<char>(below(256)));
                break;
            case 3:
                // Asks for 1 to 64 bytes; erase stops at the end of the text if fewer remain.
                if (!s.empty()) s.erase(at % s.size(), below(std::min<std::size_t>(s.size(), 64)) + 1);
                break;
            case 4:
                if (!s.empty()) {
                    const std::size_t from = below(s.size());
                    // from is below the size, so at least one byte remains and the length is 1 to
                    // 128.
                    const std::size_t length = below(std::min<std::size_t>(s.size() - from, 128)) + 1;
                    s.insert(at, s.substr(from, length));
                }
                break;
            case 5:
            case 6:
                if (!m_dictionary.empty()) {
                    const std::string& token = m_dictionary[below(m_dictionary.size())];
                    // Either inserts the token or writes it over existing bytes. On "abcdef" at 4,
                    // "XYZ" replaces only the two bytes left and gives "abcdXYZ". Empty text can
                    // only take the insert.
                    if (below(2) || s.empty()) s.insert(at, token);
                    else s.replace(at % s.size(), std::min(token.size(), s.size() - at % s.size()), token);
                }
                break;
            case 7: {
                const char* edge = kEdges[below(std::size(kEdges))];
                // strlen gives 0 for "\x00", so the minimum of 1 keeps its single zero byte; "255"
                // keeps its length of 3.
                const std::string token(edge, std::max<std::size_t>(std::strlen(edge), edge[0] ? 0 : 1));
                s.insert(at, token);
                break;
            }
            case 8:
                if (!pool.empty()) {
                    const std::string& other = pool[below(pool.size())];
                    const std::size_t from = below(other.size() + 1);
                    // Joins the start of this text to the tail of a pool entry; either part may be
                    // empty.
                    s = s.substr(0, at) + other.substr(from);
                }
                break;
            case 9:
                if (!s.empty()) s.resize(below(s.size()));
                // The new length is always smaller than the old one and may be 0.
                break;
            default: {
                // A number in the text made larger or smaller.
                const auto digit = s.find_first_of("0123456789", at);
                // Takes the first digit at or after the chosen place: "12" becomes "999999912" or
                // "-12". With no digit there the text stays as it is.
                if (digit != std::string::npos) s.insert(digit, below(2) ? "9999999" : "-");
                break;
            }
        }
    }

    std::mt19937_64 m_random;
    std::vector<std::string> m_dictionary;
    std::size_t m_maxLength;
};

int usage() {
    std::cerr << "usage: zs_fuzz_replay <target> [--mutate SECONDS [--seed N] [--dict FILE] [--max-len BYTES]] [PATH...]\n"
                 "       zs_fuzz_replay --list\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return usage();
    const std::string name = argv[1];
    if (name == "--list") {
        for (const FuzzTarget& t : fuzzTargets()) std::cout << t.name << "\n";
        return 0;
    }
    const FuzzTarget* target = findTarget(name);
    if (!target) {
        std::cerr << "zs_fuzz_replay: no target \"" << name << "\" (--list names them)\n";
        return 2;
    }
    double seconds = 0;
    std::uint64_t seed = 1;
    std::size_t maxLength = 64 * 1024;
    std::vector<std::string> dictionary;
    std::vector<fs::path> files;
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        // An option given last without its value matches none of the value branches, falls to the
        // "--" test and ends in the usage text.
        const bool hasValue = i + 1 < argc;
        if (arg == "--mutate" && hasValue) seconds = std::atof(argv[++i]);
        else if (arg == "--seed" && hasValue) seed = std::strtoull(argv[++i], nullptr, 10);
        else if (arg == "--dict" && hasValue) dictionary = readDictionary(argv[++i]);
        else if (arg == "--max-len" && hasValue) maxLength = std::strtoull(argv[++i], nullptr, 10);
        else if (arg.rfind("--", 0) == 0) return usage();
        else collect(arg, files);
    }

    // The process id keeps replays running side by side in one folder from overwriting each
    // other's file.
    g_crashName = "crash-" + name + "-" + std::to_string(::getpid());
#if defined(__SANITIZE_ADDRESS__)
    // A sanitizer report can end the process without raising one of the signals handled below, so
    // it needs its own hook.
    __sanitizer_set_death_callback(writeCurrentInput);
#endif
    for (int sig : {SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL}) ::signal(sig, onSignal);

    // Keeps only a pointer, so the string must stay alive and unchanged during the call. Outside a
    // run it is null, and a crash there writes no file.
    auto run = [&](const std::string& input) {
        g_current = &input;
        target->run(reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
        g_current = nullptr;
    };

    std::vector<std::string> pool;
    for (const fs::path& file : files) pool.push_back(readFile(file));
    // Guarantees one entry, which the mutation loop relies on when it indexes the pool.
    if (pool.empty()) pool.emplace_back();
    for (const std::string& input : pool) run(input);
    std::cout << name << ": " << pool.size() << " seed input(s) replayed\n";
    if (seconds <= 0) return 0;

    // Every 32nd mutant joins a rolling pool beside the seeds, so mutations build on each other.
    const std::size_t seeds = pool.size();
    constexpr std::size_t kRolling = 256;
    Mutator mutator(seed, std::move(dictionary), maxLength);
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    std::uint64_t runs = 0;
    std::size_t next = 0;
    while (std::chrono::steady_clock::now() < end) {
        // The clock is read once per 64 runs, so the last batch may go past the time limit.
        for (int batch = 0; batch < 64; ++batch) {
            // A separate string, not a pool element, so changes to the pool cannot touch the input
            // being run.
            const std::string input = mutator.mutate(pool[mutator.below(pool.size())], pool);
            run(input);
            ++runs;
            if (runs % 32 == 0) {
                // Seeds are never overwritten. With 10 seeds, run 32 fills index 10 and run 8192
                // index 265; run 8224 then replaces index 10, the oldest mutant.
                if (pool.size() < seeds + kRolling) pool.push_back(input);
                else pool[seeds + (next++ % kRolling)] = input;
            }
        }
    }
    std::cout << name << ": " << runs << " mutated runs in " << seconds << " s, seed " << seed << ", no failure\n";
    return 0;
}
