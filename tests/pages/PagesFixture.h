#pragma once
// The item list test world (manager, goods in the session, icons in the image cache) with this
// directory's windows registered, and the server's command texts handed over as queue kind 0x0D00.
#include <string>

#include "protocol/KeyedTable.h"
#include "protocol/PayloadKeys.h"
#include "tests/littlemap/LittleMapFixture.h"
#include "windows/pages/PageLayouts.h"

namespace pagestest {

class PagesTest : public littlemaptest::LittleMapTest {
protected:
    PagesTest() { RegisterPageLayouts(); }

    // A panel message (0x3402) as the intake queues it.
    void Command(int32_t panel, int32_t mode, const std::string& text) { QueueCommand(panel, mode, text); }
    // Opens a window by its local event and returns its behaviour.
    template <class T>
    T* OpenBy(int32_t kind, int id) {
        Post(kind);
        if (!OpenWithin(id, 20)) return nullptr;
        auto component = manager->WindowObject(id)->GetComponent<T>();
        return component.get();
    }
    int Posted(int32_t kind) const {
        int n = 0;
        for (auto& p : manager->posted) n += p.kind == kind;
        return n;
    }
};

}  // namespace pagestest
