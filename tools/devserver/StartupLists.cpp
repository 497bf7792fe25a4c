#include "tools/devserver/StartupLists.h"

#include <ctime>

namespace devserver {
namespace {

constexpr const char* Declaration = "<?xml version=\"1.0\" encoding=\"UTF-16\"?>";

std::string Escape(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '&': out += "&amp;"; break;
            default: out.push_back(c);
        }
    }
    return out;
}

std::string Element(const char* name, const std::string& text) { return std::string("<") + name + ">" + Escape(text) + "</" + name + ">"; }

std::string Year(int offset) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return std::to_string(local.tm_year + 1900 + offset);
}

}  // namespace

StartupLists::StartupLists() {
    documents_[{"noticelst", ""}] =
        std::string(Declaration) + "<noticeboards>" +
        "<item><code>2</code><showmode>2</showmode><starttime>" + Year(-1) + "-01-01 00:00:00</starttime><endtime>" + Year(1) +
        "-12-31 23:59:59</endtime><title><font color=\"#ffd700\">Welcome</font><br/></title>"
        "<content>The local realm is open.<br/></content></item>"
        "<item><code>1</code><showmode>1</showmode><starttime>" + Year(-1) + "-01-01</starttime><endtime>" + Year(1) +
        "-12-31</endtime><title>Notes<br/></title><content>Servers restart at night.</content></item>"
        "</noticeboards>";
    documents_[{"zonelst", ""}] = std::string(Declaration) +
                                  "<serverzonelst><item df=\"0\"><zoneid>0</zoneid><zone>Recommended</zone><zonecount>0</zonecount>"
                                  "<serveridlst>1-50</serveridlst></item></serverzonelst>";
    SetServers("0", {Server{}});
}

void StartupLists::SetDocument(const std::string& mode, const std::string& zone, std::string xml) {
    std::lock_guard lock(mutex_);
    documents_[{mode, mode == "serverlistget" ? zone : std::string()}] = std::move(xml);
}

std::string StartupLists::ServerList(const std::vector<Server>& servers) {
    std::string xml = std::string(Declaration) + "<serverlst>";
    for (const Server& s : servers) {
        xml += "<item>" + Element("server", std::to_string(s.id)) + Element("zone", s.tag) + Element("zoneid", s.tag) +
               Element("name", s.name) + "<state><font color=\"#00ff00\">open</font></state>" +
               (s.loginUrl.empty() ? std::string() : Element("logurl", s.loginUrl)) + Element("ip", s.host) +
               Element("port", std::to_string(s.port)) + (s.resourceUrl.empty() ? std::string() : Element("res", s.resourceUrl)) +
               Element("serveridlst", s.ranges.empty() ? std::to_string(s.id) : s.ranges) + "</item>";
    }
    return xml + "</serverlst>";
}

void StartupLists::SetServers(const std::string& zone, const std::vector<Server>& servers) {
    std::string xml = ServerList(servers);
    std::lock_guard lock(mutex_);
    documents_[{"serverlistget", zone}] = std::move(xml);
}

std::string StartupLists::Answer(const std::vector<std::pair<std::string, std::string>>& fields) const {
    std::string mode, zone;
    for (const auto& [key, value] : fields) {
        if (key == "mode") mode = value;
        if (key == "zone") zone = value;
    }
    std::lock_guard lock(mutex_);
    auto found = documents_.find({mode, mode == "serverlistget" ? zone : std::string()});
    return found == documents_.end() ? std::string() : found->second;
}

}  // namespace devserver
