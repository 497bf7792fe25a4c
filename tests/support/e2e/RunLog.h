#pragma once
// What a person reading the client's log in the terminal would call a fault: a line that comes more
// than a few times (lines that differ only in their numbers are one line), and a warning or error
// that no allowance names. An allowance file holds "<fragment> | <reason>" lines ('#' for comments).
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace e2e {

inline std::vector<std::string> LogAllowances(const std::string& file) {
    std::vector<std::string> out;
    std::ifstream in(file);
    if (!in) ADD_FAILURE() << "no allowance file " << file;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        const size_t bar = line.find(" | ");
        if (bar == std::string::npos || bar == 0 || line.size() <= bar + 3) {
            ADD_FAILURE() << "an allowance without its reason: " << line;
            continue;
        }
        out.push_back(line.substr(0, bar));
    }
    return out;
}

// The line with its digits folded, so that ports, counts and times do not tell lines apart.
inline std::string LogLineShape(const std::string& line) {
    std::string out;
    for (char c : line)
        if (c < '0' || c > '9') out += c;
        else if (out.empty() || out.back() != '#') out += '#';
    return out;
}

// Lines as ClientOnPeer::LogLines gives them; empty when a person would find nothing wrong.
inline std::string LogFindings(const std::vector<std::string>& lines, const std::string& allowanceFile, int mostRepeats = 3) {
    const std::vector<std::string> allowed = LogAllowances(allowanceFile);
    std::map<std::string, int> counts;
    std::string findings;
    for (const std::string& line : lines) {
        ++counts[LogLineShape(line)];
        if (line.rfind("[info] ", 0) == 0) continue;
        bool listed = false;
        for (const std::string& fragment : allowed) listed = listed || line.find(fragment) != std::string::npos;
        if (!listed) findings += "  unexpected: " + line + "\n";
    }
    for (const auto& [shape, count] : counts)
        if (count > mostRepeats) findings += "  " + std::to_string(count) + " times: " + shape + "\n";
    return findings;
}

}  // namespace e2e
