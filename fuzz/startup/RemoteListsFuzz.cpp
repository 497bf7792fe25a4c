// The notice, group and server lists of the game service and the version document, as the start
// screens read them: the board's selection and text, and each server's resource base, too.
#include <string_view>

#include "fuzz/Quiet.h"
#include "fuzz/TempFile.h"
#include "platform/engine/Engine.h"
#include "platform/engine/PlayerPrefs.h"
#include "startup/StartupLists.h"
#include "startup/StartupServerPanel.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::Quiet();
    const std::string_view reply(reinterpret_cast<const char*>(data), size);
    namespace sl = startup_lists;
    if (auto notices = sl::ParseNotices(reply)) {
        for (const auto& notice : *notices) {
            (void)sl::ParseDateTime(notice.StartTime);
            (void)sl::FilterNoticeText(notice.Title + notice.Body);
        }
    }
    // The board's seen flags live in the preferences, which live in an engine; a fixed now inside the
    // seeds' windows. The flags one input writes are not the next one's.
    static engine::Engine engine;
    static const bool prefs = (engine::PlayerPrefs::SetFile(fuzzing::TempFile("prefs.json")), true);
    (void)prefs;
    static const int64_t now = *sl::ParseDateTime("2050-01-01 12:00");
    engine::PlayerPrefs::DeleteAll();
    for (const bool onceOnly : {false, true})
        if (auto shown = sl::SelectNotices(reply, onceOnly, now)) (void)sl::PrepareBoardText(*shown);
    if (auto groups = sl::ParseGroups(reply)) (void)sl::GroupForServer(*groups, 57);
    if (auto servers = sl::ParseServers(reply))
        for (const auto& server : *servers) {
            (void)sl::DecorateStatus(server.StatusMarkup);
            (void)sl::WebBaseOrEmpty(server.ResourceBaseUrl);
        }
    (void)sl::FindLastServer(reply, 12);
    (void)sl::IdRangesContain(reply, 5);
    (void)sl::VersionIsNewer(reply, "1.2.9");
    (void)StartupServerPanel::ReadUpdateText(reply, "1.2.9");
    return 0;
}
