#pragma once
// The bag's test world (goods, records, icons, the manager's opener) with mount templates and the
// ridden mount put straight into the session, the windows of this directory opened the manager's way.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/engine/PlayerPrefs.h"
#include "protocol/KeyedTable.h"
#include "protocol/PayloadKeys.h"
#include "protocol/records/InterMountState.h"
#include "protocol/records/InterMountTemplate.h"
#include "tests/bag/BagFixture.h"
#include "windows/widgets/MountValues.h"

namespace mounttest {

// Twelve template values in the order the window uses them: first, second min/max, third min/max, the
// profession 100 pair, value E, value F; the other professions' pairs are 0.
struct MountValues12 {
    int32_t first, secondMin, secondMax, thirdMin, thirdMax, profMin, profMax, e, f;
};

class MountTest : public bagtest::BagTest {
protected:
    MountTest() {
        session->GetPlayer()->PlayerClassCode = 100;
        session->GetPlayer()->Name = "Rider";
        engine::PlayerPrefs::DeleteAll();
    }

    std::shared_ptr<InterMountTemplate> AddTemplate(int32_t id, int32_t stars, uint32_t experienceNeeded, MountValues12 v = {10, 1, 2, 3, 4, 5, 6, 7, 8},
                                                    MountValues12 growth = {1, 1, 1, 1, 1, 1, 1, 0, 1}) {
        auto t = std::make_shared<InterMountTemplate>();
        t->Id = id;
        t->Value04 = id / mount_values::NumberFactor;
        t->Value05 = stars;
        t->Value06 = experienceNeeded;
        t->Value07 = v.first;
        t->Value08 = v.secondMin;
        t->Value09 = v.secondMax;
        t->Value10 = v.thirdMin;
        t->Value11 = v.thirdMax;
        t->Value12 = v.profMin;
        t->Value13 = v.profMax;
        t->Value18 = v.e;
        t->Value19 = v.f;
        t->Value20 = growth.first;
        t->Value21 = growth.secondMin;
        t->Value22 = growth.secondMax;
        t->Value23 = growth.thirdMin;
        t->Value24 = growth.thirdMax;
        t->Value25 = growth.profMin;
        t->Value26 = growth.profMax;
        t->Value31 = growth.f;
        auto table = session->GetMountTemplates();
        std::lock_guard lock(table->Monitor());
        table->Set(id, t);
        return t;
    }
    void Ride(int32_t templateId, int32_t level, uint32_t experience) {
        auto state = std::make_shared<InterMountState>();
        state->TemplateId = templateId;
        state->Value05 = level;
        state->Value06 = experience;
        session->GetPlayer()->Mount.Set(state);
    }
    static std::shared_ptr<KeyedTable> CommandTable(const std::string& text) {
        auto table = std::make_shared<KeyedTable>();
        table->Set(PayloadKey::Text, Value::Text(text));
        return table;
    }
    // Opens window id through the manager's opener with the payload and runs its first frame.
    template <class T>
    T* OpenWindow(int id, EnvelopeData payload) {
        manager->CloseCurrentWindow(true);
        Step();
        manager->LoadWindow(std::string(Window(id).name), manager->OpenerFor(id), std::move(payload));
        if (!OpenWithin(id, 20)) return nullptr;
        Step();
        return manager->WindowObject(id)->GetComponent<T>().get();
    }
    // Mount template ids of grade n, stage s.
    static int32_t TemplateId(int32_t grade, int32_t stage = 1001) { return grade * mount_values::NumberFactor + stage; }
    std::vector<std::string> TextCommands() {
        std::vector<std::string> out;
        std::lock_guard lock(packets.mutex);
        for (auto& [op, raw] : packets.sent)
            if (op == 0x3404) out.push_back(raw.substr(2));
        return out;
    }
};

}  // namespace mounttest
