#include "PlayThroughSupport.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>

#include <sys/resource.h>

#include "core/Base64.h"
#include "support/MemoryDevice.h"

namespace zs::test {

namespace fs = std::filesystem;

int countNear(const Screenshot& shot, int x0, int y0, int x1, int y1, const ofColor& color, int tolerance) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) n += shot.near(x, y, color, tolerance) ? 1 : 0;
    return n;
}

std::string click(int frame, int x, int y) {
    const std::string at = " " + std::to_string(x) + " " + std::to_string(y) + " 0\n";
    return std::to_string(frame) + " press" + at + std::to_string(frame + 2) + " release" + at;
}

std::string drag(int frame, int x0, int y0, int x1, int y1) {
    std::string s = std::to_string(frame) + " press " + std::to_string(x0) + " " + std::to_string(y0) + " 0\n";
    for (int i = 1; i <= 6; ++i)
        s += std::to_string(frame + 2 * i) + " drag " + std::to_string(x0 + (x1 - x0) * i / 6) + " " +
             std::to_string(y0 + (y1 - y0) * i / 6) + "\n";
    return s + std::to_string(frame + 14) + " release " + std::to_string(x1) + " " + std::to_string(y1) + " 0\n";
}

std::string allText(const fs::path& folder) {
    std::string all;
    std::error_code error;
    for (auto it = fs::recursive_directory_iterator(folder, error); it != fs::recursive_directory_iterator();
         it.increment(error)) {
        if (error) break;
        if (!it->is_regular_file()) continue;
        std::ifstream in(it->path(), std::ios::binary);
        std::stringstream content;
        content << in.rdbuf();
        all += content.str();
    }
    return all;
}

std::vector<std::string> errorLines(const std::string& output, const std::vector<std::string>& expected) {
    std::vector<std::string> lines;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);) {
        if (line.find("OF_ERROR") == std::string::npos && line.find("OF_FATAL") == std::string::npos) continue;
        bool known = false;
        for (const std::string& text : expected) known = known || line.find(text) != std::string::npos;
        if (!known) lines.push_back(line);
    }
    return lines;
}

PlayerFolder::PlayerFolder(std::map<std::string, std::string> written)
    : m_start(m_dir.file("start")), m_config(m_dir.file("config")) {
    fs::create_directories(m_start);
    // The shipped data, with the progress rewards of the frame marks off: listed as goods of the
    // shop, "gray" and "dotted" would each bring a box at 40 and 60 elements that the scripted taps
    // do not expect (the boxes have tests of their own).
    written.emplace("config.txt", "steam_show_final_enable_after 0\nsteam_dotted_enable_after 0\n");
    mirrorFolder(fs::absolute(fs::path(sourceDir()) / "data").string(), (m_start / "data").string(), written);
    m_dir.write("config/Quenlix/zs.cfg", "Windowed=1\n");
}

std::string firstEpisodeWithoutTheQuestPromotion() {
    std::ifstream in(fs::path(sourceDir()) / "data" / "episodes" / "main_game_1" / "episode.xml", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    std::string episode = text.str();
    const std::size_t at = episode.find("id=\"promote_quest_2\"");
    if (at == std::string::npos) return episode;
    const std::size_t begin = episode.rfind('\n', at) + 1;  // npos + 1 is 0: the first line
    const std::size_t end = episode.find('\n', at);
    episode.erase(begin, end == std::string::npos ? std::string::npos : end - begin + 1);
    return episode;
}

std::string gameListWithOpen(const std::vector<std::string>& games) {
    std::ifstream in(fs::path(sourceDir()) / "data" / "zibble_sky.xml", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    std::string list = text.str();
    for (const std::string& name : games) {
        const std::string entry = "<Package name=\"" + name + "\" file=\"episodes/" + name + "/episode.xml\"";
        const std::size_t at = list.find(entry);
        if (at != std::string::npos) list.replace(at, entry.size(), entry + " unlocked=\"1\"");
    }
    return list;
}

std::string PlayerFolder::activeProfile() const {
    // profile.json: { "active" : "<name>", "users" : [ ... ] }
    const std::string list = m_dir.read("start/temp/profile.json");
    const std::size_t key = list.find("\"active\"");
    const std::size_t open = key == std::string::npos ? key : list.find('"', list.find(':', key));
    const std::size_t close = open == std::string::npos ? open : list.find('"', open + 1);
    return close == std::string::npos ? "default" : list.substr(open + 1, close - open - 1);
}

std::string PlayerFolder::saveText(const std::string& name) const {
    return m_dir.read("start/temp/" + activeProfile() + "/" + name);
}

void PlayerFolder::writeSave(const std::string& name, const std::string& text) const {
    m_dir.write("start/temp/" + activeProfile() + "/" + name, text);
}

std::string PlayerFolder::decodedSave(const std::string& name) const { return base64Decode(saveText(name)); }

int PlayerFolder::setting(const std::string& key) const {
    std::istringstream in(decodedSave("config.txt"));
    for (std::string line; std::getline(in, line);)
        if (line.rfind(key + " ", 0) == 0) return std::atoi(line.c_str() + key.size() + 1);
    return -1;
}

std::string PlayerFolder::settingsText() const { return m_dir.read("config/Quenlix/zs.cfg"); }

void PlayerFolder::prepare(ProgramRun& run) const {
    run.setStartFolder(m_start.string());
    fs::copy(m_config, run.file("config"), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}

void PlayerFolder::keepSettings(const ProgramRun& run) {
    std::error_code error;
    if (!fs::exists(run.file("config"), error)) return;
    fs::remove_all(m_config, error);
    fs::copy(run.file("config"), m_config, fs::copy_options::recursive, error);
}

void PlayRun::shot(int frame, const std::string& name) {
    m_shotOptions.push_back("--test-screenshot");
    m_shotOptions.push_back(std::to_string(frame) + ":" + file(name));
    m_shots.push_back(name);
}

int PlayRun::run(const XvfbServer& x, int frames, const std::string& keepPrefix) {
    m_player.prepare(m_program);
    m_program.writeScript(m_script);
    // Timed from the end of the splash, the run gets the frame clock (ProgramRun): the screens'
    // timed animations see 1000/60 ms a frame on any machine. At most 60 frames a second, so that
    // what other threads bring (pictures, the loopback servers' answers) has at least the real
    // time it had on the machines the scripts were written on.
    std::vector<std::string> options = m_options;
    options.insert(options.end(), {"--test-frame-rate", "60", "--test-after-splash", "--test-input-frames",
                                   "--test-frames", std::to_string(frames), "--test-input", m_program.scriptFile()});
    options.insert(options.end(), m_shotOptions.begin(), m_shotOptions.end());
    // About 30 s to the end of the splash and 40 ms a frame under the sanitizers on a quiet machine
    // (the free-to-play edition's first run takes 152 s); never less than a short run.
    const int normalMs = std::max(60'000, 30'000 + frames * 40);
    const auto started = std::chrono::steady_clock::now();
    rusage before{};
    getrusage(RUSAGE_CHILDREN, &before);
    const int code = m_program.run(x, options, normalMs);
    rusage after{};
    getrusage(RUSAGE_CHILDREN, &after);
    const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; };
    const double cpu = seconds(after.ru_utime) + seconds(after.ru_stime) - seconds(before.ru_utime) - seconds(before.ru_stime);
    // Where a long play-through's time goes: the start-up and splash, then the frames.
    const auto report = m_program.report();
    const auto value = [&report](const char* key) { return report.count(key) ? report.at(key) : -1; };
    std::cout << "[ play run ] " << keepPrefix << ": "
              << std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started).count()
              << " ms, " << value("frames") << " frames, first frame at " << value("firstFrameMs")
              << " ms, splash over at " << value("interactiveMs") << " ms (" << value("splashFrames")
              << " frames), " << static_cast<int>(cpu) << " s of CPU" << std::endl;
    m_player.keepSettings(m_program);
    if (const char* folder = std::getenv("ZS_KEEP_SCREENSHOTS")) {
        for (const std::string& name : m_shots)
            if (fs::exists(file(name)))
                fs::copy_file(file(name), fs::path(folder) / (keepPrefix + name), fs::copy_options::overwrite_existing);
    }
    return code;
}

}  // namespace zs::test
