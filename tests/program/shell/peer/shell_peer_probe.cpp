// The program's options and client list, for the peer scripts: each command
// does one thing through the program's own code in the environment the
// script sets (a private home), and prints what it found.
//
//   seal-options PASSWORD CODE   saves the options with those EFILE secrets
//   read-options                 prints the EFILE password and code as read
//   clients-load                 prints each client: name, sign name,
//                                telephone, note (tab-separated)
//   clients-delete NAME          deletes that client as the dialog does
//   clients-export CSV           exports the list as the dialog does
//   clients-csv CSV              writes the CSV of rows read from standard
//                                input (tab-separated; \r and \n escaped)
#include "Ledgerly/shell/AppOptions.h"
#include "Ledgerly/shell/ClientsList.h"
#include "platform/app_profile.h"
#include "platform/atomic_file.h"

#include <cstdio>
#include <iostream>
#include <string>

namespace {

CAppProfile& Profile() {
    CAppProfile& profile = GetAppProfile();
    profile.SetRegistryKey("Brimwell");
    profile.SetProfileName("Harbinlow T2 2025.2");
    return profile;
}

std::string Unescape(const std::string& field) {
    std::string out;
    for (size_t i = 0; i < field.size(); ++i) {
        if (field[i] == '\\' && i + 1 < field.size()) {
            const char next = field[++i];
            out += next == 'r' ? '\r' : next == 'n' ? '\n' : next;
        } else {
            out += field[i];
        }
    }
    return out;
}

int Usage() {
    std::fputs("usage: shell_peer_probe seal-options PASSWORD CODE | read-options | "
               "clients-load | clients-delete NAME | clients-export CSV | clients-csv CSV\n",
               stderr);
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2)
        return Usage();
    const std::string command = argv[1];
    if (command == "seal-options" && argc == 4) {
        AppOptions options;
        options.efileInfo.efilePassword = argv[2];
        options.efileInfo.webAccessCode = argv[3];
        options.Save(Profile());
        return 0;
    }
    if (command == "read-options") {
        AppOptions options;
        options.Load(Profile());
        std::cout << options.efileInfo.efilePassword.str() << "\n"
                  << options.efileInfo.webAccessCode.str() << "\n";
        return 0;
    }
    ClientsListCore clients(ClientsFilePath());
    if (command == "clients-load") {
        clients.Load();
        for (const ClientEntry& row : clients.Rows())
            std::cout << row.name.str() << "\t" << row.signName.str() << "\t" << row.telephone.str()
                      << "\t" << row.note.str() << "\n";
        return 0;
    }
    if (command == "clients-delete" && argc == 3) {
        clients.Load();
        for (size_t i = 0; i < clients.Rows().size(); ++i)
            if (clients.Rows()[i].name == argv[2])
                return clients.Delete({static_cast<int>(i)}) ? 0 : 1;
        return 1;
    }
    if (command == "clients-export" && argc == 3) {
        clients.Load();
        return clients.Export(argv[2]) ? 0 : 1;
    }
    if (command == "clients-csv" && argc == 3) {
        std::vector<ClientEntry> rows;
        std::string line;
        while (std::getline(std::cin, line)) {
            std::vector<std::string> fields;
            size_t start = 0;
            for (size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1)
                fields.push_back(Unescape(line.substr(start, tab - start)));
            fields.push_back(Unescape(line.substr(start)));
            fields.resize(4);
            rows.push_back({fields[0], fields[1], fields[2], fields[3]});
        }
        return WriteFileAtomically(argv[2], ClientsCsvText(rows).str()) ? 0 : 1;
    }
    return Usage();
}
