// Parse throughput (bytes/s) of JsonDocument and RapidJSON on the same documents: a list of
// element records and a player profile, like the game's data and server answers, in a 10 KB and
// a 1 MB version. Every parser gets a fresh copy of the text per iteration (ours copies it itself;
// RapidJSON's in-situ parse destroys its input).
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include <rapidjson/document.h>

#include "core/JsonDocument.h"

namespace {

std::string makeDocument(std::size_t targetBytes) {
    static const char* kNames[] = {"fire", "water", "air", "earth", "steam", "lava", "mud", "dust",
                                   "\xD0\xBE\xD0\xB3\xD0\xBE\xD0\xBD\xD1\x8C", "cloud", "storm", "glass"};
    std::string out = "{\"version\":3,\"profile\":{\"name\":\"default\",\"mana\":120,\"sound\":true,"
                      "\"volume\":0.75},\"elements\":[";
    unsigned seed = 12345;
    auto next = [&] { return seed = seed * 1103515245u + 12345u, (seed >> 16) & 0x7FFF; };
    for (int i = 0; out.size() < targetBytes - 200; ++i) {
        if (i) out += ',';
        out += "{\"id\":" + std::to_string(i) + ",\"name\":\"" + kNames[next() % 12] + "_" + std::to_string(i) +
               "\",\"group\":\"" + kNames[next() % 12] + "\",\"opened\":" + (next() % 2 ? "true" : "false") +
               ",\"time\":" + std::to_string(1700000000 + next()) + ",\"score\":" + std::to_string(next() % 100) +
               "." + std::to_string(next() % 100) + ",\"reactions\":[\"" + kNames[next() % 12] + "\",\"" +
               kNames[next() % 12] + "\"],\"desc\":\"Made of two \\\"old\\\" things.\\nTry it\",\"tags\":null}";
    }
    out += "]}";
    return out;
}

const std::string& document(std::size_t which) {
    static const std::string small = makeDocument(10 * 1024);
    static const std::string large = makeDocument(1024 * 1024);
    return which == 0 ? small : large;
}

void Ours(benchmark::State& state) {
    const std::string& text = document(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        JsonDocument doc(text);
        if (doc.failed()) state.SkipWithError(doc.errorDescription());
        benchmark::DoNotOptimize(doc.root());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
    state.SetLabel(std::to_string(text.size()) + " bytes");
}

void RapidJsonInsitu(benchmark::State& state) {
    const std::string& text = document(static_cast<std::size_t>(state.range(0)));
    std::vector<char> buffer(text.size() + 1);
    for (auto _ : state) {
        std::memcpy(buffer.data(), text.c_str(), text.size() + 1);
        rapidjson::Document doc;
        doc.ParseInsitu(buffer.data());
        if (doc.HasParseError()) state.SkipWithError("rapidjson failed");
        benchmark::DoNotOptimize(doc.IsObject());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
    state.SetLabel(std::to_string(text.size()) + " bytes");
}

void RapidJson(benchmark::State& state) {
    const std::string& text = document(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        rapidjson::Document doc;
        doc.Parse(text.c_str(), text.size());
        if (doc.HasParseError()) state.SkipWithError("rapidjson failed");
        benchmark::DoNotOptimize(doc.IsObject());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
    state.SetLabel(std::to_string(text.size()) + " bytes");
}

// 0: the 10 KB document, 1: the 1 MB document
BENCHMARK(Ours)->Arg(0)->Arg(1);
BENCHMARK(RapidJsonInsitu)->Arg(0)->Arg(1);
BENCHMARK(RapidJson)->Arg(0)->Arg(1);

}  // namespace
