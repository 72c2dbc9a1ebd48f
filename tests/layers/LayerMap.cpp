/*
 * Reads a source tree once, in the constructor, and then answers which includes, forward
 * declarations and test links break its layering. The constructor takes the zs_group lines first,
 * because folderOf and the ranks used later come from them, then the library links, then the
 * headers and sources line by line, and last the test folders. It only records facts; the const
 * query methods compare ranks or walk the graphs and turn each breach into a message. CMake is not
 * run: its files are matched by regular expression after comments are stripped and, for links,
 * foreach blocks are expanded.
 */
#include "LayerMap.h"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>

namespace fs = std::filesystem;

namespace zs::test {

namespace {

// A missing or unreadable file gives an empty string instead of an error. A tree without
// src/CMakeLists.txt therefore ends with no folders and the "lists no zs_group" problem.
std::string readText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// CMake text without its comments ("#" to the end of the line, outside quotes).
std::string withoutComments(const std::string& text) {
    std::string out;
    bool quoted = false, comment = false;
    for (char c : text) {
        if (comment) {
            // The newline that ends a comment is kept, so the last word before the comment and the
            // first word of the next line stay apart.
            if (c == '\n') {
                comment = false;
                out += c;
            }
            continue;
        }
        // Reached only outside a comment, so a quote inside a comment does not flip the state for
        // the text after it.
        if (c == '"') quoted = !quoted;
        if (c == '#' && !quoted) {
            comment = true;
            continue;
        }
        out += c;
    }
    return out;
}

// Splits at any run of whitespace, line breaks included, so an argument list spread over several
// lines reads like one written on a single line. Blank text gives an empty list.
std::vector<std::string> words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> out;
    for (std::string word; in >> word;) out.push_back(word);
    return out;
}

// Each foreach(<var> <values>) ... endforeach() block replaced by its body once per value, ${var}
// replaced by the value.
std::string expandForeach(const std::string& text) {
    // The body is matched lazily and so ends at the first endforeach(). Values are taken as
    // literal words: foreach(suite IN LISTS s) runs its body for "IN", "LISTS" and "s", which
    // still leaves a library named outright in the body visible to the callers.
    static const std::regex block(R"(foreach\s*\(\s*(\w+)\s+([^)]*)\)([\s\S]*?)endforeach\s*\(\s*\))");
    std::string out;
    auto begin = text.cbegin();
    std::smatch match;
    while (std::regex_search(begin, text.cend(), match, block)) {
        out.append(begin, match[0].first);
        const std::string var = "${" + match[1].str() + "}";
        // With foreach(lib zs_other zs_low) the body target_link_libraries(zs_mid PUBLIC ${lib})
        // comes out twice, once naming zs_other and once zs_low. Without this the link pattern
        // would see only the word ${lib}. An empty value list drops the body.
        for (const std::string& value : words(match[2].str())) {
            std::string body = match[3].str();
            // The search goes on behind the inserted value, so a value that itself contained the
            // variable could not make the loop run forever.
            for (std::size_t at = body.find(var); at != std::string::npos; at = body.find(var, at + value.size()))
                body.replace(at, var.size(), value);
            out += body;
        }
        begin = match[0].second;
    }
    out.append(begin, text.cend());
    return out;
}

// Whether the folder holds a unit test source (*Test.cpp but not *DisplayTest.cpp).
bool holdsUnitTests(const fs::path& folder) {
    // With the error_code a folder that cannot be opened gives an empty range, and so false,
    // instead of an exception.
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        auto endsWith = [&](const std::string& tail) {
            return name.size() >= tail.size() && name.compare(name.size() - tail.size(), tail.size(), tail) == 0;
        };
        // A display test's name ends in "Test.cpp" as well, so the longer ending has to be ruled
        // out separately.
        if (endsWith("Test.cpp") && !endsWith("DisplayTest.cpp")) return true;
    }
    return false;
}

}  // namespace

// When src/ is no folder the map stays empty apart from the problem, and every query then returns
// an empty list.
LayerMap::LayerMap(const std::string& root) {
    const fs::path src = fs::path(root) / "src";
    std::error_code error;
    if (!fs::is_directory(src, error)) {
        m_problems.push_back(src.string() + " is not a folder");
        return;
    }

    // The layers: zs_group(<library> <folder>...) lines, lowest first.
    const std::string listing = withoutComments(readText(src / "CMakeLists.txt"));
    static const std::regex group(R"(zs_group\s*\(\s*(\w+)([^)]*)\))");
    // Neither counter restarts at a new zs_group line, so folders of different libraries compare
    // directly. zs_group(zs_low low) followed by zs_group(zs_mid mid more) gives low 0, mid 1,
    // more 2, while the libraries get 0 and 1.
    int rank = 0, groupLine = 0;
    for (auto it = std::sregex_iterator(listing.begin(), listing.end(), group); it != std::sregex_iterator(); ++it) {
        // emplace keeps the first rank if a library has several lines; a folder listed twice takes
        // its later library and rank, as the assignments below overwrite.
        m_libraryRank.emplace((*it)[1].str(), groupLine++);
        for (const std::string& folder : words((*it)[2].str())) {
            m_libraryOf[folder] = (*it)[1].str();
            m_rank[folder] = rank++;
        }
    }
    if (m_libraryOf.empty()) m_problems.push_back((src / "CMakeLists.txt").string() + " lists no zs_group");

    // The links: every target_link_libraries of a zs_ library, foreach lists expanded.
    static const std::regex link(R"(target_link_libraries\s*\(\s*(zs_\w+)([^)]*)\))");
    for (const auto& entry : fs::recursive_directory_iterator(src, error)) {
        if (entry.path().filename() != "CMakeLists.txt") continue;
        // Comments go first, so that a commented-out call does not count as a link and a
        // parenthesis in a comment cannot end a match early.
        const std::string text = expandForeach(withoutComments(readText(entry.path())));
        for (auto it = std::sregex_iterator(text.begin(), text.end(), link); it != std::sregex_iterator(); ++it) {
            // Keywords such as PUBLIC fall out through the zs_ prefix. Calls for the same library
            // add up in one set, whichever CMakeLists.txt they stand in.
            for (const std::string& word : words((*it)[2].str()))
                if (word.rfind("zs_", 0) == 0 && word != "zs_options") m_linked[(*it)[1].str()].insert(word);
        }
    }

    // The includes between folders.
    static const std::regex include(R"re(^\s*#\s*include\s*"([^"]+)")re");
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(src, error)) {
        const std::string ext = entry.path().extension().string();
        if (entry.is_regular_file() && (ext == ".h" || ext == ".hpp" || ext == ".cpp" || ext == ".cc"))
            files.push_back(entry.path());
    }
    // Directory iteration has no specified order. Sorting fixes the order of the messages, and
    // also which include folderCycles names for an edge, as it takes the first one recorded.
    std::sort(files.begin(), files.end());
    // At the start of a line only: a class's nested declarations are indented.
    static const std::regex declaration(R"(^(?:class|struct)\s+(\w+)\s*;)");
    // Accepts a name followed by a brace, a base list or the end of the line, the last for a brace
    // on the line below. The (?!:) turns away struct Outer::Inner {, which would otherwise be
    // taken as a definition of Outer.
    static const std::regex definition(R"(^(?:class|struct)\s+(\w+)\s*(?:final\s*)?(?::(?!:)|\{|$))");
    for (const fs::path& path : files) {
        // Forward slashes on every platform, because folderOf and the model/ and screens/ checks
        // compare prefixes that end in "/".
        const std::string file = path.lexically_relative(src).generic_string();
        const std::string from = folderOf(file);
        if (from.empty()) continue;  // the program's main, above every library
        const bool header = path.extension() == ".h" || path.extension() == ".hpp";
        std::ifstream in(path);
        int number = 0;
        for (std::string line; std::getline(in, line);) {
            ++number;
            std::smatch match;
            if (header && std::regex_search(line, match, declaration)) {
                m_declarations.push_back({file, number, match[1].str()});
                continue;
            }
            if (header && line.find(';') == std::string::npos && std::regex_search(line, match, definition)) {
                m_definedIn[match[1].str()].insert(from);
                continue;
            }
            if (!std::regex_search(line, match, include)) continue;
            std::string target = match[1].str();
            // Looked up from src/ first, then beside the includer: "../A.h" in a/sub/Sub.h becomes
            // "a/A.h". The normalised form matters, since folderOf only compares the start of the
            // text.
            if (!fs::exists(src / target, error)) {
                const fs::path local = (path.parent_path() / target).lexically_normal();
                if (!fs::exists(local, error)) continue;  // a header from outside src/
                target = local.lexically_relative(src).generic_string();
            }
            const std::string to = folderOf(target);
            if (to.empty()) continue;
            // An include within one folder is no edge between folders. Leaving it out of
            // m_includes also keeps self-loops out of the graph in folderCycles.
            if (to == from) {
                const std::string model = from + "/model/", screens = from + "/screens/";
                if (file.rfind(model, 0) == 0 && target.rfind(screens, 0) == 0)
                    m_modelIntoScreens.push_back({file, number, target});
                continue;
            }
            // Both ends are known to lie in listed folders here, which is what lets the query
            // methods look them up with at() without a check.
            m_includes.push_back({file, number, target});
        }
    }

    readTestLinks(root);
}

// Must run after the zs_group lines are read: it needs m_libraryOf and m_rank to find the tested
// folder and m_libraryRank to tell libraries from other words. A tree without tests/ is no problem
// and simply records nothing.
void LayerMap::readTestLinks(const std::string& root) {
    const fs::path tests = fs::path(root) / "tests";
    std::error_code error;
    if (!fs::is_directory(tests, error)) return;
    // Test folders whose name is no src/ folder's, or that test a folder's sub-folder too (tests/spine
    // tests the skeleton widget).
    static const std::map<std::string, std::string> kNamed = {
        {"screens", "screens/main"}, {"spine", "Spine/SkeletonWidget"}, {"title", "ZibbleSky"}};
    auto lower = [](std::string text) {
        for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return text;
    };
    // Expects a lower-case name, as the keys of kNamed are lower-case. An empty result means that
    // no listed folder is tested, also when a kNamed entry points to a folder this tree does not
    // list.
    auto testedFolder = [&](const std::string& name) {
        if (auto named = kNamed.find(name); named != kNamed.end())
            return m_libraryOf.count(named->second) ? named->second : std::string();
        std::string best;  // the highest folder of that name
        for (const auto& [folder, library] : m_libraryOf) {
            const std::string last = fs::path(folder).filename().string();
            if ((lower(folder) == name || lower(last) == name) && (best.empty() || m_rank.at(folder) > m_rank.at(best)))
                best = folder;
        }
        return best;
    };
    static const std::regex call(R"((?:zs_test_suite|zs_test_executable|target_link_libraries)\s*\(([^)]*)\))");
    std::vector<fs::path> lists;
    for (const auto& entry : fs::recursive_directory_iterator(tests, error))
        if (entry.path().filename() == "CMakeLists.txt") lists.push_back(entry.path());
    std::sort(lists.begin(), lists.end());
    for (const fs::path& path : lists) {
        const fs::path relative = path.lexically_relative(tests);
        // The path "CMakeLists.txt" has one part and "ui/CMakeLists.txt" two, so fewer than two
        // parts means the file directly in tests/.
        if (std::distance(relative.begin(), relative.end()) < 2) continue;  // tests/CMakeLists.txt
        bool display = false;
        for (const auto& part : relative) display = display || part == "display";
        if (display || !holdsUnitTests(path.parent_path())) continue;
        // The first part decides for the whole subtree: tests/ui/switching/ is judged as a test of
        // ui.
        const std::string folder = testedFolder(lower(relative.begin()->string()));
        if (folder.empty()) continue;
        TestLinks links{path.lexically_relative(root).generic_string(), folder, {}};
        const std::string text = expandForeach(withoutComments(readText(path)));
        // Takes every argument of the call and keeps only the words that are listed libraries, so
        // suite names, LIBS, PRIVATE and helper libraries drop out.
        for (auto it = std::sregex_iterator(text.begin(), text.end(), call); it != std::sregex_iterator(); ++it)
            for (const std::string& word : words((*it)[1].str()))
                if (m_libraryRank.count(word)) links.libraries.insert(word);
        m_testLinks.push_back(std::move(links));
    }
}

// The added "/" keeps folder "ui" from claiming "uikit/X.h", and the longest match gives
// "a/sub/Sub.h" to a/sub rather than to a. An empty result means that no listed folder holds the
// path.
std::string LayerMap::folderOf(const std::string& path) const {
    std::string best;
    for (const auto& [folder, library] : m_libraryOf)
        if (path.rfind(folder + "/", 0) == 0 && folder.size() > best.size()) best = folder;
    return best;
}

// Walks the direct links depth first: with zs_high linking zs_mid and zs_mid linking zs_low,
// zs_high reaches zs_low. The seen set makes the walk end even if libraries link each other in a
// circle.
bool LayerMap::links(const std::string& from, const std::string& to) const {
    std::set<std::string> seen;
    std::vector<std::string> open = {from};
    while (!open.empty()) {
        const std::string library = open.back();
        open.pop_back();
        if (!seen.insert(library).second) continue;
        if (library == to) return true;
        auto found = m_linked.find(library);
        if (found != m_linked.end()) open.insert(open.end(), found->second.begin(), found->second.end());
    }
    return false;
}

std::vector<std::string> LayerMap::upwardIncludes() const {
    std::vector<std::string> out;
    for (const LayerInclude& edge : m_includes) {
        const std::string from = folderOf(edge.file), to = folderOf(edge.target);
        // Compares folder ranks, not library ranks, so an include from an earlier to a later
        // folder of the same zs_group line counts as upward too.
        if (m_rank.at(to) <= m_rank.at(from)) continue;
        out.push_back("src/" + edge.file + ":" + std::to_string(edge.line) + " includes \"" + edge.target +
                      "\": an upward include, from " + from + "/ (" + m_libraryOf.at(from) + ") to " + to + "/ (" +
                      m_libraryOf.at(to) + "), which src/CMakeLists.txt lists above it; reach upward through an "
                      "interface the lower folder owns, handed in by the higher one");
    }
    return out;
}

std::vector<std::string> LayerMap::unlinkedIncludes() const {
    std::vector<std::string> out;
    for (const LayerInclude& edge : m_includes) {
        const std::string& from = m_libraryOf.at(folderOf(edge.file));
        const std::string& to = m_libraryOf.at(folderOf(edge.target));
        if (from == to || links(from, to)) continue;
        out.push_back("src/" + edge.file + ":" + std::to_string(edge.line) + " includes \"" + edge.target + "\": " +
                      from + " does not link " + to + " (add it to target_link_libraries of " + from +
                      ", or include no header of it)");
    }
    return out;
}

std::vector<std::string> LayerMap::modelIntoScreens() const {
    std::vector<std::string> out;
    for (const LayerInclude& edge : m_modelIntoScreens)
        out.push_back("src/" + edge.file + ":" + std::to_string(edge.line) + " includes \"" + edge.target +
                      "\": the model includes a screen; name an interface in model/ that screens/ implements");
    return out;
}

std::vector<std::string> LayerMap::upwardDeclarations() const {
    std::vector<std::string> out;
    for (const LayerInclude& declared : m_declarations) {
        auto defined = m_definedIn.find(declared.target);
        if (defined == m_definedIn.end()) continue;  // a class of no folder: a library's or a local one
        const std::string from = folderOf(declared.file);
        // A class name may be defined in several folders. Only the lowest counts, so a declaration
        // is reported when every folder defining that name lies above the declaring one.
        std::string lowest;
        for (const std::string& folder : defined->second)
            if (lowest.empty() || m_rank.at(folder) < m_rank.at(lowest)) lowest = folder;
        if (m_rank.at(lowest) <= m_rank.at(from)) continue;
        out.push_back("src/" + declared.file + ":" + std::to_string(declared.line) + " declares class " +
                      declared.target + " of " + lowest + "/ (" + m_libraryOf.at(lowest) +
                      "), which src/CMakeLists.txt lists above " + from + "/ (" + m_libraryOf.at(from) +
                      "): a lower header naming a higher layer's class; reach upward through an interface the "
                      "lower folder owns, handed in by the higher one");
    }
    return out;
}

std::vector<std::string> LayerMap::upwardTestLinks() const {
    std::vector<std::string> out;
    for (const TestLinks& links : m_testLinks) {
        const std::string& tested = m_libraryOf.at(links.folder);
        for (const std::string& library : links.libraries) {
            // Library ranks are compared here, so a test may link the tested folder's own library
            // and those listed before it.
            if (m_libraryRank.at(library) <= m_libraryRank.at(tested)) continue;
            out.push_back(links.file + " links " + library + ", above " + tested + " of " + links.folder +
                          "/ that it tests: a test of a lower layer reaching a higher one (test it beside the "
                          "higher one, or hand the lower one a stand-in)");
        }
    }
    return out;
}

std::vector<std::string> LayerMap::folderCycles() const {
    // folder -> folder it includes -> the first include that does it
    std::map<std::string, std::map<std::string, const LayerInclude*>> graph;
    for (const LayerInclude& edge : m_includes) {
        auto& first = graph[folderOf(edge.file)][folderOf(edge.target)];
        if (!first) first = &edge;
    }
    // Strongly connected components (Tarjan), then one cycle through each component of two or more.
    std::map<std::string, int> index, low;
    std::set<std::string> onStack;
    std::vector<std::string> stack;
    std::vector<std::vector<std::string>> components;
    int next = 0;
    // low[v] is the smallest visit number found from v among folders still on the stack. If it
    // equals index[v], v is the root of a component, and everything above it on the stack belongs
    // to that component. Folders already taken off are skipped, since their component is complete.
    std::function<void(const std::string&)> visit = [&](const std::string& v) {
        index[v] = low[v] = next++;
        stack.push_back(v);
        onStack.insert(v);
        for (const auto& [w, edge] : graph[v]) {
            if (!index.count(w)) {
                visit(w);
                low[v] = std::min(low[v], low[w]);
            } else if (onStack.count(w)) {
                low[v] = std::min(low[v], index[w]);
            }
        }
        if (low[v] != index[v]) return;
        std::vector<std::string> component;
        std::string w;
        do {
            w = stack.back();
            stack.pop_back();
            onStack.erase(w);
            component.push_back(w);
        } while (w != v);
        if (component.size() > 1) components.push_back(component);
    };
    // The names are copied first because graph[v] in visit adds an empty entry for a folder that
    // includes nothing.
    std::vector<std::string> starts;
    for (const auto& [folder, targets] : graph) starts.push_back(folder);
    for (const std::string& folder : starts)
        if (!index.count(folder)) visit(folder);

    std::vector<std::string> out;
    for (auto& component : components) {
        std::sort(component.begin(), component.end());
        const std::set<std::string> members(component.begin(), component.end());
        // The shortest way from the first folder back to itself inside the component.
        const std::string start = component.front();
        std::map<std::string, std::string> cameFrom;
        std::vector<std::string> queue = {start};
        std::string last;
        // Breadth first, so the first edge found back to start closes a shortest cycle. One
        // exists, because each folder of a component reaches the others.
        for (std::size_t i = 0; i < queue.size() && last.empty(); ++i) {
            for (const auto& [w, edge] : graph[queue[i]]) {
                if (!members.count(w)) continue;
                if (w == start) {
                    last = queue[i];
                    break;
                }
                if (!cameFrom.count(w)) {
                    cameFrom[w] = queue[i];
                    queue.push_back(w);
                }
            }
        }
        std::vector<std::string> cycle = {start};
        // Walks back from last and inserts each folder right behind start, which restores the
        // forward order. For a -> b -> a/sub -> a, last is a/sub: {a, a/sub}, then {a, b, a/sub}.
        for (std::string at = last; at != start; at = cameFrom[at]) cycle.insert(cycle.begin() + 1, at);
        std::string message = "folder cycle:";
        for (const std::string& folder : cycle) message += " " + folder + "/ ->";
        message += " " + start + "/ (";
        for (std::size_t i = 0; i < cycle.size(); ++i) {
            // The modulo joins the last folder to the first again. The pointer is set, as the
            // search followed exactly these edges.
            const LayerInclude* edge = graph[cycle[i]][cycle[(i + 1) % cycle.size()]];
            if (i) message += "; ";
            message += "src/" + edge->file + ":" + std::to_string(edge->line) + " includes \"" + edge->target + "\"";
        }
        out.push_back(message + ")");
    }
    return out;
}

}  // namespace zs::test
