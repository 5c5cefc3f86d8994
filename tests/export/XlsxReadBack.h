/*
 * Reads an xlsx back by running a Python script under python3 and parsing its tab-separated output
 * into sheets, cells and column widths. Run starts the script with posix_spawn and collects its
 * standard output through a pipe. ReadBackWorkbook turns each output line into a sheet, width or
 * cell record, adding widths and cells to the sheet started most recently. Sheet names and cell
 * texts arrive as hex and are decoded by Unhex.
 */
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

// A workbook as python3-openpyxl reads it (tests/export/xlsx_dump.py), to check our
// writer against a reader that shares no code with it.
struct ReadBackCell {
    std::string type;  // openpyxl's data type: "s" for a string cell
    std::string text;
    bool operator==(const ReadBackCell&) const = default;
};

struct ReadBackSheet {
    std::string name;
    // Keyed by (row, column) as the script prints them.
    std::map<std::pair<int, int>, ReadBackCell> cells;
    std::map<int, double> widths;
};

struct ReadBackBook {
    bool ok = false;
    std::string error;
    std::vector<ReadBackSheet> sheets;

    // First sheet with that exact name, or null when there is none.
    const ReadBackSheet* Find(const std::string& name) const {
        for (const auto& s : sheets)
            if (s.name == name) return &s;
        return nullptr;
    }
};

namespace readback_detail {

// Decodes each pair of hex digits into one byte, so "4142" becomes "AB"; an odd last digit is
// dropped, and std::stoi throws on a pair that is not hex.
inline std::string Unhex(const std::string& hex) {
    std::string out;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        out += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    return out;
}

// Runs argv (no shell) and returns its exit status and standard output.
inline std::pair<int, std::string> Run(const std::vector<std::string>& args) {
    int fds[2];
    // O_CLOEXEC closes both ends in the child at exec; the dup2 below gives the child a standard
    // output of its own that survives exec.
    if (::pipe2(fds, O_CLOEXEC) != 0) return {-1, {}};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    // posix_spawn does not search PATH, so args[0] must be a path to the program.
    const int spawned = ::posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    std::string out;
    char buffer[4096];
    // All output is drained before waitpid, so a child that fills the pipe cannot block both
    // processes.
    for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;)
        out.append(buffer, static_cast<std::size_t>(n));
    ::close(fds[0]);
    if (spawned != 0) return {-1, {}};
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A child ended by a signal counts as -1, as does a failed spawn.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

}  // namespace readback_detail

inline ReadBackBook ReadBackWorkbook(const std::string& path) {
    ReadBackBook book;
    // PYTHON3 and XLSX_DUMP are paths the build passes in.
    const auto [status, out] = readback_detail::Run({PYTHON3, XLSX_DUMP, path});
    // Any nonzero status, including -1 from Run, leaves ok false with this message.
    if (status != 0) {
        book.error =
            "xlsx_dump.py ended with " + std::to_string(status) + " (is python3-openpyxl installed?)";
        return book;
    }
    std::istringstream lines(out);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::string kind;
        std::getline(fields, kind, '\t');
        if (kind == "sheet") {
            std::string name;
            std::getline(fields, name, '\t');
            book.sheets.push_back({readback_detail::Unhex(name), {}, {}});
        } else if (kind == "width" && !book.sheets.empty()) {
            int column = 0;
            double width = 0;
            fields >> column >> width;
            book.sheets.back().widths[column] = width;
        } else if (kind == "cell" && !book.sheets.empty()) {
            std::string row, column, type, text;
            std::getline(fields, row, '\t');
            std::getline(fields, column, '\t');
            std::getline(fields, type, '\t');
            std::getline(fields, text, '\t');
            // A cell line whose row or column is not a number makes std::stoi throw.
            book.sheets.back().cells[{std::stoi(row), std::stoi(column)}] = {type,
                                                                             readback_detail::Unhex(text)};
        }
    }
    // Parsing itself never sets ok to false, so output with no sheet lines still gives ok with no
    // sheets.
    book.ok = true;
    return book;
}
