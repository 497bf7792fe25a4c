// The notice, group and server lists of the game service and the version document, as the start
// screens read them.
#include <string_view>

#include "fuzz/Quiet.h"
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
    if (auto groups = sl::ParseGroups(reply)) (void)sl::GroupForServer(*groups, 57);
    if (auto servers = sl::ParseServers(reply))
        for (const auto& server : *servers) (void)sl::DecorateStatus(server.StatusMarkup);
    (void)sl::FindLastServer(reply, 12);
    (void)sl::IdRangesContain(reply, 5);
    (void)sl::VersionIsNewer(reply, "1.2.9");
    (void)StartupServerPanel::ReadUpdateText(reply, "1.2.9");
    return 0;
}
