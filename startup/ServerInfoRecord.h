#pragma once
// The record of one game server, as the server lists give it: eleven texts, empty at construction.
#include <string>

class ServerInfoRecord {
public:
    std::string ServerId;
    std::string ServerTag;
    std::string ServerKey;
    std::string ServerName;
    std::string StatusMarkup;
    std::string LoginServiceUrl;
    std::string ServerHost;
    std::string ServerPort;
    std::string ResourceBaseUrl;
    std::string ServerHostName;
    std::string BadgeValue;

    // Empties every field but BadgeValue.
    void Clear() {
        const std::string badge = BadgeValue;
        *this = ServerInfoRecord{};
        BadgeValue = badge;
    }
};
