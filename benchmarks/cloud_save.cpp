// The cloud save's way out and back for a save folder of about 1 MB of XML (bytes/s): packed into
// a zip archive, Base64-encoded, cut into parts and written as the Atom entry of one entity; then
// the entry parsed, its parts joined, decoded and the archive checked whole before a restore.
#include <benchmark/benchmark.h>
#include <tinyxml.h>

#include <string>
#include <vector>

#include "core/Base64.h"
#include "online/cloud/CloudTable.h"
#include "online/cloud/MemoryZip.h"
#include "online/cloud/SaveArchive.h"

namespace {

// Save files like the game's: element records with a little noise, so deflate has work to do.
std::vector<std::pair<std::string, std::string>> makeSaveFolder(std::size_t totalBytes) {
    std::vector<std::pair<std::string, std::string>> files;
    unsigned seed = 7;
    auto next = [&] { return seed = seed * 1103515245u + 12345u, (seed >> 16) & 0x7FFF; };
    for (int f = 0; f < 8; ++f) {
        std::string xml = "<Save version=\"3.1.58\">\n";
        while (xml.size() < totalBytes / 8)
            xml += "\t<Element name=\"e" + std::to_string(next()) + "\" count=\"" + std::to_string(next() % 9) +
                   "\" ghost_time=\"" + std::to_string(next()) + "\"/>\n";
        files.emplace_back("game_" + std::to_string(f) + ".xml", xml + "</Save>\n");
    }
    return files;
}

std::string entryOf(const std::vector<std::pair<std::string, std::string>>& files) {
    MemoryZip zip(1'797'335'564);
    for (const auto& [name, bytes] : files) zip.addFile(name, bytes);
    const std::string properties = cloud::makeEntityKeyProperties("7", "1007", "3.1.58") +
                                   cloud::makeSaveParts(base64Encode(zip.finish().value_or(std::string())));
    return cloud::makeAtomEntry("acct.table.test", cloud::entityPath("T", "7", "1007"), properties);
}

void BM_PackForUpload(benchmark::State& state) {
    const auto files = makeSaveFolder(1u << 20);
    std::size_t bytes = 0;
    for (const auto& file : files) bytes += file.second.size();
    for (auto _ : state) benchmark::DoNotOptimize(entryOf(files));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_PackForUpload)->Unit(benchmark::kMillisecond);

void BM_ReadDownloadAndCheck(benchmark::State& state) {
    const auto files = makeSaveFolder(1u << 20);
    const std::string entry = entryOf(files);
    for (auto _ : state) {
        TiXmlDocument document;
        document.Parse(entry.c_str());
        const TiXmlElement* properties =
            document.RootElement()->FirstChildElement("content")->FirstChildElement("m:properties");
        auto checked = cloud::checkSaveArchive(base64Decode(cloud::joinSaveParts(properties)));
        if (!checked || checked->size() != files.size()) state.SkipWithError("the archive did not come back");
        benchmark::DoNotOptimize(checked);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * entry.size()));
}
BENCHMARK(BM_ReadDownloadAndCheck)->Unit(benchmark::kMillisecond);

}  // namespace
