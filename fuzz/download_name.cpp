// Download targets from hostile names: a valid task's saved path stays below the save folder and
// holds only safe characters. Input: the address, a line break, the file name. Also feeds the
// whole input to the header parser.
#include <cstddef>
#include <cctype>
#include <cstdint>
#include <string>

#include "online/http/ofxHttpUtils.h"
#include "online/net/DownloadManager.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string input(reinterpret_cast<const char*>(data), size);
    ofxHttpHeaders headers;
    parseHeaderLines(input, headers);

    std::size_t cut = input.find('\n');
    std::string address = input.substr(0, cut);
    std::string fileName = cut == std::string::npos ? std::string() : input.substr(cut + 1);
    DownloadTask task(address, fileName, nullptr, "save");
    if (!task.isValid()) return 0;
    if (task.address() != address) __builtin_trap();
    std::string path = task.relativePath();
    if (path.empty() || path[0] == '/') __builtin_trap();
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        std::string piece = path.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (piece.empty() || piece == "." || piece == "..") __builtin_trap();
        for (char c : piece)
            if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == '.')) __builtin_trap();
        if (end == std::string::npos) break;
        start = end + 1;
    }
    if (task.localPath().compare(0, 5, "save/") != 0) __builtin_trap();
    return 0;
}
