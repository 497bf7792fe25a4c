#pragma once
// Two process-wide tables windows read directly: a display offset (x, y) per id, filled from a list on
// the content server (downloaded when the server's list version is newer than the cached one, else
// read from the cached copy), and a fixed text replacement map applied in the order its pairs were
// added.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/Coroutine.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Vector2.h"

class DisplayOffsets : public engine::MonoBehaviour {
public:
    // Insertion-ordered; storing a key again replaces its text in place.
    class ReplacementMap {
    public:
        void Set(std::string key, std::string replacement);
        const std::vector<std::pair<std::string, std::string>>& Pairs() const { return pairs_; }
        size_t size() const { return pairs_.size(); }
        // Every occurrence of every key, key by key in insertion order.
        std::string Apply(std::string text) const;

    private:
        std::vector<std::pair<std::string, std::string>> pairs_;
    };

    static inline std::map<int32_t, engine::Vector2> Offsets;
    static inline ReplacementMap TextReplacements;
    static constexpr float RetrySeconds = 5.0f;

    static void DescribeMessages(engine::MessageTable& table);

    engine::Coroutine DownloadOffsets();
    void RestartIfEmpty();

    // Splits on ';' and '#' (empty parts ignored), walks the entries from last to first and stores
    // id -> (x, y); a field that is not a number counts as 0, an entry with fewer than three fields is
    // skipped.
    static void ParseList(std::string_view text);
    // A decimal integer; 0 when the text is not one.
    static int32_t ParseVersion(std::string_view text);
    static void FillReplacements();

protected:
    void Start() override;
};
