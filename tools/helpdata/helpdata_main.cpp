// helpdata --src <T2Data/src/help> --out <T2Data of the build>
// Writes SearchForHelp.csv, Tips.txt and harbinlow.htb (the help book: every
// file under book/, zipped with its folders). Every source is UTF-8 and
// must hold only characters Windows-1252 has; the outputs are
// Windows-1252, each written whole or not at all.
#include "platform/atomic_file.h"
#include "platform/cp1252.h"
#include "tools/helpdata/zip_writer.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace fs = std::filesystem;

namespace {

bool ReadSource(const fs::path& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "helpdata: cannot read %s\n", path.c_str());
        return false;
    }
    const std::string utf8((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    bool usedDefault = false;
    out = cp1252::FromUtf8(utf8, &usedDefault);
    if (usedDefault) {
        std::fprintf(stderr, "helpdata: %s holds a character outside Windows-1252\n",
                     path.c_str());
        return false;
    }
    return true;
}

bool Write(const fs::path& path, const std::string& bytes) {
    if (WriteFileAtomically(path.c_str(), bytes, 0644))
        return true;
    std::fprintf(stderr, "helpdata: cannot write %s\n", path.c_str());
    return false;
}

} // namespace

int main(int argc, char** argv) {
    fs::path src;
    fs::path out;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--src")
            src = argv[i + 1];
        else if (option == "--out")
            out = argv[i + 1];
    }
    if (src.empty() || out.empty()) {
        std::fprintf(stderr, "usage: helpdata --src <folder> --out <folder>\n");
        return 2;
    }
    // Every source is read and checked before anything is written.
    std::string questions;
    std::string tips;
    if (!ReadSource(src / "SearchForHelp.csv", questions) || !ReadSource(src / "Tips.txt", tips))
        return 1;
    const fs::path book = src / "book";
    if (!fs::is_directory(book)) {
        std::fprintf(stderr, "helpdata: no folder %s\n", book.c_str());
        return 1;
    }
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(book))
        if (entry.is_regular_file())
            files.push_back(entry.path());
    // The project first, then the rest by name, so the archive repeats.
    std::sort(files.begin(), files.end(), [](const fs::path& a, const fs::path& b) {
        const bool projectA = a.extension() == ".hhp";
        const bool projectB = b.extension() == ".hhp";
        return projectA != projectB ? projectA : a < b;
    });
    std::vector<ZipMember> members;
    for (const fs::path& file : files) {
        ZipMember member;
        member.name = fs::relative(file, book).generic_string();
        if (!ReadSource(file, member.bytes))
            return 1;
        members.push_back(std::move(member));
    }
    fs::create_directories(out);
    const bool written = Write(out / "SearchForHelp.csv", questions) &&
                         Write(out / "Tips.txt", tips) &&
                         Write(out / "harbinlow.htb", MakeStoredZip(members));
    return written ? 0 : 1;
}
