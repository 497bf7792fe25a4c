#pragma once
// The protocol's tables as its description lists them: incoming opcodes with their handlers and events,
// the message events with their payloads, the intake's routes, and the requests with their fields. They
// are written out here by hand, apart from protocol/*.def and core/NetMessageRoutes.def, so that tests
// can hold the code generated from those lists against them row by row: a changed kind, opcode, field or
// event in a generating list shows as a difference here.
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "protocol/MessageCallbackTable.h"

namespace testsupport::expected {

enum class Handler { Parser, ParserWithoutArgument, Inline };

struct Opcode {
    uint16_t opcode;
    Handler handler;
    const char* events;  // the events its handler may raise, space separated; "" for none
};

struct Event {
    const char* name;
    // "none", "integer", "unsigned integer", "unsigned or signed integer", "boolean or none", "text",
    // "fixed text", "payload table", "integer table", "integer table or integer", "list of integers",
    // "list of payload tables", "list of integer tables", "goods table", "record".
    const char* payload;
};

enum class Queue { Interface, Scene };

struct Route {
    int32_t kind;
    const char* source;  // "MessageCallbackTable" or "LoadEvents"
    const char* event;
    Queue queue;
    const char* data;  // a payload word of Event, or "image request"
};

enum class Build { Plain, Special, Timer };

struct Request {
    uint16_t opcode;
    const char* operation;
    // Plain: one argument per field, written unchanged; Special: written by its own rules; Timer: sent by
    // the session's timers.
    Build build;
    // Space separated: "i32", "u32", "text", "entries" (i32 count, then three i32 per entry), "ints" (i32
    // count, then that many i32); "" for none.
    const char* fields;
};

std::span<const Opcode> Opcodes();
std::span<const Event> Events();
std::span<const Route> Routes();
std::span<const char* const> UnroutedEvents();
std::span<const Request> Requests();

// The event table's form for a payload word of Event ("image request" and unknown words have none).
std::optional<PayloadForm> PayloadFormOf(std::string_view words);

}  // namespace testsupport::expected
