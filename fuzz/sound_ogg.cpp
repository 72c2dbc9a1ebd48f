// Sound files from hostile bytes through the sound system's decoders (the whole-sample decode and
// the stream's open), without an audio device: each read ends, with a result or a refusal.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/win/sound/SoundChannels.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string path = [] {
        char name[] = "/tmp/zs_fuzz_sound_XXXXXX";
        const int fd = ::mkstemp(name);
        if (fd >= 0) ::close(fd);
        return std::string(name) + ".ogg";
    }();
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return 0;
    if (size > 0) std::fwrite(data, 1, size, f);
    std::fclose(f);
    sound_detail::SampleData sample;
    if (sound_detail::loadSample(path, sample)) __builtin_trap();  // no device: never loaded
    sound_detail::StreamInfo stream;
    if (sound_detail::openStream(path, stream)) __builtin_trap();
    return 0;
}
