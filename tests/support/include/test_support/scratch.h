#pragma once
// Test helpers: private scratch folders, whole-file reads and writes, and
// running a piece of code in a child process.

#include <filesystem>
#include <functional>
#include <string>

namespace testing_support {

// A fresh folder removed when the object goes; unique per process and call,
// so tests running side by side never share one.
class scratchFolder {
public:
    scratchFolder();
    ~scratchFolder();
    const std::filesystem::path& path() const { return root; }
    std::string file(const std::string& name) const { return (root / name).string(); }

private:
    std::filesystem::path root;
    int owner;  // the process that made it: a forked child that exits leaves it
};

void writeFile(const std::string& path, const std::string& bytes);
std::string readFile(const std::string& path);

struct childResult {
    int exitCode = -1;      // -1 when the child did not exit normally
    std::string output;     // what it wrote to standard output
};

// Runs body in a forked child whose current folder is folder; its standard
// output is captured. The child ends with exit code 0 if body returns.
childResult runInChild(const std::filesystem::path& folder, const std::function<void()>& body);

// The project's source folder (for shipped data files).
std::filesystem::path sourceDir();

}  // namespace testing_support
