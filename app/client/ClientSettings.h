#pragma once
// Where the client finds the game server, its web services and its content server. Each is a deployment
// setting (settings file or CELLREALM_* environment, docs/startup.md); the command-line flags override
// them. Only the local peer's loopback addresses are defaults.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace client {

struct ServerAddress {
    std::string host;
    uint16_t port = 0;
};

inline constexpr std::string_view ServerSetting = "client.server";    // HOST:PORT of the game server
inline constexpr std::string_view WebSetting = "client.web";          // base address of the web services
inline constexpr std::string_view ContentSetting = "client.content";  // base address of the content server
inline constexpr std::string_view DefaultServer = "127.0.0.1:7400";
inline constexpr std::string_view DefaultWeb = "http://127.0.0.1:7401/";
inline constexpr std::string_view DefaultContent = "http://127.0.0.1:7402/";

// "host:port" with a port of 1 to 65535; false for anything else.
bool ParseServerAddress(std::string_view text, ServerAddress& out);

struct ClientSettings {
    ServerAddress server;
    std::string web;      // ends with '/'
    std::string content;  // ends with '/'
};

// Reads the three settings; false (with a message) when one cannot be used.
bool ReadClientSettings(ClientSettings& out, std::string* error);

// Puts a flag's value where the settings read it (the environment, which outranks the file).
void OverrideSetting(std::string_view key, const std::string& value);

// The log's level from the setting "log.level" (CELLREALM_LOG_LEVEL): debug, info (the default), warn or
// error; false (with a message) for another word.
inline constexpr std::string_view LogLevelSetting = "log.level";
bool ApplyLogLevel(std::string* error);

// The start-up keys that follow from the web base unless they are set themselves: the endpoint list,
// version and report host documents, and the SDK's sign-in service. `set` puts each where the settings
// read it (OverrideSetting for a run; a test's own values for a test in a process of many).
using SettingSetter = std::function<void(std::string_view key, const std::string& value)>;
void DeriveWebSettings(const std::string& webBase, const SettingSetter& set = OverrideSetting);

}  // namespace client
