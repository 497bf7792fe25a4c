#pragma once

#include <string>
#include <vector>

namespace media {

// Text fields of a form POST, sent in the order they were added (the login service checks a digest
// over the last field, so the order is part of the request).
class WebForm {
public:
    struct Field {
        std::string name;
        std::string value;
    };

    void AddField(std::string name, std::string value);
    void AddField(std::string name, long long value);

    const std::vector<Field>& Fields() const { return fields_; }
    bool Empty() const { return fields_.empty(); }

    // application/x-www-form-urlencoded body: name=value pairs joined by '&', each part escaped.
    std::string Encode() const;

private:
    std::vector<Field> fields_;
};

// Percent-encodes everything but unreserved characters; a space becomes '+', as forms send it.
std::string FormEscape(const std::string& text);

}  // namespace media
