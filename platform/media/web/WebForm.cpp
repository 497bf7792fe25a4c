/*
 * Collects form fields and turns them into the body of a POST, escaping names and values alike so
 * that the separators stay unambiguous.
 */
#include "platform/media/web/WebForm.h"

namespace media {

void WebForm::AddField(std::string name, std::string value) {
    fields_.push_back(Field{std::move(name), std::move(value)});
}

void WebForm::AddField(std::string name, long long value) { AddField(std::move(name), std::to_string(value)); }

std::string WebForm::Encode() const {
    std::string body;
    for (const Field& field : fields_) {
        // A first field with empty name and value still leaves "=", so the next one gets its '&'.
        if (!body.empty()) body += '&';
        body += FormEscape(field.name);
        body += '=';
        body += FormEscape(field.value);
    }
    return body;
}

std::string FormEscape(const std::string& text) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    // Unsigned, since a negative char would index outside kHex. "a b&" becomes "a+b%26": '&' is
    // 0x26, giving digits 2 and 6.
    for (unsigned char c : text) {
        bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                          c == '_' || c == '.' || c == '~';
        if (unreserved) {
            out += static_cast<char>(c);
        } else if (c == ' ') {
            out += '+';
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0x0F];
        }
    }
    return out;
}

}  // namespace media
