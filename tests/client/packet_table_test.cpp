// docs/packets.md has one row for every packet that the client sends or handles, under the server that it goes to or
// comes from, and no others but those that net/packet_ids.h names ahead of the code. The handled ones come from the
// handler tables themselves, the sent ones from the ids that the sources name.
#include "base/format.h"
#include "client/packets/global_packets.h"
#include "lobby/packets/handlers.h"
#include "net/packet_reader.h"
#include "round/rules/golf_packets.h"
#include "support/client/client_rig.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

namespace {

const std::filesystem::path kSourceRoot = ZELVO_SOURCE_ROOT;

/// The enumerations of net/packet_ids.h, which are also the headings of the document.
const std::map<std::string, std::string> kHeadings = {
    {"FromLogin", "From the log-in server"},    {"FromGame", "From the game server"},
    {"FromRanking", "From the ranking server"}, {"ToLogin", "To the log-in server"},
    {"ToGame", "To the game server"},           {"ToRanking", "To the ranking server"},
};

/// An enumeration and an id.
using Row = std::pair<std::string, int>;

std::string ReadText(const std::filesystem::path& path)
{
    std::ifstream file(path);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

/// Comments name ids too, in examples and cross-references.
std::string WithoutComments(std::string_view source)
{
    std::string code;
    while (!source.empty()) {
        const std::string_view end = source.starts_with("//") ? "\n" : source.starts_with("/*") ? "*/" : "";
        if (end.empty()) {
            code += source.front();
            source.remove_prefix(1);
            continue;
        }
        const size_t found = source.find(end, 2);
        source.remove_prefix(found == std::string_view::npos ? source.size() : found + end.size());
        code += ' ';
    }
    return code;
}

bool IsNameCharacter(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

/// Each enumeration's ids by name.
std::map<std::string, std::map<std::string, int>> ReadPacketIds()
{
    static const std::regex kEnum(R"(enum class (\w+) : uint8_t \{([^}]*)\})");
    static const std::regex kMember(R"((\w+) = (\d+))");
    const std::string header = WithoutComments(ReadText(kSourceRoot / "src/net/packet_ids.h"));

    std::map<std::string, std::map<std::string, int>> ids;
    for (std::sregex_iterator e(header.begin(), header.end(), kEnum), end; e != end; ++e) {
        const std::string body = (*e)[2];
        auto& members = ids[(*e)[1]];
        for (std::sregex_iterator m(body.begin(), body.end(), kMember); m != end; ++m)
            members[(*m)[1]] = std::stoi((*m)[2]);
    }
    return ids;
}

/// The first cells of the tables whose first column is "id", by the heading of the section that they stand in.
std::multiset<Row> ReadDocumentedRows(std::vector<std::string>& problems)
{
    std::istringstream document(ReadText(kSourceRoot / "docs/packets.md"));
    std::multiset<Row> rows;
    std::string section;
    bool inIdTable = false;
    for (std::string line; std::getline(document, line);) {
        if (line.starts_with("## ")) {
            const std::string heading = line.substr(3);
            section.clear();
            for (const auto& [name, title] : kHeadings)
                if (title == heading)
                    section = name;
        }
        if (!line.starts_with('|')) {
            inIdTable = false;
            continue;
        }
        const std::string firstCell = line.substr(1, line.find('|', 1) - 1);
        if (firstCell == " id ") {
            inIdTable = true;
            if (section.empty())
                problems.push_back("a table of ids under no server's heading: " + line);
            continue;
        }
        if (!inIdTable || firstCell.starts_with("---") || section.empty())
            continue;
        static const std::regex kId(R"(\d+)");
        for (std::sregex_iterator id(firstCell.begin(), firstCell.end(), kId), end; id != end; ++id)
            rows.emplace(section, std::stoi(id->str()));
    }
    return rows;
}

/// The ids that the sources name in the enumerations of what the client sends.
std::set<Row> FindSentRows(const std::map<std::string, std::map<std::string, int>>& ids,
                           std::vector<std::string>& problems)
{
    std::set<Row> rows;
    for (const auto& file : std::filesystem::recursive_directory_iterator(kSourceRoot / "src")) {
        const std::filesystem::path& path = file.path();
        if (path.filename() == "packet_ids.h" || (path.extension() != ".cpp" && path.extension() != ".h"))
            continue;
        const std::string source = WithoutComments(ReadText(path));
        for (const char* enumeration : {"ToLogin", "ToGame", "ToRanking"}) {
            const std::string prefix = std::string(enumeration) + "::";
            for (size_t at = source.find(prefix); at != std::string::npos; at = source.find(prefix, at + 1)) {
                if (at > 0 && IsNameCharacter(source[at - 1]))
                    continue;
                const size_t start = at + prefix.size();
                size_t end = start;
                while (end < source.size() && IsNameCharacter(source[end]))
                    ++end;
                const std::string name = source.substr(start, end - start);
                const auto& members = ids.at(enumeration);
                if (const auto member = members.find(name); member != members.end())
                    rows.emplace(enumeration, member->second);
                else
                    problems.push_back(prefix + name + " in " + path.string() + " is not in net/packet_ids.h");
            }
        }
    }
    return rows;
}

/// What the links answer themselves.
const std::set<Row> kGreetings = {
    {"FromLogin", static_cast<int>(FromLogin::Greeting)},
    {"FromGame", static_cast<int>(FromGame::Greeting)},
    {"FromRanking", static_cast<int>(FromRanking::Greeting)},
};

struct PacketTable : testing::Test, ClientRig {
    /// Handlers go by the id alone, so the names in net/packet_ids.h tell which server it belongs to.
    std::set<Row> FindHandledRows(const std::map<std::string, std::map<std::string, int>>& ids,
                                  std::vector<std::string>& problems)
    {
        std::set<Row> rows = kGreetings;
        for (int id = 0; id <= UINT8_MAX; ++id) {
            // Empty, so that no handler changes anything.
            CPacketReader packet(Link::Game, static_cast<uint8_t>(id), {});
            if (!FindLobbyHandler(static_cast<uint8_t>(id)) && !FindRoundHandler(static_cast<uint8_t>(id)) &&
                !HandleGlobalPacket(client->Game(), packet))
                continue;
            std::vector<std::string> servers;
            for (const char* server : {"FromLogin", "FromGame"})
                for (const auto& [name, value] : ids.at(server))
                    if (value == id)
                        servers.push_back(server);
            if (servers.size() == 1)
                rows.emplace(servers.front(), id);
            else
                problems.push_back(FormatText("handled packet %d is named by %d servers", id, servers.size()));
        }
        return rows;
    }
};

std::string Describe(const Row& row)
{
    return FormatText("%d under \"%s\"", row.second, kHeadings.at(row.first));
}

TEST_F(PacketTable, HasARowForEachPacketThatIsSentOrHandledAndNoOther)
{
    std::vector<std::string> problems;
    const auto ids = ReadPacketIds();
    for (const auto& [name, heading] : kHeadings)
        ASSERT_TRUE(ids.contains(name)) << name << " is not in net/packet_ids.h";

    const std::multiset<Row> documented = ReadDocumentedRows(problems);
    std::set<Row> expected = FindSentRows(ids, problems);
    ASSERT_FALSE(expected.empty()) << "no sender was found";
    std::set<Row> handled = FindHandledRows(ids, problems);
    ASSERT_GT(handled.size(), kGreetings.size()) << "no handler was found";
    expected.merge(handled);

    // A packet that net/packet_ids.h names ahead of the code that takes or sends it may be described already.
    const auto isDeclared = [&](const Row& row) {
        return std::ranges::any_of(ids.at(row.first), [&](const auto& member) { return member.second == row.second; });
    };
    for (const Row& row : std::set(documented.begin(), documented.end())) {
        if (!expected.contains(row) && !isDeclared(row))
            problems.push_back("an extra row: " + Describe(row) + ", which the client neither sends nor handles");
        if (documented.count(row) > 1)
            problems.push_back("more than one row for " + Describe(row));
    }
    for (const Row& row : expected)
        if (!documented.contains(row))
            problems.push_back("a missing row: " + Describe(row));
    EXPECT_THAT(problems, testing::IsEmpty());
}

} // namespace
