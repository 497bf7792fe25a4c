/*
 * Keeps the buffer's contents as plain bytes in memory, with copies in and out cut to the size the
 * constructor settled, and an append counter beside them that CopyCount writes into another
 * buffer.
 */
#include "platform/render/ComputeBuffer.h"

#include <algorithm>
#include <cstring>

namespace engine {

namespace {
// A buffer is a few megabytes at most here; bad sizes must not take the machine's memory.
constexpr std::size_t kMaxBytes = 64u << 20;
}  // namespace

ComputeBuffer::ComputeBuffer(int count, int stride, int type)
    : count_(std::max(count, 0)), stride_(std::max(stride, 0)), type_(type) {
    const std::size_t bytes = static_cast<std::size_t>(count_) * static_cast<std::size_t>(stride_);
    // Caps the storage only: 10,000,000 records of 16 bytes get 67,108,864 bytes, while count()
    // still says 10,000,000.
    bytes_.assign(std::min(bytes, kMaxBytes), 0);
}

void ComputeBuffer::SetData(std::span<const std::int32_t> values) {
    const std::size_t n = std::min(values.size_bytes(), bytes_.size());
    if (n) std::memcpy(bytes_.data(), values.data(), n);
}

std::vector<std::int32_t> ComputeBuffer::GetData() const {
    // Whole values only: 10 bytes give 2.
    std::vector<std::int32_t> values(bytes_.size() / sizeof(std::int32_t));
    if (!values.empty()) std::memcpy(values.data(), bytes_.data(), values.size() * sizeof(std::int32_t));
    return values;
}

void ComputeBuffer::Release() {
    released_ = true;
    bytes_.clear();
    bytes_.shrink_to_fit();
}

void ComputeBuffer::CopyCount(const ComputeBuffer& source, ComputeBuffer& dest, int destOffsetBytes) {
    if (destOffsetBytes < 0 || destOffsetBytes % 4 != 0) return;
    const auto offset = static_cast<std::size_t>(destOffsetBytes);
    // All four bytes must fit. A released buffer has none, so nothing is written to it.
    if (offset + sizeof(std::uint32_t) > dest.bytes_.size()) return;
    const std::uint32_t value = source.counter_;
    std::memcpy(dest.bytes_.data() + offset, &value, sizeof value);
}

}  // namespace engine
