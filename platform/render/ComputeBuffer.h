#pragma once
// A GPU buffer for compute-class devices: indirect draw arguments or an append buffer that a program
// fills (random-write target). Its bytes and append counter are kept here too; devices without compute
// (SystemInfo::supportsComputeShaders false, as the GL ES 3.0 device here) never write or draw them.
#include <cstdint>
#include <span>
#include <vector>

namespace engine {

class ComputeBuffer {
public:
    // Type flags: 2 append, 256 indirect arguments.
    static constexpr int Append = 2;
    static constexpr int IndirectArguments = 256;

    ComputeBuffer(int count, int stride, int type = 0);

    int count() const { return count_; }
    int stride() const { return stride_; }
    int type() const { return type_; }
    bool IsValid() const { return !released_; }
    // Copies 32-bit values from the start of the buffer; extra values are dropped.
    void SetData(std::span<const std::int32_t> values);
    std::vector<std::int32_t> GetData() const;
    // The number of records appended since the counter was last reset.
    std::uint32_t appendCount() const { return counter_; }
    void SetAppendCount(std::uint32_t value) { counter_ = value < static_cast<std::uint32_t>(count_) ? value : static_cast<std::uint32_t>(count_); }
    void Release();

    // Writes source's append count as a 32-bit value into dest at a byte offset (a multiple of 4).
    static void CopyCount(const ComputeBuffer& source, ComputeBuffer& dest, int destOffsetBytes);

private:
    int count_;
    int stride_;
    int type_;
    bool released_ = false;
    std::uint32_t counter_ = 0;
    std::vector<std::uint8_t> bytes_;
};

}  // namespace engine
