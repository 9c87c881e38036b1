/*
 * Builds the --help key lists from keyGuide: keyboard rows not only for the web page, then rows
 * naming a pad control, each action aligned at a column.
 */
#include "app/input/key_guide.h"

namespace {

// "  NAME<spaces>ACTION\n", the actions lined up at `column`.
void addLine(std::string& text, const char* name, const char* action, std::size_t column) {
    std::string line = std::string("  ") + name;
    // A name reaching the column still gets one space; "  Left, Right" is 13 characters, so 2
    // spaces put its action at 15.
    line.append(line.size() < column ? column - line.size() : 1, ' ');
    text += line + action + "\n";
}

}  // namespace

std::string keyGuideHelp() {
    std::string text = "Keys:\n";
    for (const KeyGuideRow& row : keyGuide) {
        if (*row.keys != '\0' && !row.pageOnly) {
            addLine(text, row.keys, row.action, 15);
        }
    }
    text += "\nGame pad:\n";
    for (const KeyGuideRow& row : keyGuide) {
        if (*row.pad != '\0') {
            addLine(text, row.pad, row.action, 30);
        }
    }
    return text;
}
