#pragma once
// The layer map of a source tree, read from its src/CMakeLists.txt and its quoted includes, and the
// rules it must keep:
//   - libraries are the zs_group lines of src/CMakeLists.txt, lowest first; within a line, folders
//     are listed lowest first too. An include from a folder to one listed later (in a higher
//     library, or later in the same line) is an upward edge;
//   - the folders' include graph has no cycle;
//   - an include into another library has a link behind it: the includer's library links the
//     included one, directly or through the libraries it links (target_link_libraries in any
//     CMakeLists.txt under src/, also through foreach(lib ...) lists).
//   - within a folder, its model/ sub-folder includes nothing of its screens/ sub-folder: the model
//     names an interface of its own that the screens implement;
//   - a header declares no class (a "class X;" at the start of a line) that only a folder listed
//     above its own defines: naming a higher layer's class is reaching upward as an include is;
//   - a unit test folder tests/<name>/ (and each folder in it other than display/ that holds a
//     *Test.cpp besides display tests) links no library listed above the library of the src/
//     folder it tests: the folder of that name or last name (tests/screens is screens/main,
//     tests/spine Spine/SkeletonWidget, tests/title ZibbleSky). Display tests open the program's
//     window and may link it; test folders of no src/ folder test the whole program.
// A file belongs to the longest listed folder its path starts with; includes are resolved from
// src/, then from the includer's folder; includes of files outside src/ are not checked.

#include <map>
#include <set>
#include <string>
#include <vector>

namespace zs::test {

struct LayerInclude {
    std::string file;     // from src/: "game/SaveConverter.cpp"
    int line = 0;
    std::string target;   // from src/: "GameFlow/GameFlow.h"
};

class LayerMap {
public:
    // Reads root/src; problems() lists what could not be read.
    explicit LayerMap(const std::string& root);

    // One message per include that breaks a rule, naming the file, its line and the include.
    std::vector<std::string> upwardIncludes() const;
    std::vector<std::string> unlinkedIncludes() const;
    // One message per cycle of folders, each edge with one include that makes it.
    std::vector<std::string> folderCycles() const;
    // One message per include from a folder's model/ into the same folder's screens/.
    std::vector<std::string> modelIntoScreens() const;
    // One message per forward declaration of a class defined only above the declaring folder.
    std::vector<std::string> upwardDeclarations() const;
    // One message per library a unit test folder links above the one it tests.
    std::vector<std::string> upwardTestLinks() const;

    const std::vector<std::string>& problems() const { return m_problems; }
    // Folder ("game") -> its library ("zs_game").
    const std::map<std::string, std::string>& folders() const { return m_libraryOf; }
    std::size_t includeCount() const { return m_includes.size(); }

private:
    void readTestLinks(const std::string& root);
    std::string folderOf(const std::string& path) const;
    bool links(const std::string& from, const std::string& to) const;

    std::vector<std::string> m_problems;
    std::map<std::string, std::string> m_libraryOf;  // folder -> library
    std::map<std::string, int> m_rank;               // folder -> place in the listing, lowest first
    std::map<std::string, std::set<std::string>> m_linked;  // library -> libraries it links directly
    std::vector<LayerInclude> m_includes;            // between folders only
    std::vector<LayerInclude> m_modelIntoScreens;    // within a folder, model/ to screens/
    std::vector<LayerInclude> m_declarations;        // target: the class declared
    std::map<std::string, std::set<std::string>> m_definedIn;  // class -> folders whose headers define it
    std::map<std::string, int> m_libraryRank;        // library -> its zs_group line, lowest first
    struct TestLinks {
        std::string file;    // from the root: "tests/ui/CMakeLists.txt"
        std::string folder;  // the src/ folder it tests
        std::set<std::string> libraries;
    };
    std::vector<TestLinks> m_testLinks;
};

}  // namespace zs::test
