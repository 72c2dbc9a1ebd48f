// Parse throughput (bytes/s) and memory of JsonDocument against RapidJSON on the same documents:
// element records like the game's data and server answers (10 KB and 1 MB), the same records
// indented one member a line, number arrays, long texts with escapes, a deep save-like tree, and
// the shipped Spine skeleton.
//
// In place: our parseJson and RapidJSON's ParseInsitu each get a fresh copy of the text per
// iteration (both write into their input), copy included in both. Tree: JsonDocument (which keeps
// its own copy of the text) against RapidJSON's Parse (which copies its strings).
// "kept_bytes" is the heap a parsed document holds until it is destroyed (the input buffer of the
// in-place parse not counted); "kept_per_byte" the same per byte of text.
//
//   build/release/benchmarks/json_parse --benchmark_repetitions=10
//       --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true
//   (one command line)
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <rapidjson/document.h>

#include "core/JsonDocument.h"

namespace {

const char* const kNames[] = {"fire", "water", "air", "earth", "steam", "lava", "mud", "dust",
                              "\xD0\xBE\xD0\xB3\xD0\xBE\xD0\xBD\xD1\x8C", "cloud", "storm", "glass"};

struct Lcg {
    unsigned seed = 12345;
    unsigned operator()() { return seed = seed * 1103515245u + 12345u, (seed >> 16) & 0x7FFF; }
};

// `nl` and `in` are put between members ("" for the one-line form).
std::string makeElements(std::size_t targetBytes, bool indented) {
    const std::string nl = indented ? "\n" : "";
    const std::string in1 = indented ? "  " : "", in2 = indented ? "    " : "", in3 = indented ? "      " : "";
    const std::string sep = indented ? ": " : ":";
    Lcg next;
    std::string out = "{" + nl + in1 + "\"version\"" + sep + "3," + nl + in1 + "\"profile\"" + sep + "{\"name\":\"default\",\"mana\":120,\"sound\":true,"
                      "\"volume\":0.75}," + nl + in1 + "\"elements\"" + sep + "[" + nl;
    for (int i = 0; out.size() < targetBytes - 200; ++i) {
        if (i) out += "," + nl;
        auto member = [&](const char* name, const std::string& value, bool last = false) {
            out += in3 + "\"" + name + "\"" + sep + value + (last ? "" : ",") + nl;
        };
        out += in2 + "{" + nl;
        member("id", std::to_string(i));
        member("name", std::string("\"") + kNames[next() % 12] + "_" + std::to_string(i) + "\"");
        member("group", std::string("\"") + kNames[next() % 12] + "\"");
        member("opened", next() % 2 ? "true" : "false");
        member("time", std::to_string(1700000000 + next()));
        member("score", std::to_string(next() % 100) + "." + std::to_string(next() % 100));
        member("reactions", std::string("[\"") + kNames[next() % 12] + "\",\"" + kNames[next() % 12] + "\"]");
        member("desc", "\"Made of two \\\"old\\\" things.\\nTry it\"");
        member("tags", "null", true);
        out += in2 + "}";
    }
    out += nl + in1 + "]" + nl + "}";
    return out;
}

// Points of paths: [[x, y, z], ...] with signed decimals and integers.
std::string makeNumbers(std::size_t targetBytes) {
    Lcg next;
    std::string out = "{\"paths\":[";
    for (int i = 0; out.size() < targetBytes - 100; ++i) {
        if (i) out += ',';
        out += "[" + std::to_string(static_cast<int>(next()) - 16384) + "." + std::to_string(next() % 1000) + ",-" +
               std::to_string(next() % 500) + "." + std::to_string(next() % 100) + "," + std::to_string(next()) + "]";
    }
    out += "]}";
    return out;
}

// Texts of a localisation answer: long strings with escapes, \u sequences and UTF-8.
std::string makeTexts(std::size_t targetBytes) {
    Lcg next;
    static const char* kWords[] = {"element", "combine", "\\\"magic\\\"", "\\u00e9t\\u00e9", "\xD0\xBC\xD0\xB8\xD1\x80",
                                   "reaction", "line\\nbreak", "tab\\there", "slash\\/", "sky"};
    std::string out = "{\"texts\":{";
    for (int i = 0; out.size() < targetBytes - 400; ++i) {
        if (i) out += ',';
        out += "\"TEXT_" + std::to_string(i) + "\":\"";
        int words = 20 + static_cast<int>(next() % 30);
        for (int w = 0; w < words; ++w) {
            if (w) out += ' ';
            out += kWords[next() % 10];
        }
        out += "\"";
    }
    out += "}}";
    return out;
}

// A save-like tree: objects nested eight deep, a few small members at each level.
void nested(std::string& out, int depth, Lcg& next) {
    out += "{\"level\":" + std::to_string(depth) + ",\"flag\":" + (next() % 2 ? "true" : "false") + ",\"key\":\"k" +
           std::to_string(next() % 100) + "\"";
    if (depth < 8)
        for (int i = 0; i < 2; ++i) {
            out += ",\"child" + std::to_string(i) + "\":";
            nested(out, depth + 1, next);
        }
    out += "}";
}
std::string makeNested(std::size_t targetBytes) {
    Lcg next;
    std::string out = "[";
    for (int i = 0; out.size() < targetBytes; ++i) {
        if (i) out += ',';
        nested(out, 1, next);
    }
    out += "]";
    return out;
}

std::string shippedSkeleton() {
    std::ifstream in(ZS_SOURCE_ROOT "/data/skeletons/zibble.json", std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (text.empty()) std::fprintf(stderr, "json_parse: data/skeletons/zibble.json not found\n");
    return text;
}

enum Input { kElements10K, kElements1M, kIndented1M, kNumbers1M, kTexts1M, kNested100K, kSkeleton, kInputCount };
const char* const kInputNames[] = {"elements 10 KB", "elements 1 MB",     "indented 1 MB", "numbers 1 MB",
                                   "texts 1 MB",     "nested tree 100 KB", "shipped skeleton"};

const std::string& document(std::int64_t which) {
    static const std::vector<std::string> docs = {
        makeElements(10 * 1024, false), makeElements(1024 * 1024, false), makeElements(1024 * 1024, true),
        makeNumbers(1024 * 1024),       makeTexts(1024 * 1024),           makeNested(100 * 1024),
        shippedSkeleton()};
    return docs[static_cast<std::size_t>(which)];
}

// Every parser runs on a warm heap: glibc raises its trim threshold for good once any large block
// is freed (RapidJSON's parse stack is one), so without a fixed threshold whichever parser ran
// first would decide which of them page-faults its fresh memory on every iteration.
const bool kWarmHeap = [] {
    mallopt(M_TRIM_THRESHOLD, 512 << 20);
    mallopt(M_MMAP_THRESHOLD, 64 << 20);
    return true;
}();
// Made before any benchmark runs, so that no parser's first run (or an instruction count of it)
// includes making them.
const bool kDocumentsMade = (document(0), true);

std::size_t heapInUse() { return mallinfo2().uordblks + mallinfo2().hblkhd; }

void label(benchmark::State& state, const std::string& text, std::size_t keptBytes) {
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
    state.SetLabel(std::string(kInputNames[state.range(0)]) + ", " + std::to_string(text.size()) + " bytes");
    state.counters["kept_bytes"] = static_cast<double>(keptBytes);
    state.counters["kept_per_byte"] = static_cast<double>(keptBytes) / static_cast<double>(text.size());
}

// The in-place parsers get the text with our parser's zero padding (RapidJSON reads up to the
// first zero byte).
std::vector<char> paddedBuffer(const std::string& text) {
    std::vector<char> buffer(text.size() + kJsonPadding, '\0');
    return buffer;
}

void OursInsitu(benchmark::State& state) {
    const std::string& text = document(state.range(0));
    std::vector<char> buffer = paddedBuffer(text);
    std::size_t position = 0;
    const char* description = nullptr;
    int line = 0;
    for (auto _ : state) {
        std::memcpy(buffer.data(), text.data(), text.size());
        BlockAllocator allocator(jsonFirstBlockSize(text.size()));
        JsonValue* root = parseJson(buffer.data(), &position, &description, &line, allocator);
        if (!root) state.SkipWithError(description ? description : "no root");
        benchmark::DoNotOptimize(root);
    }
    std::memcpy(buffer.data(), text.data(), text.size());
    std::size_t before = heapInUse();
    std::size_t kept = 0;
    {
        BlockAllocator allocator(jsonFirstBlockSize(text.size()));
        benchmark::DoNotOptimize(parseJson(buffer.data(), &position, &description, &line, allocator));
        kept = heapInUse() - before;
    }
    label(state, text, kept);
}

void RapidJsonInsitu(benchmark::State& state) {
    const std::string& text = document(state.range(0));
    std::vector<char> buffer = paddedBuffer(text);
    for (auto _ : state) {
        std::memcpy(buffer.data(), text.data(), text.size());
        rapidjson::Document doc;
        doc.ParseInsitu(buffer.data());
        if (doc.HasParseError()) state.SkipWithError("rapidjson failed");
        benchmark::DoNotOptimize(doc.IsObject());
    }
    std::memcpy(buffer.data(), text.data(), text.size());
    std::size_t before = heapInUse();
    std::size_t kept = 0;
    {
        rapidjson::Document doc;
        doc.ParseInsitu(buffer.data());
        kept = heapInUse() - before;
    }
    label(state, text, kept);
}

void OursTree(benchmark::State& state) {
    const std::string& text = document(state.range(0));
    for (auto _ : state) {
        JsonDocument doc(text);
        if (doc.failed()) state.SkipWithError(doc.errorDescription());
        benchmark::DoNotOptimize(doc.root());
    }
    std::size_t before = heapInUse();
    std::size_t kept = 0;
    {
        JsonDocument doc(text);
        kept = heapInUse() - before;
    }
    label(state, text, kept);
}

void RapidJsonTree(benchmark::State& state) {
    const std::string& text = document(state.range(0));
    for (auto _ : state) {
        rapidjson::Document doc;
        doc.Parse(text.c_str(), text.size());
        if (doc.HasParseError()) state.SkipWithError("rapidjson failed");
        benchmark::DoNotOptimize(doc.IsObject());
    }
    std::size_t before = heapInUse();
    std::size_t kept = 0;
    {
        rapidjson::Document doc;
        doc.Parse(text.c_str(), text.size());
        kept = heapInUse() - before;
    }
    label(state, text, kept);
}

// With repetitions, "min" is the figure a busy machine disturbs least.
void inputs(benchmark::internal::Benchmark* b) {
    for (int i = 0; i < kInputCount; ++i) b->Arg(i);
    b->ComputeStatistics("min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); });
}
BENCHMARK(OursInsitu)->Apply(inputs);
BENCHMARK(RapidJsonInsitu)->Apply(inputs);
BENCHMARK(OursTree)->Apply(inputs);
BENCHMARK(RapidJsonTree)->Apply(inputs);

}  // namespace
