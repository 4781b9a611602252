#include "frame_sandbox.h"

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr uid_t kPlainUser = 65534; // nobody
constexpr gid_t kPlainGroup = 65534;

void GiveTree(const std::filesystem::path& root) {
    if (::lchown(root.c_str(), kPlainUser, kPlainGroup) != 0)
        ADD_FAILURE() << "cannot hand over " << root;
    if (!std::filesystem::is_directory(std::filesystem::symlink_status(root)))
        return;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
        if (::lchown(entry.path().c_str(), kPlainUser, kPlainGroup) != 0)
            ADD_FAILURE() << "cannot hand over " << entry.path();
}

} // namespace

FrameSandbox::FrameSandbox() {
    WriteMachineRegistry(Install());
}

void FrameSandbox::WriteSettings(std::string_view text) const {
    Write("install/Harbinlow.ini", text);
}

void FrameSandbox::WriteMachineRegistry(const std::string& installDir,
                                        std::string_view moreLines) const {
    std::string text = "key \"Software\\\\brimwell\\\\Harbinlow T2 2025.2\"\n";
    if (!installDir.empty())
        text += "value \"INSTALLDIR\" sz \"" + installDir + "\"\n";
    text += moreLines;
    Write("install/registry-machine.txt", text);
}

std::string FrameSandbox::TempFolder() const {
    return Path("tmp/harbinlow-" + std::to_string(::geteuid())) + "/";
}

bool FrameSandbox::AsPlainUser(std::string_view give, const std::function<bool()>& body) const {
    if (::geteuid() != 0)
        return body();
    // The plain user must reach the tree through the sandbox's own folder.
    std::filesystem::permissions(Root(), std::filesystem::perms::others_exec,
                                 std::filesystem::perm_options::add);
    GiveTree(Path(give));
    const pid_t child = ::fork();
    if (child == 0) {
        const bool dropped =
            ::setgroups(0, nullptr) == 0 && ::setgid(kPlainGroup) == 0 && ::setuid(kPlainUser) == 0;
        ::_exit(dropped && body() ? 0 : 1);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child)
        return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
