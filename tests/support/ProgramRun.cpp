/*
 * Prepares a data folder out of symbolic links and a few real files, starts the program with
 * settings and saves of its own, and reads back what it left. The mirror helpers build on one
 * another: the start screen becomes a main menu, the main menu becomes entries in the map of
 * written files, and mirrorBelow lays that map over the source folder. Settings and script have to
 * be stored before run, which empties the report first, so report gives the values of the last run
 * alone.
 */
#include "ProgramRun.h"

#include <tinyxml.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "MemoryDevice.h"

namespace zs::test {

namespace {

namespace fs = std::filesystem;

// Walks one folder level, with prefix as the path so far ("" or ending in "/"). An entry that
// leads to a written file is made as a real folder and entered; one that is itself written is left
// out; the rest become links, whole folders included. For "aspect/a/layouts.xml", "aspect" and
// "aspect/a" are real and their other entries are links. The links must not exist yet, since
// create_symlink throws on a name already taken.
void mirrorBelow(const fs::path& from, const fs::path& to, const std::map<std::string, std::string>& written,
                 const std::string& prefix) {
    fs::create_directories(to);
    for (const auto& entry : fs::directory_iterator(from)) {
        const std::string name = prefix + entry.path().filename().string();
        bool onTheWay = false;
        for (const auto& [file, text] : written)
            if (file.rfind(name + "/", 0) == 0) onTheWay = true;
        // Linking such a folder instead would make the writes below it land in the source folder.
        if (onTheWay)
            mirrorBelow(entry.path(), to / entry.path().filename(), written, name + "/");
        else if (!written.count(name))
            fs::create_symlink(entry.path(), to / entry.path().filename());
    }
    for (const auto& [file, text] : written) {
        // Takes only the files that belong directly in this folder: at prefix "aspect/",
        // "aspect/x.xml" passes, "aspect/a/y.xml" waits for the deeper call and "config.txt" was
        // for the top one.
        if (file.rfind(prefix, 0) != 0 || file.find('/', prefix.size()) != std::string::npos) continue;
        std::ofstream(to / file.substr(prefix.size()), std::ios::binary) << text;
    }
}

}  // namespace

std::vector<std::string> errorLines(const std::string& output) {
    std::vector<std::string> lines;
    std::istringstream in(output);
    // A line that holds several of the markers is still listed once, and the order of the output
    // is kept.
    for (std::string line; std::getline(in, line);)
        if (line.find("OF_ERROR") != std::string::npos || line.find("OF_FATAL") != std::string::npos ||
            line.find("runtime error") != std::string::npos)
            lines.push_back(line);
    return lines;
}

void mirrorFolder(const std::string& from, const std::string& to, const std::map<std::string, std::string>& written) {
    mirrorBelow(from, to, written, "");
}

void mirrorShippedData(const std::string& work, const std::map<std::string, std::string>& written) {
    // The source path is made absolute because a relative link target is resolved from the link's
    // own folder, not from the working folder.
    mirrorFolder(fs::absolute(fs::path(sourceDir()) / "data").string(), (fs::path(work) / "data").string(), written);
}

void mirrorShippedDataWithMainMenu(const std::string& work, const std::string& aspect, const std::string& mainMenuXml,
                                   const std::map<std::string, std::string>& written) {
    const fs::path data = fs::absolute(fs::path(sourceDir()) / "data");
    const std::string indexFile = "aspect/" + aspect + "/layouts.xml";
    TiXmlDocument index;
    index.LoadFile((data / indexFile).string().c_str());
    for (TiXmlElement* e = index.RootElement() ? index.RootElement()->FirstChildElement("Layout") : nullptr; e;
         e = e->NextSiblingElement("Layout")) {
        // The null check comes first, since a std::string can't be made from a missing attribute.
        if (const char* name = e->Attribute("name"); !name || std::string(name) != "MainMenu") continue;
        e->SetAttribute("class", "Layout");
        e->SetAttribute("xml", "test_start.xml");
    }
    TiXmlPrinter printer;
    index.Accept(&printer);
    // A copy, so the caller's map stays as it was. The two entries set below win over any the
    // caller gave for the same paths.
    std::map<std::string, std::string> files = written;
    files[indexFile] = printer.CStr();
    files["aspect/" + aspect + "/test_start.xml"] = mainMenuXml;
    mirrorFolder(data.string(), (fs::path(work) / "data").string(), files);
}

void mirrorDataWithStartScreen(const std::string& work, const std::string& aspect, int x, int y,
                               const std::map<std::string, std::string>& written) {
    // The position is the button's top left corner, half its size away from the centre: a centre
    // of (960, 540) gives x 880 and y 516.
    const std::string start = "<Layout name=\"MainMenu\"><Button name=\"play\" image=\"/ui/button.png\" x=\"" +
                              std::to_string(x - 80) + "\" y=\"" + std::to_string(y - 24) +
                              "\" width=\"160\" height=\"48\"><Click cmd=\"main_menu_play\"/></Button></Layout>\n";
    mirrorShippedDataWithMainMenu(work, aspect, start, written);
}

std::string fileContaining(const std::string& root, const std::string& text) {
    // With the error code, a root that doesn't exist gives an end iterator instead of an
    // exception, and so the empty result.
    std::error_code error;
    for (auto it = fs::recursive_directory_iterator(root, error); it != fs::recursive_directory_iterator(); ++it) {
        if (!it->is_regular_file()) continue;
        std::ifstream in(it->path());
        std::stringstream content;
        content << in.rdbuf();
        if (content.str().find(text) != std::string::npos) return it->path().string();
    }
    return {};
}

void ProgramRun::storeWindowed(const std::string& value) {
    // Lands under config/, the folder that run names as XDG_CONFIG_HOME, so it has to be called
    // before run to have an effect.
    if (!value.empty()) m_dir.write("config/Quenlix/zs.cfg", "Windowed=" + value + "\n");
}

void ProgramRun::writeScript(const std::string& text) { m_dir.write("input.txt", text); }

std::string ProgramRun::settingsText() const { return m_dir.read("config/Quenlix/zs.cfg"); }

int testSeed() {
    const char* text = std::getenv("ZS_TEST_SEED");
    char* end = nullptr;
    const long seed = text && *text ? std::strtol(text, &end, 10) : 1;
    // The whole text must be a number in range: "42" gives 42, while "42x", "-1" and "100001" give
    // 1. The text is tested before end is read, because end stays null when strtol was not called.
    return text && *text && (*end != '\0' || seed < 0 || seed > 100000) ? 1 : static_cast<int>(seed);
}

int ProgramRun::run(const XvfbServer& x, const std::vector<std::string>& options, int normalMs) {
    std::vector<std::string> argv = {programPath(), "--test-report", m_dir.file("report.txt")};
    argv.insert(argv.end(), options.begin(), options.end());
    const auto has = [&options](const char* option) {
        return std::find(options.begin(), options.end(), option) != options.end();
    };
    // Looks at the caller's options, so a clock option already given is not added twice.
    if (has("--test-after-splash") && !has("--test-frame-clock")) argv.push_back("--test-frame-clock");
    if (!has("--test-seed")) {
        argv.push_back("--test-seed");
        argv.push_back(std::to_string(testSeed()));
    }
    // $ZS_FRAME_TIMES names a folder that keeps every run's frame times and main-thread CPU, to see
    // where a slow display test's time goes.
    if (const char* times = std::getenv("ZS_FRAME_TIMES"); times && *times) {
        // The process id keeps test programs running side by side apart and the counter keeps the
        // runs within one apart: process 4242 writes "4242-1-times.txt", then "4242-2-times.txt".
        static int runs = 0;
        const std::string name = std::to_string(getpid()) + "-" + std::to_string(++runs);
        std::error_code error;
        fs::create_directories(times, error);
        argv.insert(argv.end(), {"--test-frame-times", (fs::path(times) / (name + "-times.txt")).string(),
                                 "--test-frame-cpu", (fs::path(times) / (name + "-cpu.txt")).string()});
    }
    // Emptied first, so a run that ends before reporting shows no values from an earlier one.
    m_dir.write("report.txt", "");
    // By default each run starts in a folder of its own that sees the repository's data and keeps
    // its saves in that folder's temp/ (named to the program, which otherwise keeps them in the
    // user's data folder), so runs side by side or one after another never share a player's
    // progress.
    std::string start = m_startFolder;
    if (start.empty()) {
        const char* root = std::getenv("ZS_SOURCE_DIR");
        std::error_code error;
        fs::path source = root ? fs::path(root) : fs::current_path(error);
        start = m_dir.file("start");
        fs::create_directories(start, error);
        // Made only when data/ can't be found yet, so a second run on the same object goes on with
        // the link of the first.
        if (!fs::exists(fs::path(start) / "data")) fs::create_directory_symlink(source / "data", fs::path(start) / "data", error);
    }
    // Mesa's drivers keep allocations at exit that the leak checker would report
    std::vector<std::string> env = {"DISPLAY=" + x.display(), "XDG_CONFIG_HOME=" + m_dir.file("config"),
                                    "ZIBBLESKY_SAVE_FOLDER=" + (fs::path(start) / "temp").string(),
                                    "ASAN_OPTIONS=detect_leaks=0"};
    // The undefined-behaviour checker's options as given, with the suppressions of what system
    // libraries built without type information set off (tests/support/ubsan_suppressions.txt).
    const fs::path suppressions = fs::absolute(fs::path(sourceDir()) / "tests" / "support" / "ubsan_suppressions.txt");
    const char* ubsan = std::getenv("UBSAN_OPTIONS");
    std::error_code missing;
    if (fs::exists(suppressions, missing))
        env.push_back(std::string("UBSAN_OPTIONS=") + (ubsan && *ubsan ? std::string(ubsan) + ":" : std::string()) +
                      "suppressions=" + suppressions.string());
    const int code = runProgram(argv, env, hangGuardMs(normalMs), &m_output, start);
    // so that a failure's output says how to run it again the same way
    m_output = "program run with --test-seed " + argv[std::find(argv.begin(), argv.end(), "--test-seed") - argv.begin() + 1] +
               "\n" + m_output;
    return code;
}

std::map<std::string, int> ProgramRun::report() const {
    std::map<std::string, int> values;
    std::istringstream in(m_dir.read("report.txt"));
    for (std::string line; std::getline(in, line);) {
        auto eq = line.find('=');
        // "width=1920" is stored as width and 1920. Lines without "=" are skipped, a value that
        // isn't a number counts as 0, and a repeated name keeps its last value.
        if (eq != std::string::npos) values[line.substr(0, eq)] = std::atoi(line.c_str() + eq + 1);
    }
    return values;
}

}  // namespace zs::test
