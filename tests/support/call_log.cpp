/*
 * Renders recorded GL calls as text lines and compares them with a log file under DRIVE_CALL_LOGS,
 * or writes that file. callLogLines walks each call with addLine, which puts a call's nested drawn
 * calls on the lines just after it. matchesCallLog either writes the lines, when
 * DRIVE_WRITE_CALL_LOGS is set, or reads the file and reports the first differing line or a
 * difference in length.
 */
#include "support/call_log.h"

#include <cstdlib>
#include <fstream>
#include <limits>
#include <sstream>

#include "common/fnv_hash.h"

namespace {

// An argument with the digits that tell it apart: 9 for a float widened (most are), 17 for
// any other double.
void addArgument(std::ostringstream& line, double arg) {
    // A value survives the round trip through float only if it was a float. For example, 0.1f
    // widened prints as 0.100000001 with 9 digits, while the double 0.1 fails the round trip and
    // prints as 0.10000000000000001.
    const bool isFloat = static_cast<double>(static_cast<float>(arg)) == arg;
    line.precision(isFloat ? std::numeric_limits<float>::max_digits10
                           : std::numeric_limits<double>::max_digits10);
    line << arg;
}

void addLine(std::vector<std::string>& lines, const GlCall& call, const char* indent) {
    std::ostringstream line;
    line << indent << call.name << '(';
    for (std::size_t i = 0; i < call.args.size(); ++i) {
        line << (i ? ", " : "");
        addArgument(line, call.args[i]);
    }
    line << ')';
    if (!call.pixels.empty()) {
        FnvHash hash;
        hash.addBytes(call.pixels.data(), call.pixels.size());
        // The byte count is printed before std::hex takes effect, so it stays decimal; only the
        // hash is hexadecimal.
        line << " + " << call.pixels.size() << " pixel bytes, hash " << std::hex << hash.value;
    }
    lines.push_back(line.str());
    // Nested calls always get the same two-space indent; it does not grow with depth.
    for (const GlCall& drawn : call.drawn) {
        addLine(lines, drawn, "  ");
    }
}

std::string logPath(const std::string& name) {
    return std::string(DRIVE_CALL_LOGS) + "/" + name;
}

}  // namespace

std::vector<std::string> callLogLines(const std::vector<GlCall>& calls) {
    std::vector<std::string> lines;
    for (const GlCall& call : calls) {
        addLine(lines, call, "");
    }
    return lines;
}

testing::AssertionResult matchesCallLog(const std::vector<GlCall>& calls, const std::string& name) {
    const std::vector<std::string> lines = callLogLines(calls);
    if (std::getenv("DRIVE_WRITE_CALL_LOGS") != nullptr) {
        std::ofstream out(logPath(name));
        for (const std::string& line : lines) {
            out << line << '\n';
        }
        // The stream is checked after writing, so both a failed open and a failed write are
        // reported.
        return out ? testing::AssertionSuccess()
                   : testing::AssertionFailure() << "cannot write " << logPath(name);
    }
    std::ifstream in(logPath(name));
    if (!in) {
        return testing::AssertionFailure() << "no call log " << logPath(name);
    }
    std::string expected;
    std::size_t at = 0;
    while (std::getline(in, expected)) {
        // The log still has lines after every call has been matched.
        if (at == lines.size()) {
            return testing::AssertionFailure()
                   << name << " line " << at + 1 << ": the log has " << expected
                   << ", the calls ended after " << lines.size();
        }
        if (lines[at] != expected) {
            return testing::AssertionFailure() << name << " line " << at + 1 << ": the log has\n  "
                                               << expected << "\nbut the call was\n  " << lines[at];
        }
        ++at;
    }
    // There are calls left after the log's last line; lines[at] is the first of them.
    if (at != lines.size()) {
        return testing::AssertionFailure() << name << ": the log ends after line " << at
                                           << ", but the calls go on with " << lines[at];
    }
    return testing::AssertionSuccess();
}
