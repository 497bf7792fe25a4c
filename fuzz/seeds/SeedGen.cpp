// Writes the fuzz targets' seed corpora: the generated content set sorted by parser, every sample
// message (as a frame body and as receive-path input), and a few small texts for the JSON and
// rich-text readers.
#include <stb_image_write.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "tests/support/protocol/SampleMessages.h"
#include "tests/support/protocol/builders/FeatureBuilders.h"
#include "tests/support/protocol/builders/ValueBuilders.h"
#include "tests/support/protocol/ServerFraming.h"
#include "tools/contentgen/ContentGen.h"

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

namespace {

class Corpus {
public:
    explicit Corpus(fs::path root) : root_(std::move(root)) {}
    void Add(const std::string& target, const Bytes& bytes) {
        const fs::path folder = root_ / target;
        fs::create_directories(folder);
        std::ofstream out(folder / ("seed-" + std::to_string(++counts_[target])), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out) throw std::runtime_error("cannot write a seed below " + folder.string());
    }
    void Add(const std::string& target, std::string_view text) { Add(target, Bytes(text.begin(), text.end())); }
    const std::map<std::string, int>& counts() const { return counts_; }

private:
    fs::path root_;
    std::map<std::string, int> counts_;
};

Bytes ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), {});
}

Bytes Prefixed(std::initializer_list<uint8_t> prefix, const Bytes& rest) {
    Bytes bytes(prefix);
    bytes.insert(bytes.end(), rest.begin(), rest.end());
    return bytes;
}

void AddContent(Corpus& corpus, const fs::path& folder) {
    contentgen::Generate(folder);
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file()) continue;
        const std::string path = entry.path().generic_string();
        const std::string extension = entry.path().extension().string();
        const Bytes bytes = ReadFile(entry.path());
        if (extension == ".bundle" || extension == ".tile") {
            corpus.Add("bundle_reader", bytes);
        } else if (extension == ".png") {
            corpus.Add("image", bytes);
        } else if (extension == ".grid") {
            corpus.Add("map_grid", bytes);
        } else if (extension == ".fsb") {
            corpus.Add("frame_sheet", Prefixed({0}, bytes));  // first byte: server copy or package copy
            corpus.Add("frame_sheet", Prefixed({1}, bytes));
        } else if (path.find("/defs/") != std::string::npos) {
            corpus.Add("sheet_definitions", bytes);
        } else if (path.find("/offsets/") != std::string::npos) {
            corpus.Add("display_offsets", bytes);
        }
    }
}

void AddImages(Corpus& corpus) {
    corpus.Add("image", contentgen::Png(3, 2, 0x11223344));
    Bytes jpeg;
    const Bytes pixels(6 * 4 * 3, 90);
    stbi_write_jpg_to_func(
        [](void* context, void* data, int size) {
            auto* out = static_cast<Bytes*>(context);
            out->insert(out->end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
        },
        &jpeg, 6, 4, 3, pixels.data(), 80);
    corpus.Add("image", jpeg);
    corpus.Add("bundle_reader", contentgen::ImageBundle("seed", 4, 4, 0xFF00FFFF));
}

void AddSmallFiles(Corpus& corpus) {
    std::vector<contentgen::GridCell> cells(6);
    cells[1].value2 = 0x8001;
    cells[4].mark = 0x40;
    corpus.Add("map_grid", contentgen::GridFile(3, 2, cells));
    corpus.Add("frame_sheet", Prefixed({0}, contentgen::SheetFile(1, 2, {{0, 6, 0, 0}, {-3, 4, 1, 2}})));
    corpus.Add("sheet_definitions", "# bodies\r\n|7,1,5,3,2,1,4|7,2,8,2,1,1,99|1000,1,5,1,6|3,3");
    corpus.Add("display_offsets", "12#3#-4;13#0#0;x#1#2");

    corpus.Add("settings", R"({"session":{"headerMask":"0x5A","bodyMask":7},"a":{"b":{"c":true}},"a.b":1.5})");
    corpus.Add("preferences", R"({"volume":0.5,"name":"hero","a":3,"big":4294967296,"list":[1,2]})");
    corpus.Add("atlas",
               R"({"sprites":[{"name":"frame","x":1,"y":2,"w":30,"h":20,"left":4,"right":5,"top":6,"bottom":7},)"
               R"({"name":"dot","x":40,"y":0,"w":4,"h":4}]})");
    corpus.Add("sprite_collection", R"({"sprites":[{"name":"0","x":0,"y":0,"w":32,"h":32},)"
                                    R"({"name":"1","x":32,"y":0,"w":64,"h":16,"ax":0,"ay":0},)"
                                    R"({"name":"empty","x":0,"y":0,"w":0,"h":0}]})");
    for (std::string_view text :
         {"\x64<font color=\"#ff0000\" size=\"24\" face=\"serif\">red</font> and <b>bold <i>both</i></b><br>next",
          "\x20<a href=\"go:1\">link <img src=\"icon\"></a> &lt;&amp;&gt;&nbsp;&#65;\nline",
          "\xff\xe4\xbd\xa0\xe5\xa5\xbd <font size=8>small</font><font>"}) {
        corpus.Add("rich_text", text);
    }
}

// Inputs as long as the fuzzers take (scripts/fuzz's -max_len for the text readers), with texts at the
// server's cap of 8,191 bytes: faults that need a long text are within reach from the start.
constexpr size_t LongInput = 65536;

std::string Repeated(std::string_view unit, size_t size) {
    std::string text;
    while (text.size() < size) text += unit;
    text.resize(size);
    return text;
}

// Elements from `element(i)` between the opening and closing text while they fit in LongInput bytes.
std::string LongList(std::string_view opening, const std::function<std::string(int)>& element, std::string_view closing) {
    std::string text(opening);
    for (int i = 1;; ++i) {
        const std::string next = element(i);
        if (text.size() + next.size() + closing.size() > LongInput) break;
        text += next;
    }
    return text + std::string(closing);
}

void AddLongTexts(Corpus& corpus) {
    const std::string capped = Repeated("[", 8191);
    // A notice list the board selects from (both modes, inside their dates) and sorts and cleans up
    // (more than 21 ids): the first title at the cap, the rest short enough for many items.
    corpus.Add("remote_lists", LongList("<noticeboards>", [&](int i) {
        return "<item><code>" + std::to_string(i) + "</code><showmode>" + std::to_string(1 + i % 2) +
               "</showmode><starttime>2020-01-01</starttime><endtime>2099-12-31 23:59:59</endtime><title>" +
               (i == 1 ? capped : Repeated("{", 1500)) + "</title><content><font color=\"#ff0000\">" + Repeated("[link=", 600) +
               "</font></content></item>";
    }, "</noticeboards>"));
    // A server list whose names are at the cap and whose resource bases take each kind of address.
    const char* bases[] = {"http://127.0.0.1/res/", "https://content.example/v1/", "file:///etc/", "ftp://x/", ""};
    corpus.Add("remote_lists", LongList("<serverlst>", [&](int i) {
        return "<item><server>" + std::to_string(i) + "</server><zone>S" + std::to_string(i) + "</zone><zoneid>k</zoneid><name>" +
               capped + "</name><state><font color=\"#00ff00\">" + Repeated("{", 200) + "</font></state><ip>127.0.0.1</ip><port>9001</port><res>" +
               bases[i % 5] + "</res><serveridlst>" + std::to_string(i) + "-" + std::to_string(i + 10) + "</serveridlst></item>";
    }, "</serverlst>"));
    corpus.Add("chat_markup", Repeated("[<a href=\"pos:event_walk_1_2_3\">**12**", LongInput));
    corpus.Add("rich_text", "\x20" + Repeated("<font color=\"#ff0000\">[", LongInput - 1));
    corpus.Add("task_info", LongList("<lst>", [&](int i) {
        return "<item><id>" + std::to_string(i) + "</id><title>" + capped + "</title><detail>" + Repeated("%%", 400) + "</detail></item>";
    }, "</lst>"));
    corpus.Add("manifest", LongList("<config><clientdata ver=\"9.0.0\">", [&](int i) {
        return "<delete>" + Repeated("a", 1000) + std::to_string(i) + "</delete>";
    }, "</clientdata></config>"));
}

void AddMessages(Corpus& corpus) {
    const testsupport::ServerFraming framing;
    for (const testsupport::SampleMessage& sample : testsupport::SampleMessages()) {
        const Bytes body = sample.build();
        corpus.Add("frame_body", body);
        // Receive path: mode 0 takes raw wire bytes, mode 1 one-byte-length-prefixed frame bodies.
        corpus.Add("protocol", Prefixed({0, 0xFF}, framing.Frame(body)));
        if (body.size() <= 0xFF) corpus.Add("protocol", Prefixed({1, 0x0F, static_cast<uint8_t>(body.size())}, body));
    }
}

// Chat lines through the markup filter: the client's own forms, near misses, and a line of the server's
// longest string made of quotes, each of which escapes to six characters (the filter once took over a
// second on it).
void AddChatLines(Corpus& corpus) {
    const std::string item = R"(<a href="item:event_itemlk_1001,5"><font color="#ffffffff">Sword</font></a>)";
    for (const std::string& line :
         {std::string(R"(a <img src="#emo_7" /> b <img src="#emo_48" /><img src="#emo_49" /><img src="#emo_07" />)"),
          std::string(R"(<a href="pos:event_walk_meadow_10_8"><font color="#40e0ff">[meadow 10,8]</font></a>)"),
          item, item.substr(0, item.size() - 4), std::string(R"(<a href="pos:event_walk_1_2_3">x</a> & **12**)"),
          std::string(8192, '"')}) {
        corpus.Add("chat_markup", line);
    }
}

// The goods descriptions: every sample message in one frame (the player, a goods kind, items, level
// tables), and a small world whose items are of goods kinds it also defines, one of each id family.
void AddDescriptionWorlds(Corpus& corpus) {
    Bytes all{0};
    for (const testsupport::SampleMessage& sample : testsupport::SampleMessages()) {
        const Bytes body = sample.build();
        all.insert(all.end(), body.begin(), body.end());
    }
    corpus.Add("describe", all);

    for (uint8_t flags : {0x00, 0x0B, 0x37}) {
        Bytes world{flags};
        auto add = [&world](const Bytes& message) { world.insert(world.end(), message.begin(), message.end()); };
        add(testsupport::SampleFor(0x3003));
        int32_t position = 0;
        for (int32_t id : {15001, 25001, 35001, 130005, 310002, 120500}) {
            testsupport::GoodsTemplateFields goods;
            goods.name = "Goods(" + std::to_string(id % 7) + ")";
            goods.text = "plain text";
            for (size_t i = 0; i < goods.integers.size(); ++i) goods.integers[i] = static_cast<int32_t>((i * 7 + id) % 13);
            goods.integers[0] = id;
            add(testsupport::GoodsTemplateMessage(goods));
            testsupport::ItemRecordMessage item(0x3F06);
            item.Key(position).GoodsId(id);
            for (int field = 2; field < 57; ++field) item.Field(field, (field * 5 + position) % 9 - 1);
            item.Field(0, position++);
            add(item.Build());
        }
        add(testsupport::ValueGroupsMessage({{.groupId = 100, .pairs = {{1, 0}, {2, 30}}},
                                             {.groupId = 101, .pairs = {{1, 5}}}}));
        add(testsupport::EquipWindowMessage({1, 0, 3, 0, 5, 6, 0, 8, 9, 0, 11, 12, 0, 14, 15}));
        corpus.Add("describe", world);
    }
}

// The documents the start screens read, the windows' layouts, and the small service documents.
void AddDocuments(Corpus& corpus, const fs::path& source) {
    for (const auto& entry : fs::directory_iterator(source / "tests/startup2/fixtures")) {
        if (entry.path().extension() == ".xml") corpus.Add("remote_lists", ReadFile(entry.path()));
    }
    corpus.Add("remote_lists", "<config><version>9.0.0</version><description>New things</description></config>");
    corpus.Add("remote_lists", "<config><version>1.2.10</version><description></description></config>");
    for (const auto& entry : fs::directory_iterator(source / "assets/layouts")) {
        if (entry.path().extension() == ".json") corpus.Add("layout_loader", ReadFile(entry.path()));
    }
    const std::string declaration = "<?xml version=\"1.0\" encoding=\"UTF-16\"?>";
    corpus.Add("manifest", declaration + "<config><clientdata ver=\"1.0.1\"><delete>old.png</delete>"
                                         "<delete>maps/a/00.tile</delete></clientdata></config>");
    corpus.Add("manifest", "<config><clientdata ver=\"0.9.0\"/><clientdata ver=\"2.0.0\"><delete>x</delete>"
                           "<delete>x</delete><delete>../up</delete></clientdata></config>");
    corpus.Add("report_host", declaration + "<config><ip>127.0.0.1:8080</ip></config>");
    corpus.Add("report_host", "<config><ip>stats.example</ip></config><config><ip>bad/host</ip></config>");
    const std::string item = "<item><id>1</id><title>Hunt</title><subtitle>sub</subtitle><detail>Detail</detail>"
                             "<link>meadow_10_20</link><reward>gem:12_13</reward><other>x</other></item>";
    corpus.Add("task_info", "<?xml version=\"1.0\" encoding=\"utf-8\"?><lst>" + item + item + "<note/></lst>");
    corpus.Add("task_info", "<lst><item><id>2</id><title>T</title></item></lst>");
    corpus.Add("sdk_sign_in", R"({"code":0,"token":"t_1","memberId":"1001"})");
    corpus.Add("sdk_sign_in", R"({"code":1,"message":"wrong account or password"})");
    corpus.Add("sdk_sign_in", R"({"code":0,"token":"","memberId":7})");
}

// The shortcut bar's layout file (first byte 0), its values line (1) and a file name part (2).
void AddSavedState(Corpus& corpus) {
    std::string values;
    for (int i = 0; i < 44; ++i) values += std::to_string(i % 4 == 0 ? 1000 + i : i % 4 == 2 ? -i : i) + ";";
    const std::string slots = "<slots values=\"" + values + "\" />";
    corpus.Add("shortcut_layout", std::string(1, '\0') + "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<shortcutbar>\n  " +
                                      slots + "\n  " + slots + "\n</shortcutbar>\n");
    corpus.Add("shortcut_layout", std::string(1, '\0') + "<other/>");
    // A good child before a damaged one: refused whole (the reader once kept the good child's entries).
    corpus.Add("shortcut_layout", std::string(1, '\0') + "<shortcutbar>" + slots + "<slots/></shortcutbar>");
    corpus.Add("shortcut_layout", "\x01" + values);
    corpus.Add("shortcut_layout", "\x02hero_1-%2E\xe4\xbd\xa0");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: seedgen OUT\n";
        return 2;
    }
    try {
        const fs::path out = argv[1];
        fs::remove_all(out);
        Corpus corpus(out);
        const fs::path content = out / ".content";
        AddContent(corpus, content);
        fs::remove_all(content);
        AddImages(corpus);
        AddSmallFiles(corpus);
        AddMessages(corpus);
        AddDocuments(corpus, CELLREALM_SOURCE_DIR);
        AddSavedState(corpus);
        AddDescriptionWorlds(corpus);
        AddChatLines(corpus);
        AddLongTexts(corpus);
        for (const auto& [target, count] : corpus.counts()) std::cout << target << ": " << count << " seeds\n";
    } catch (const std::exception& e) {
        std::cerr << "seedgen: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
