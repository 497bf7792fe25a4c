#include "protocol/records/InterEquipWindow.h"

#include <array>

namespace {

constexpr std::array<Relaxed<int32_t> InterEquipWindow::*, InterEquipWindow::FieldCount> kEquipFields = {
    &InterEquipWindow::Key,
    &InterEquipWindow::Value2,
    &InterEquipWindow::Value3,
    &InterEquipWindow::RangeLow1,
    &InterEquipWindow::RangeHigh1,
    &InterEquipWindow::RangeLow2,
    &InterEquipWindow::RangeHigh2,
    &InterEquipWindow::RangeLow3,
    &InterEquipWindow::RangeHigh3,
    &InterEquipWindow::RangeLow4,
    &InterEquipWindow::RangeHigh4,
    &InterEquipWindow::RangeLow5,
    &InterEquipWindow::RangeHigh5,
    &InterEquipWindow::SingleValue1,
    &InterEquipWindow::SingleValue2,
};

}  // namespace

Relaxed<int32_t>* InterEquipWindow::Field(int number) {
    if (number < 1 || number > FieldCount) return nullptr;
    return &(this->*kEquipFields[number - 1]);
}

const Relaxed<int32_t>* InterEquipWindow::Field(int number) const {
    return const_cast<InterEquipWindow*>(this)->Field(number);
}

int32_t InterEquipWindow::RangeLow(int line) const {
    return line >= 1 && line <= 5 ? Field(2 + 2 * line)->Get() : 0;
}

int32_t InterEquipWindow::RangeHigh(int line) const {
    return line >= 1 && line <= 5 ? Field(3 + 2 * line)->Get() : 0;
}
