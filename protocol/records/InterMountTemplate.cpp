#include "protocol/records/InterMountTemplate.h"

#include <array>

namespace {

// Integers 1 to 3, then 5 to 48; integer 4 is the unsigned Value06.
constexpr std::array<Relaxed<int32_t> InterMountTemplate::*, 47> kSigned = {
    &InterMountTemplate::Id,
    &InterMountTemplate::Value04,
    &InterMountTemplate::Value05,
    &InterMountTemplate::Value07,
    &InterMountTemplate::Value08,
    &InterMountTemplate::Value09,
    &InterMountTemplate::Value10,
    &InterMountTemplate::Value11,
    &InterMountTemplate::Value12,
    &InterMountTemplate::Value13,
    &InterMountTemplate::Value14,
    &InterMountTemplate::Value15,
    &InterMountTemplate::Value16,
    &InterMountTemplate::Value17,
    &InterMountTemplate::Value18,
    &InterMountTemplate::Value19,
    &InterMountTemplate::Value20,
    &InterMountTemplate::Value21,
    &InterMountTemplate::Value22,
    &InterMountTemplate::Value23,
    &InterMountTemplate::Value24,
    &InterMountTemplate::Value25,
    &InterMountTemplate::Value26,
    &InterMountTemplate::Value27,
    &InterMountTemplate::Value28,
    &InterMountTemplate::Value29,
    &InterMountTemplate::Value30,
    &InterMountTemplate::Value31,
    &InterMountTemplate::Value32,
    &InterMountTemplate::Value33,
    &InterMountTemplate::Value34,
    &InterMountTemplate::Value35,
    &InterMountTemplate::Value36,
    &InterMountTemplate::Value37,
    &InterMountTemplate::Value38,
    &InterMountTemplate::Value39,
    &InterMountTemplate::Value40,
    &InterMountTemplate::Value41,
    &InterMountTemplate::Value42,
    &InterMountTemplate::Value43,
    &InterMountTemplate::Value44,
    &InterMountTemplate::Value45,
    &InterMountTemplate::Value46,
    &InterMountTemplate::Value47,
    &InterMountTemplate::Value48,
    &InterMountTemplate::Value49,
    &InterMountTemplate::Value50,
};

}  // namespace

Relaxed<int32_t>* InterMountTemplate::Integer(int number) {
    if (number < 1 || number > 48 || number == 4) return nullptr;
    return &(this->*kSigned[number < 4 ? number - 1 : number - 2]);
}

const Relaxed<int32_t>* InterMountTemplate::Integer(int number) const {
    return const_cast<InterMountTemplate*>(this)->Integer(number);
}
