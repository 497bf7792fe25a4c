#pragma once
// The local player's own record: the public character state plus the private tables, currencies,
// the mount and the value blocks. One exists per session. Tables and lists are guarded by Monitor().
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "protocol/records/InterCharacter.h"

class InterSkillEntry;
class InterStateEntry;
class KeyedTable;

class InterPlayer : public InterCharacter {
public:
    // One payload table per member; guarded by Monitor() (as are all tables below).
    std::vector<std::shared_ptr<KeyedTable>> MemberList;
    RecordRef<InterMountState> Mount;  // the current mount
    RecordTable<int32_t, std::shared_ptr<InterStatRecord>> BagItems;  // by position
    RecordTable<int32_t, std::shared_ptr<KeyedTable>> TableB;
    RecordTable<int32_t, std::shared_ptr<InterStatRecord>> TableC;  // positions 100 to 105
    RecordTable<int32_t, std::shared_ptr<KeyedTable>> TableD;  // id -> entry table
    RecordTable<int32_t, std::shared_ptr<InterStatRecord>> TableE;  // positions 3000 and above
    RecordTable<int32_t, std::shared_ptr<InterSkillEntry>> Skills;  // by skill id
    RecordTable<int32_t, std::shared_ptr<InterStateEntry>> StateEntries;  // by entry id
    RecordTable<std::string, std::shared_ptr<KeyedTable>> TableH;  // name -> entry table
    RecordTable<int32_t, std::shared_ptr<InterStatRecord>> TableI;  // selector 100
    RecordTable<int32_t, std::shared_ptr<InterStatRecord>> TableJ;  // selector 101
    RecordTable<int32_t, std::shared_ptr<InterGoods>> Goods;  // by goods id
    RecordText ExtraTextH{""};
    Relaxed<uint32_t> BarCCurrent;
    Relaxed<uint32_t> BarCMax;  // maximum of BarCCurrent
    Relaxed<int32_t> CurrencyB{};
    Relaxed<int32_t> CurrencyC{};
    Relaxed<int32_t> CurrencyD{};
    Relaxed<int32_t> CurrencyE{};
    Relaxed<int32_t> CurrencyF{};
    Relaxed<int32_t> Value100{};
    Relaxed<int32_t> Value101{};
    Relaxed<int32_t> Value102{};
    Relaxed<int32_t> Value103{};
    Relaxed<int32_t> Value104{};
    Relaxed<int32_t> Value105{};
    Relaxed<int32_t> PlayerClassCode{};  // 100, 101 or 102
    Relaxed<int32_t> PlayerClassExtra{};
    Relaxed<int32_t> Value108{};
    Relaxed<int32_t> Value109{};
    Relaxed<int32_t> Value110{};
    Relaxed<int32_t> Value111{};
    Relaxed<int32_t> Value112{};
    Relaxed<int32_t> Value113{};
    Relaxed<int32_t> Value114{};
    Relaxed<int32_t> Value115{};
    Relaxed<int32_t> Value116{};
    Relaxed<int32_t> Value117{};
    Relaxed<int32_t> Value118{};
    Relaxed<int32_t> Value119{};
    Relaxed<int32_t> Value120{};
    Relaxed<int32_t> Value121{};
    Relaxed<int32_t> Value122{};
    Relaxed<int32_t> Value123{};
    Relaxed<int32_t> Value124{};
    Relaxed<int32_t> Value125{};
    Relaxed<int32_t> Value126{};
    Relaxed<int32_t> Value127{};
    Relaxed<int32_t> Value128{};
    Relaxed<int32_t> Value129{};
    Relaxed<int32_t> Value130{};
    Relaxed<int32_t> Value131{};
    Relaxed<int32_t> Value132{};
    Relaxed<int32_t> Value133{};
    Relaxed<int32_t> Value134{};
    Relaxed<int32_t> Value135{};
    Relaxed<int32_t> Value136{};
    Relaxed<int32_t> Value137{};
    Relaxed<int32_t> Value138{};
    Relaxed<int32_t> Value139{};
    Relaxed<int32_t> Value140{};
    Relaxed<int32_t> Value141{};
    Relaxed<int32_t> Value142{};
    Relaxed<int32_t> Value143{};
    Relaxed<int32_t> Value144{};
    Relaxed<int32_t> Value145{};
    Relaxed<int32_t> Value146{};
    Relaxed<int32_t> Value147{};
    Relaxed<int32_t> Value148{17};
    Relaxed<int32_t> Value149{20};
    Relaxed<int32_t> Value150{20};
    Relaxed<int32_t> Value151{40};
    Relaxed<int32_t> Value152{40};
    Relaxed<int32_t> Value153{400};
    Relaxed<int32_t> Value154{1000};
    Relaxed<int32_t> Value155{10};
    Relaxed<int32_t> Value156{20};
    Relaxed<int32_t> Value157{};
    Relaxed<int32_t> Value158{};
    Relaxed<int32_t> Value159{};
    Relaxed<bool> Flag160{true};
    Relaxed<int32_t> Value161{};
    Relaxed<int32_t> Value162{};
    Relaxed<int32_t> Value163{};
    Relaxed<int32_t> Value164{};
    Relaxed<int32_t> Value165{};
    Relaxed<int32_t> Value166{};
    Relaxed<int32_t> Value167{};
    InterPlayer();

    // The allotment block of 0x3FA2 in the message's order: the pool, nine kind values, nine unit costs
    // (same order), four grade values, the advance level and three values that are only shown.
    static constexpr size_t AllotmentCount = 27;
    template <class Self>
    static auto AllotmentFields(Self& p) {
        return std::array{&p.Value111, &p.Value112, &p.Value113, &p.Value114, &p.Value115, &p.Value116, &p.Value117,
                          &p.Value118, &p.Value119, &p.Value120, &p.Value121, &p.Value122, &p.Value123, &p.Value124,
                          &p.Value125, &p.Value145, &p.Value146, &p.Value147, &p.Value148, &p.Value149, &p.Value150,
                          &p.Value151, &p.Value152, &p.Value155, &p.Value156, &p.Value153, &p.Value154};
    }
    ~InterPlayer() override;
};
