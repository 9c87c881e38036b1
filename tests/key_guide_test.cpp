// The keys and pad buttons are told to the player in five places; `--help` writes its lists
// from the key guide, and every other place is read here and compared with it, so that none
// of them names a key the programs do not take or misses one they do.
#include "app/input/key_guide.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using Lines = std::vector<std::pair<std::string, std::string>>;  // name, action

std::string readSource(const std::string& path) {
    std::ifstream file(std::string(DRIVE_SOURCE_DIR) + "/" + path, std::ios::binary);
    EXPECT_TRUE(file) << path;
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

std::vector<std::string> split(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        lines.push_back(line);
    }
    return lines;
}

// The guide's rows as a document lists them: the keys of the desktop programs (or all of them,
// the page's too), or the pad's.
Lines guideKeys(bool withPageKeys) {
    Lines lines;
    for (const KeyGuideRow& row : keyGuide) {
        if (*row.keys != '\0' && (withPageKeys || !row.pageOnly)) {
            lines.emplace_back(row.keys, row.action);
        }
    }
    return lines;
}

Lines guidePad() {
    Lines lines;
    for (const KeyGuideRow& row : keyGuide) {
        if (*row.pad != '\0') {
            lines.emplace_back(row.pad, row.action);
        }
    }
    return lines;
}

// "  NAME  ACTION" lines (names of single-spaced words, two spaces or more before the action)
// after the line `heading`: the first run of them.
Lines indentedList(const std::vector<std::string>& lines, const std::string& heading) {
    static const std::regex entry("  (\\S+(?: \\S+)*)  +(\\S.*)");
    Lines found;
    bool inside = false;
    for (const std::string& line : lines) {
        std::smatch match;
        if (line == heading) {
            inside = true;
        } else if (inside && std::regex_match(line, match, entry)) {
            found.emplace_back(match[1], match[2]);
        } else if (inside && !found.empty()) {
            break;
        }
    }
    return found;
}

TEST(KeyGuide, HelpListsEveryKeyAndPadButtonOfTheDesktopPrograms) {
    const std::vector<std::string> help = split(keyGuideHelp());
    EXPECT_EQ(indentedList(help, "Keys:"), guideKeys(false));
    EXPECT_EQ(indentedList(help, "Game pad:"), guidePad());
}

TEST(KeyGuide, TheWindowsReadmeListsTheSame) {
    const std::vector<std::string> readme = split(readSource("res/windows/README.txt.in"));
    EXPECT_EQ(indentedList(readme, "Keys"), guideKeys(false));
    EXPECT_EQ(indentedList(readme, "Game pad"), guidePad());
}

// The manual page's KEYS and GAME PAD: ".TP", the name in bold (.B NAME or .BR A ", " B),
// then the action.
Lines manualList(const std::vector<std::string>& lines, const std::string& section) {
    Lines found;
    bool inside = false;
    for (std::size_t at = 0; at < lines.size(); ++at) {
        if (lines[at].rfind(".SH ", 0) == 0) {
            inside = lines[at] == ".SH " + section;
        } else if (inside && lines[at] == ".TP" && at + 2 < lines.size()) {
            std::string name = lines[at + 1].substr(lines[at + 1].find(' ') + 1);
            name = std::regex_replace(name, std::regex("\\\\-"), "-");
            name = std::regex_replace(name, std::regex(" \"(.*)\" "), "$1");
            found.emplace_back(name, lines[at + 2]);
        }
    }
    return found;
}

TEST(KeyGuide, TheManualPageListsTheSame) {
    const std::vector<std::string> page = split(readSource("res/package/drive.6.in"));
    EXPECT_EQ(manualList(page, "KEYS"), guideKeys(false));
    EXPECT_EQ(manualList(page, "GAME PAD"), guidePad());
}

// The README's table: | key | game pad | what it does |, a key only the page takes marked so.
TEST(KeyGuide, TheReadmeTableHoldsEveryRow) {
    static const std::regex row("\\| (.*?) *\\| (.*?) *\\| (.*?) *\\|");
    std::vector<std::vector<std::string>> found;
    bool inside = false;
    for (const std::string& line : split(readSource("README.md"))) {
        std::smatch match;
        if (line == "| key | game pad | what it does |") {
            inside = true;
        } else if (inside && line.rfind("|---", 0) == 0) {
            continue;
        } else if (inside && std::regex_match(line, match, row)) {
            found.push_back({match[1], match[2], match[3]});
        } else if (inside) {
            break;
        }
    }
    std::vector<std::vector<std::string>> expected;
    for (const KeyGuideRow& guide : keyGuide) {
        expected.push_back(
            {guide.keys, guide.pad,
             std::string(guide.action) + (guide.pageOnly ? " (in the web page)" : "")});
    }
    EXPECT_EQ(found, expected);
}

// The page's own list, under the game: each key named in a <kbd> of its footer.
TEST(KeyGuide, ThePageNamesEveryKey) {
    const std::string page = readSource("src/app/web/index.html.in");
    const std::size_t from = page.find("<footer>");
    const std::size_t to = page.find("</footer>");
    ASSERT_NE(from, std::string::npos);
    ASSERT_NE(to, std::string::npos);
    const std::string footer = page.substr(from, to - from);
    const std::pair<const char*, const char*> shown[] = {{"&uarr;", "Up"},
                                                         {"&darr;", "Down"},
                                                         {"&larr;", "Left"},
                                                         {"&rarr;", "Right"},
                                                         {"Esc", "Escape"}};
    std::set<std::string> named;
    static const std::regex kbd("<kbd>([^<]*)</kbd>");
    for (auto at = std::sregex_iterator(footer.begin(), footer.end(), kbd);
         at != std::sregex_iterator(); ++at) {
        std::string key = (*at)[1];
        for (const auto& [entity, name] : shown) {
            key = key == entity ? name : key;
        }
        named.insert(key);
    }
    // F1 to F4 are written as a range.
    if (named.count("F1") != 0 && named.count("F4") != 0 &&
        footer.find("<kbd>F1</kbd>&ndash;<kbd>F4</kbd>") != std::string::npos) {
        named.insert({"F2", "F3"});
    }
    std::set<std::string> expected;
    for (const KeyGuideRow& row : keyGuide) {
        std::string keys = row.keys;
        for (std::size_t comma; (comma = keys.find(", ")) != std::string::npos;) {
            expected.insert(keys.substr(0, comma));
            keys.erase(0, comma + 2);
        }
        if (!keys.empty()) {
            expected.insert(keys);
        }
    }
    EXPECT_EQ(named, expected);
}

}  // namespace
